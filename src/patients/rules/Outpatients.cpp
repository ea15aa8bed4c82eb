/*
 * Builds the registered-out-patient procedure call, runs it, and turns the current row of its
 * result into an OutpatientRegistration of display texts. spOutpatient only packs the procedure
 * name with its three arguments, and RegisteredOutpatients passes them to the connection
 * unchanged. ReadRegistration reads just the current row, so a caller steps through the recordset
 * and calls it once per row.
 */
#include "patients/rules/Outpatients.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace patients {

namespace {

// Formats a stored date-time as two-digit month and day and four-digit year; a value toDateTime
// cannot make valid, such as a null, gives an empty text.
QString dateText(const QVariant& v)
{
    const QDateTime dt = db::Recordset::toDateTime(v);
    return dt.isValid() ? dt.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// Same conversion as a 12-hour time with an AM/PM marker, e.g. 14:05 becomes "02:05PM".
QString timeText(const QVariant& v)
{
    const QDateTime dt = db::Recordset::toDateTime(v);
    return dt.isValid() ? dt.toString(QStringLiteral("hh:mmAP")) : QString();
}

} // namespace

OutpatientStatement spOutpatient(QString& current, QString& kind, QString& criteria)
{
    // The arguments keep the order current, kind, criteria; the references are only read.
    return {QStringLiteral("BILLING..spGlobal_RegisteredOPD"), {current, kind, criteria}};
}

db::Recordset RegisteredOutpatients(db::Connection& connection, const OutpatientStatement& statement)
{
    return connection.callProcedure(statement.procedure, statement.args);
}

OutpatientRegistration ReadRegistration(const db::Recordset& rs)
{
    OutpatientRegistration r;
    auto text = [&rs](const char* column) { return rs.text(QLatin1String(column)); };
    r.IdNum = text("IdNum");
    r.HospNum = text("HospNum");
    r.LastName = text("LastName");
    r.FirstName = text("FirstName");
    r.MiddleName = text("MiddleName");
    r.AccountNum = text("AccountNum");
    r.Company = text("Company");
    // The admission date and time both come from the one AdmDate column, as the discharge date and
    // time both come from DcrDate.
    r.AdmDate = dateText(rs.value(QStringLiteral("AdmDate")));
    r.AdmTime = timeText(rs.value(QStringLiteral("AdmDate")));
    r.DcrDate = dateText(rs.value(QStringLiteral("DcrDate")));
    r.DcrTime = timeText(rs.value(QStringLiteral("DcrDate")));
    r.BillingDate = dateText(rs.value(QStringLiteral("BillingDate")));
    r.CivilStatus = text("CivilStatus");
    if (r.CivilStatus.isEmpty())
        r.CivilStatus = QStringLiteral("1");
    r.Sex = text("Sex");
    // The birth date stays a raw QVariant, so a null remains distinguishable from a real date.
    r.BirthDate = rs.value(QStringLiteral("BirthDate"));
    r.Age = text("Age");
    r.HouseStreet = text("HouseStreet");
    r.Barangay = text("Barangay");
    r.Town = text("Town");
    r.Province = text("Province");
    return r;
}

} // namespace patients
