/*
 * Builds address text from its parts and looks up a zip code's town and province.
 */
#include "hospitaldb/PatientAddress.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace hospitaldb {

QString addressLine(const QStringList& parts)
{
    QStringList kept;
    for (const QString& p : parts)
        if (const QString t = p.trimmed(); !t.isEmpty())
            kept << t;
    return kept.join(QStringLiteral(", "));
}

QString townAndProvince(db::Connection& c, const QString& zipCode)
{
    if (zipCode.trimmed().isEmpty())
        return QString();
    // The trimmed code is matched and only the first row is read; a blank Town leaves just the
    // province.
    const db::Recordset rs = c.openRecordset(
        QStringLiteral("select Town, Province from BUILD_FILE..tbCoZipCode where ZipCode = ?"), {zipCode.trimmed()});
    if (rs.eof())
        return QString();
    return addressLine({rs.text(QStringLiteral("Town")), rs.text(QStringLiteral("Province"))});
}

} // namespace hospitaldb
