/*
 * Holds the checks and lookups the walk-in entry and update windows run before a save. Civil
 * status is stored as the chosen item's index, written as text. checkWalkIn stops at the first
 * field that fails, so a record with no last name never has its birth date read. The zip-code
 * lookup reads its answer from the code-search component's address record only after a successful
 * search.
 */
#include "patients/WalkIn.h"
#include "platform/components/CodeSearch.h"
#include "platform/db/DbError.h"
#include "platform/text/Dates.h"

namespace patients {

QString civilStatusCode(int index)
{
    // The code is the index itself: index 3 gives "3", and the update window's blank item 6 gives
    // "6".
    return QString::number(index);
}

WalkInCheck checkWalkIn(const QString& lastName, const QString& typedBirthDate, const QDate& today)
{
    WalkInCheck check;
    if (lastName.trimmed().isEmpty()) {
        check.refused = WalkInCheck::LastName;
        check.message = QStringLiteral("Please enter the patient's last name.");
        return check;
    }
    const text::TypedDate birth = text::readBirthDate(typedBirthDate, today);
    if (birth.status == text::TypedDate::Invalid) {
        check.refused = WalkInCheck::BirthDate;
        check.message = text::invalidDateMessage(QStringLiteral("Birth Date"), typedBirthDate);
        return check;
    }
    // A date that is neither invalid nor valid (the empty entry the rules accept) leaves birthDate
    // empty.
    if (birth.isValid())
        check.birthDate = birth.date.toString(QStringLiteral("MM/dd/yyyy"));
    return check;
}

AddressChoice LookUpAddress(components::clsCodeSearch* codeSearch, const QString& text)
{
    // A missing component is reported as a DbError, not as a failed search.
    if (!codeSearch)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"));
    AddressChoice choice;
    // A failed search answers found false with both text fields empty.
    if (!codeSearch->SearchListing(text, 0))
        return choice;
    choice.found = true;
    choice.zipCode = codeSearch->AddressRecord.ResultCode;
    choice.townProvince = codeSearch->AddressRecord.Town + QStringLiteral(", ") + codeSearch->AddressRecord.Province;
    return choice;
}

} // namespace patients
