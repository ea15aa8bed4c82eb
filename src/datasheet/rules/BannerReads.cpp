/*
 * Reads single patient facts for the datasheet banners and chart, each through one query or
 * procedure call on the given connection with the number bound as a parameter. Only the first row
 * of each result is read, and a missing row becomes an empty string or an empty optional. The
 * functions share no state and can be called in any order. Database errors are not caught here.
 */
#include "datasheet/rules/BannerReads.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace datasheet {

QString AttendingDoctorOf(db::Connection& connection, const QString& idNum)
{
    const db::Recordset rs =
        connection.openRecordset(QStringLiteral("select AttendingDr from PATIENT_DATA..tbPatient where IdNum = ?"), {idNum});
    // A second tbPatient row for the same number would be ignored.
    return rs.eof() ? QString() : rs.text(QStringLiteral("AttendingDr"));
}

std::optional<MasterRecord> LoadMasterRecord(db::Connection& connection, const QString& hospNum)
{
    const db::Recordset master = connection.openRecordset(
        QStringLiteral("select LastName, FirstName, MiddleName, Sex, BirthDate, Address from PATIENT_DATA..tbMaster where HospNum = ?"),
        {hospNum});
    if (master.eof())
        return std::nullopt;
    return MasterRecord{master.text(QStringLiteral("LastName")),   master.text(QStringLiteral("FirstName")),
                        master.text(QStringLiteral("MiddleName")), master.text(QStringLiteral("Sex")),
                        master.text(QStringLiteral("Address")),    master.dateTime(QStringLiteral("BirthDate"))};
}

QString DoctorBannerName(db::Connection& connection, const QString& doctorId)
{
    const db::Recordset dr = connection.openRecordset(
        QStringLiteral("select LastName, FirstName from BUILD_FILE..tbCoDoctor where DoctorID = ?"), {doctorId});
    // Both names are trimmed before joining: FirstName " A. " and LastName "B " give "DR. A. B".
    return dr.eof() ? QString()
                    : QStringLiteral("DR. ") + dr.text(QStringLiteral("FirstName")).trimmed() + QLatin1Char(' ') +
            dr.text(QStringLiteral("LastName")).trimmed();
}

bool OutPatientUnbilled(db::Connection& connection, const QString& idNum)
{
    const db::Recordset rs =
        connection.openRecordset(QStringLiteral("select BillingDate from patient_data..tbOutPatient where idnum = ?"), {idNum});
    // True both when no registration row exists and when the BillingDate of the first row is null;
    // BillingDate is read by position, as the only selected column.
    return rs.eof() || db::Recordset::isNullValue(rs.value(0));
}

} // namespace datasheet

namespace datasheet::chart {

std::optional<QString> RegistrationDoctor(db::Connection& connection, const QString& idNum)
{
    const db::Recordset rs =
        connection.openRecordset(QStringLiteral("select * from patient_data..tboutpatient where idnum = ?"), {idNum});
    if (rs.eof())
        return std::nullopt;
    // A found registration yields a value even when its DoctorID1 is blank.
    return rs.text(QStringLiteral("DoctorID1"));
}

QString AdmissionDiet(db::Connection& connection, const QString& idNum)
{
    const db::Recordset diet = connection.openRecordset(
        QStringLiteral("SELECT tbCoDiet.Diet,tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS tbpatient2 LEFT OUTER JOIN"
                       " BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = tbCoDiet.DietID where tbpatient2.Idnum = ?"),
        {idNum});
    // Because of the left outer join, an admission whose DietID has no diet-file entry still
    // returns a row, just without a Diet value.
    return diet.eof() ? QString() : diet.text(QStringLiteral("Diet"));
}

std::optional<AccountName> GetAccountName(db::Connection& connection, const QString& idNum)
{
    // Only the procedure's first row is used.
    const db::Recordset rs = connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_GetAccountName"), {idNum});
    if (rs.eof())
        return std::nullopt;
    return AccountName{rs.text(QStringLiteral("AccountNum")), rs.text(QStringLiteral("AccountName"))};
}

} // namespace datasheet::chart
