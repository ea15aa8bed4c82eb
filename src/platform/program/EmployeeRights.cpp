#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/EmployeeRights.h"
#include "platform/program/Program.h"

namespace shell {

namespace {
QString flagText(bool granted)
{
    return granted ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

void SaveUserSetting(Program& program, const QString& employeeId, const UserRights& r)
{
    program.connection().callProcedure(
        QStringLiteral("Clinical_Area..sp_Velmor_SaveUserSetting"),
        {employeeId, flagText(r.isCashAssessment), flagText(r.isNurseActivity), flagText(r.isPostCharge),
         flagText(r.isCSRReqeust), flagText(r.isPHRequest), flagText(r.isMaintenance), flagText(r.isReports),
         flagText(r.isReceivableEntry), flagText(r.isPatientLedger), flagText(r.isCancelCharges)});
}

db::Recordset SearchEmployeesById(Program& program, const QString& employeeId)
{
    return program.connection().openRecordset(QStringLiteral(
        "select EmployeeID , concat(isnull(LastName,''), ' , ',  isnull(FirstName,'')) as EmployeeName"
        " from Password..tbpasswordmaster where employeeid = ?"), {employeeId});
}

db::Recordset SearchEmployeesByLastName(Program& program, const QString& lastNamePrefix)
{
    return program.connection().openRecordset(QStringLiteral(
        "select EmployeeID , concat(isnull(LastName,''), ' , ',  isnull(FirstName,'')) as EmployeeName"
        " from Password..tbpasswordmaster where LastNAme Like ?"), {lastNamePrefix + QLatin1Char('%')});
}

} // namespace shell
