/*
 * Looks a town and province up by zip code through the code-search component. A null component
 * throws a DbError. A search that finds nothing answers found false, and a hit answers the zip
 * code and "Town, Province" from the component's address record.
 */
#include "patients/WalkInAddress.h"
#include "platform/components/Components.h"
#include "platform/db/DbError.h"

namespace patients {

AddressChoice LookUpAddress(components::clsCodeSearch* codeSearch, const QString& text)
{
    if (!codeSearch)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"));
    AddressChoice choice;
    if (!codeSearch->SearchListing(text, 0))
        return choice;
    choice.found = true;
    choice.zipCode = codeSearch->AddressRecord.ResultCode;
    choice.townProvince = codeSearch->AddressRecord.Town + QStringLiteral(", ") + codeSearch->AddressRecord.Province;
    return choice;
}

} // namespace patients
