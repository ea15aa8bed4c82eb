/*
 * Reads and stores an employee's right flags, searches employees for the rights editor, and checks
 * a nurse-station user on the server. Each function runs one query or procedure on the given
 * connection and turns the first result row into plain values. readUserRights and saveUserRights
 * handle the same ten flags in the same order, so a row that is read and saved back keeps every
 * flag.
 */
#include "platform/program/rules/Rights.h"
#include "platform/db/Connection.h"
#include "platform/db/PrefixSearch.h"
#include "platform/db/Recordset.h"
#include "platform/security/ScrambleCode.h"

namespace program {

namespace {
QString rightFlagText(bool granted)
{
    // The text form that saveUserRights sends for each flag: true gives "1" and false gives "0".
    return granted ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

UserRights readUserRights(db::Connection& connection, const QString& employeeId)
{
    UserRights r;
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("Select * from CLINICAL_AREA..tbVelmorUserSetting where EmpID = ?"), {employeeId});
    // With no row, the default UserRights comes back: every flag false and rowFound false. A
    // caller can then tell an employee with no settings row from one granted nothing.
    if (rs.eof())
        return r;
    r.rowFound = true;
    r.isCashAssessment = rs.flag(QStringLiteral("isCashAssessment"));
    r.isNurseActivity = rs.flag(QStringLiteral("isNurseActivity"));
    r.isPostCharge = rs.flag(QStringLiteral("isPostCharge"));
    r.isCSRReqeust = rs.flag(QStringLiteral("isCSRReqeust"));
    r.isPHRequest = rs.flag(QStringLiteral("isPHRequest"));
    r.isMaintenance = rs.flag(QStringLiteral("isMaintenance"));
    r.isReports = rs.flag(QStringLiteral("isReports"));
    r.isReceivableEntry = rs.flag(QStringLiteral("isReceivableEntry"));
    r.isPatientLedger = rs.flag(QStringLiteral("isPatientLedger"));
    r.isCancelCharges = rs.flag(QStringLiteral("isCancelCharges"));
    return r;
}

void saveUserRights(db::Connection& connection, const QString& employeeId, const UserRights& r)
{
    // The arguments are positional, so their order must follow the procedure's parameters: the ID
    // first, then the flags in the order readUserRights reads them.
    connection.callProcedure(
        QStringLiteral("Clinical_Area..sp_Velmor_SaveUserSetting"),
        {employeeId, rightFlagText(r.isCashAssessment), rightFlagText(r.isNurseActivity), rightFlagText(r.isPostCharge),
         rightFlagText(r.isCSRReqeust), rightFlagText(r.isPHRequest), rightFlagText(r.isMaintenance),
         rightFlagText(r.isReports), rightFlagText(r.isReceivableEntry), rightFlagText(r.isPatientLedger),
         rightFlagText(r.isCancelCharges)});
}

db::Recordset employeesById(db::Connection& connection, const QString& employeeId)
{
    return connection.openRecordset(QStringLiteral(
        "select EmployeeID , concat(isnull(LastName,''), ' , ',  isnull(FirstName,'')) as EmployeeName"
        " from Password..tbpasswordmaster where employeeid = ?"), {employeeId});
}

db::Recordset employeesByLastName(db::Connection& connection, const QString& lastNamePrefix)
{
    // The prefix is trimmed before startsWith builds the condition, so blanks around a typed name
    // change nothing. Its SQL replaces %1 and its values are passed as bound parameters, never
    // pasted into the text.
    const db::Condition name = db::startsWith(connection, QStringLiteral("LastNAme"), lastNamePrefix.trimmed());
    return connection.openRecordset(QStringLiteral(
        "select EmployeeID , concat(isnull(LastName,''), ' , ',  isnull(FirstName,'')) as EmployeeName"
        " from Password..tbpasswordmaster where %1").arg(name.sql), name.params);
}

std::optional<QString> stationUserName(db::Connection& connection, const QString& userId, const QString& accessCode,
                                       const QString& scrambleKey)
{
    const QString id = userId.trimmed();
    // Only the scrambled, trimmed form of the access code reaches the server, scrambled with mode
    // "E" and the caller's key; the raw code is never sent.
    const QString code = security::ScrambleCode(QStringLiteral("E"), scrambleKey, accessCode.trimmed()).trimmed();
    const db::Recordset rs = connection.callProcedure(
        QStringLiteral("Clinical_Area..sp_Check_User_Department_Access"), {id, code, QStringLiteral("ON")});
    // An empty result is the server's refusal; any returned row counts as access granted.
    if (rs.eof())
        return std::nullopt;
    // Built from the first row: "LastName, FirstName MiddleName". An empty middle name still
    // leaves the space after the first name.
    return rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName")) + QLatin1Char(' ')
           + rs.text(QStringLiteral("MiddleName"));
}

} // namespace program
