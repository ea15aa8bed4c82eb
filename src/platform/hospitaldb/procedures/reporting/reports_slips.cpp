// REPORTS: the staging of charge-slip lines that the older slip printers fill before they
// print a slip by parameter names.
#include "platform/hospitaldb/ReportData.h"
#include "platform/hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

const RegisterSchema staging({
    QStringLiteral("REPORTS.tbDumpChargeSlip"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS REPORTS.tbDumpChargeSlip ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, ItemCode varchar(30), Description varchar(100), Quantity varchar(20),"
         " Remarks varchar(100), Amount varchar(20), UserID varchar(20), StagedAt datetime)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS REPORTS.ixDumpChargeSlipUser ON tbDumpChargeSlip (UserID)")},
    nullptr});

// One slip line: the department and item code, description, quantity, remarks, amount and the
// employee who prints; the values as the grid showed them.
const RegisterProcedure dump(QStringLiteral("REPORTS..spGlobal_DumpChargeSlip"),
                             {"@ItemCode", "@Description", "@Quantity", "@Remarks", "@Amount", "@UserID"}, [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral(
        "insert into REPORTS..tbDumpChargeSlip (ItemCode, Description, Quantity, Remarks, Amount, UserID, StagedAt)"
        " values (?, ?, ?, ?, ?, ?, getdate())"),
        {call.arg("@ItemCode"), call.arg("@Description"), call.arg("@Quantity"), call.arg("@Remarks"), call.arg("@Amount"),
         call.arg("@UserID").trimmed()});
    return db::Result{};
});

// The lines an employee staged, for the slip being printed; the staging is a print queue, so
// reading the lines takes them out of it.
db::Result stagedLines(ProcedureCall& call)
{
    const QString user = call.arg("@UserID").trimmed();
    db::Result r = reportdata::select(call, QStringLiteral(
        "select LineID, ItemCode, Description, Quantity, Remarks, Amount, UserID from REPORTS..tbDumpChargeSlip"
        " where UserID = ? order by LineID"), {user});
    if (!r.rows.isEmpty())
        call.connection.execute(QStringLiteral("delete from REPORTS..tbDumpChargeSlip where UserID = ? and LineID <= ?"),
                                {user, r.rows.last().value(0)});
    return r;
}
const RegisterProcedure staged(QStringLiteral("REPORTS..spVelmor_StagedChargeSlip"), {"@UserID"}, stagedLines);
// The same where the older assessment's slip printer points the slip's tables at STATION.
const RegisterProcedure stagedStation(QStringLiteral("STATION..spVelmor_StagedChargeSlip"), {"@UserID"}, stagedLines);

} // namespace
} // namespace hospitaldb
