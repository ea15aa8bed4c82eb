// CLINICAL_AREA: the second sign-in's department-access check and the rights editor's save;
// PASSWORD: the access codes behind the check, kept only as salted hashes.
#include "hospitaldb/DepartmentAccess.h"
#include "hospitaldb/PasswordHash.h"
#include "hospitaldb/Registry.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/security/ScrambleCode.h"

namespace hospitaldb {

QByteArray departmentAccessHash(const QString& accessCode, const QString& key, const QByteArray& salt)
{
    return passwordHash(security::ScrambleCode(QStringLiteral("E"), key, accessCode).trimmed(), salt);
}

void storeDepartmentAccess(db::Connection& connection, const QString& employeeId, const QString& stationCode,
                           const QByteArray& hash, const QByteArray& salt)
{
    connection.execute(QStringLiteral("delete from PASSWORD..tbDepartmentAccess where EmployeeID = ? and StationCode = ?"),
                       {employeeId, stationCode});
    connection.execute(QStringLiteral("insert into PASSWORD..tbDepartmentAccess (EmployeeID, StationCode, AccessCodeHash,"
                                      " AccessCodeSalt) values (?, ?, ?, ?)"),
                       {employeeId, stationCode, QString::fromLatin1(hash), QString::fromLatin1(salt)});
}

void setDepartmentAccess(db::Connection& connection, const QString& employeeId, const QString& stationCode,
                         const QString& accessCode, const QString& key)
{
    const QByteArray salt = newSalt();
    storeDepartmentAccess(connection, employeeId, stationCode, departmentAccessHash(accessCode, key, salt), salt);
}

namespace {

const RegisterSchema departmentAccess([] { return SchemaPart{
    QStringLiteral("PASSWORD.tbDepartmentAccess"),
    {QStringLiteral(
        "CREATE TABLE IF NOT EXISTS PASSWORD.tbDepartmentAccess ("
        " EmployeeID varchar(20), StationCode varchar(5), AccessCodeHash varchar(128), AccessCodeSalt varchar(64),"
        " PRIMARY KEY (EmployeeID, StationCode))")},
    [](db::Connection& c) {
        // The nurse station's staff confirm with their sign-in passwords; N0004 may not confirm.
        const char* rows[][2] = {{"N0001", "nurse1"}, {"C0002", "clerk2"}, {"N0003", "nurse3"}};
        for (const auto& r : rows)
            setDepartmentAccess(c, QString::fromLatin1(r[0]), QStringLiteral("ON"), QString::fromLatin1(r[1]),
                                security::defaultScrambleKey());
    },
    {QStringLiteral("PASSWORD.tbpasswordmaster")}}; });

// The demo employees' sign-in passwords: access codes for the department the program signs in
// for ("9"), checked by the same procedure as the second sign-in's codes.
const RegisterSchema signInCodes([] { return SchemaPart{
    QStringLiteral("PASSWORD.tbDepartmentAccess.signIn"),
    {},
    [](db::Connection& c) {
        const char* rows[][2] = {{"N0001", "nurse1"}, {"C0002", "clerk2"}, {"N0003", "nurse3"}, {"N0004", "nurse4"}};
        for (const auto& r : rows)
            setDepartmentAccess(c, QString::fromLatin1(r[0]), QStringLiteral("9"), QString::fromLatin1(r[1]),
                                security::defaultScrambleKey());
    },
    {QStringLiteral("PASSWORD.tbDepartmentAccess")}}; });

// Answers the employee's name when the scrambled code matches the station's access code;
// no row otherwise.
const RegisterProcedure checkAccess(u"Clinical_Area..sp_Check_User_Department_Access",
                                    {"@EmployeeID", "@AccessCode", "@StationCode"}, [](ProcedureCall& call) {
    const db::Recordset rs = call.connection.openRecordset(QStringLiteral(
        "select p.LastName, p.FirstName, p.MiddleName, a.AccessCodeHash, a.AccessCodeSalt"
        " from PASSWORD..tbpasswordmaster p join PASSWORD..tbDepartmentAccess a on a.EmployeeID = p.EmployeeID"
        " where p.EmployeeID = ? and a.StationCode = ?"), {call.arg("@EmployeeID"), call.arg("@StationCode")});
    db::Result result;
    result.fields = {QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName")};
    if (rs.eof()) {
        // The same work as for a known ID, so the time taken does not tell which IDs exist.
        passwordMatches(call.arg("@AccessCode"), QByteArrayLiteral("00000000000000000000000000000000"), QByteArray());
        return result;
    }
    const QByteArray salt = rs.text(QStringLiteral("AccessCodeSalt")).toLatin1();
    const QByteArray expected = rs.text(QStringLiteral("AccessCodeHash")).toLatin1();
    if (!passwordMatches(call.arg("@AccessCode"), salt, expected))
        return result;
    result.rows = {{rs.value(QStringLiteral("LastName")), rs.value(QStringLiteral("FirstName")),
                    rs.value(QStringLiteral("MiddleName"))}};
    return result;
});

// The ten rights flags, in the order of the table's columns and of the procedure's parameters.
const char* const rightFlags[] = {"@isCashAssessment", "@isNurseActivity", "@isPostCharge", "@isCSRReqeust", "@isPHRequest",
                                  "@isMaintenance", "@isReports", "@isReceivableEntry", "@isPatientLedger", "@isCancelCharges"};

QList<Param> saveUserSettingParams()
{
    QList<Param> params{"@EmpID"};
    for (const char* flag : rightFlags)
        params << flag;
    return params;
}

// Employee ID, then the ten rights flags as "1" or "0": inserts or replaces the employee's row.
const RegisterProcedure saveUserSetting(u"Clinical_Area..sp_Velmor_SaveUserSetting", saveUserSettingParams,
                                        [](ProcedureCall& call) {
    const QString employee = call.arg("@EmpID");
    QVariantList values{employee};
    for (const char* flag : rightFlags)
        values << (call.arg(flag).trimmed() == QLatin1String("1") ? 1 : 0);
    // One statement on the server: the row is replaced whole or not at all.
    db::Transaction transaction(call.connection);
    call.connection.execute(QStringLiteral("delete from CLINICAL_AREA..tbVelmorUserSetting where EmpID = ?"), {employee});
    call.connection.execute(QStringLiteral(
        "insert into CLINICAL_AREA..tbVelmorUserSetting (EmpID, isCashAssessment, isNurseActivity, isPostCharge,"
        " isCSRReqeust, isPHRequest, isMaintenance, isReports, isReceivableEntry, isPatientLedger, isCancelCharges)"
        " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), values);
    transaction.commit();
    return db::Result{};
});

} // namespace
} // namespace hospitaldb
