// REPORTS: the staging of charge-slip lines that the older slip printers fill before they
// print a slip by parameter names.
#include "hospitaldb/ReportData.h"
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

const RegisterSchema staging([] { return SchemaPart{
    QStringLiteral("REPORTS.tbDumpChargeSlip"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS REPORTS.tbDumpChargeSlip ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, ItemCode varchar(30), Description varchar(100), Quantity varchar(20),"
         " Remarks varchar(100), Amount varchar(20), UserID varchar(20), StagedAt datetime)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS REPORTS.ixDumpChargeSlipUser ON tbDumpChargeSlip (UserID)")},
    nullptr}; });

// One slip line: the department and item code, description, quantity, remarks, amount and the
// employee who prints; the values as the grid showed them.
const RegisterProcedure dump(u"REPORTS..spGlobal_DumpChargeSlip",
                             {"@ItemCode", "@Description", "@Quantity", "@Remarks", "@Amount", "@UserID"}, [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral(
        "insert into REPORTS..tbDumpChargeSlip (ItemCode, Description, Quantity, Remarks, Amount, UserID, StagedAt)"
        " values (?, ?, ?, ?, ?, ?, getdate())"),
        {call.arg("@ItemCode"), call.arg("@Description"), call.arg("@Quantity"), call.arg("@Remarks"), call.arg("@Amount"),
         call.arg("@UserID").trimmed()});
    return db::Result{};
});


} // namespace
} // namespace hospitaldb
