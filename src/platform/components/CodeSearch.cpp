#include "platform/components/AddressList.h"
#include "platform/components/Components.h"
#include "platform/ui/WindowHost.h"

namespace components {

bool clsCodeSearch::SearchListing(const QString& text, int kind)
{
    if (kind == 0)
        return searchAddress(text);
    // The other listings (doctors, dosages, diets, examinations, revenue items) are searched by
    // the windows that use them.
    return false;
}

bool clsCodeSearch::searchAddress(const QString& text)
{
    if (!Connection)
        return false;
    const QString code = text.trimmed();
    if (!code.isEmpty()) {
        const db::Recordset rs = Connection->openRecordset(
            QStringLiteral("select ZipCode, Town, Province from BUILD_FILE..tbCoZipCode where ZipCode = ?"), {code});
        if (rs.recordCount() == 1) {
            AddressRecord = {rs.text(QStringLiteral("ZipCode")), rs.text(QStringLiteral("Town")), rs.text(QStringLiteral("Province"))};
            return true;
        }
    }
    if (!SearchMode)
        return false;
    frmAddressList list(Connection, code);
    m_host.showModal(&list);
    if (!list.Valid)
        return false;
    AddressRecord = {list.ResultCode, list.Town, list.Province};
    return true;
}

} // namespace components
