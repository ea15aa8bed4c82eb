// PATIENT_DATA: the in-patient census and the log of registrations allowed with an unpaid bill.
#include "hospitaldb/ReportData.h"
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

using namespace reportdata;

const RegisterSchema balanceLogs([] { return SchemaPart{
    QStringLiteral("PATIENT_DATA.tbAdmitWithBalanceLogs"),
    {QStringLiteral(
        "CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbAdmitWithBalanceLogs ("
        " LogID integer PRIMARY KEY AUTOINCREMENT, HospNum varchar(20), EmployeeID varchar(20), LogDate datetime)")},
    {}}; });

// Records that an employee let a patient with an unpaid bill register.
const RegisterProcedure saveAdmitWithBalance(u"Patient_data..sp_Adm_SaveAdmitWithBalanceLogs",
                                             {"@HospNum", "@EmployeeID"}, [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral(
        "insert into PATIENT_DATA..tbAdmitWithBalanceLogs (HospNum, EmployeeID, LogDate) values (?, ?, getdate())"),
        {call.arg("@HospNum").trimmed(), call.arg("@EmployeeID").trimmed()});
    return db::Result{};
});


} // namespace
} // namespace hospitaldb
