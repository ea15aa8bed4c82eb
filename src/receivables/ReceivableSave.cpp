#include "receivables/ReceivableSave.h"
#include "cash/StoredProcs.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/numbering/Numbering.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DisplayText.h"
#include "platform/text/NumberText.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/Program.h"

namespace receivables {

RowRefusal CheckReceivableRows(const QList<ReceivableLine>& lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const ReceivableLine& l = lines.at(i);
        const QString department = l.Department.trimmed(), code = l.Code.trimmed();
        const int row = i + 1;
        if (!l.Particular.trimmed().isEmpty() && code.isEmpty() && department.isEmpty())
            return {QStringLiteral("Please check your entry for Department Code and Item Code."), row};
        if (!code.isEmpty() && department.isEmpty())
            return {QStringLiteral("Department Code is Missing. Please check your entry."), row};
        if (!department.isEmpty() && code.isEmpty())
            return {QStringLiteral("Item Code is Missing. Please check your entry."), row};
        if (!department.isEmpty() && l.Quantity.trimmed().isEmpty())
            return {QStringLiteral("Quantity is Missing. Please check your entry."), row};
    }
    bool anyLine = false;
    for (int i = 0; i < lines.size(); ++i) {
        const ReceivableLine& l = lines.at(i);
        if (l.Department.trimmed().isEmpty())
            continue;
        anyLine = true;
        if (text::leadingValue(l.Amount) == 0)
            return {QStringLiteral("Cannot save zero amount for the exam ") + l.Code + QStringLiteral("."), i + 1, true};
    }
    // Nothing to post: no number is taken for an empty slip.
    if (!anyLine)
        return {QStringLiteral("There are no charges to save.")};
    return {};
}

QString NewChargeSlip(Program& program, db::Connection& connection)
{
    return numbering::takeGenericSlip(connection, program.codes.SlipSuffix);
}

QVariantList IssueStockCardValues(Program& program, const ReceivableBatch& batch, const ReceivableLine& line,
                                  const QString& slip)
{
    const cash::StoredProcs procs(program);
    const ReceivablePatient& p = batch.Patient;
    const QVariant none;
    const QString kind = line.Department.trimmed() == QLatin1String("HQ") ? QStringLiteral("CS") : QStringLiteral("PH");
    const QString stamp = ui::usLocale().toString(program.session.ServerDateTime, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return {p.HospNum, p.IdNum, line.Code, stamp, slip, text::leadingValue(line.Quantity), 0, text::leadingValue(line.Amount),
            procs.EmployeeCode(), QString(), QString(), line.Location, QString(), p.RoomID, 1, kind, kind, none, none,
            none, none, numbering::slipClass(p.IdNum), none, none, none, 0};
}

QString SaveReceivableCharges(Program& program, const ReceivableBatch& batch)
{
    db::Connection& c = program.sharedConnection();
    const cash::StoredProcs procs(program);
    const ReceivablePatient& p = batch.Patient;
    db::Transaction transaction(c);
    const QString slip = NewChargeSlip(program, c);
    for (const ReceivableLine& line : batch.Lines) {
        if (line.Department.trimmed().isEmpty())
            continue;
        if (!line.Location.isEmpty()) {
            program.components().drug->AppendStockCard(c, IssueStockCardValues(program, batch, line, slip));
            continue;
        }
        const double quantity = text::leadingValue(line.Quantity), amount = text::leadingValue(line.Amount);
        procs.SqlSaveRequest(p.HospNum, p.IdNum, slip, line.Code, quantity, amount, p.PatientType, QString(), p.RoomID,
                             line.Department)
            .run(c);
        procs.SqlSaveCharges(p.PatientType, p.IdNum, p.HospNum, slip, line.Department, line.Code, quantity, amount, QString(),
                             p.RoomID)
            .run(c);
        cash::StoredProcs::SqlCashUpdate(slip, line.Department, line.Code, QStringLiteral("Y")).run(c);
    }
    c.callProcedure(QStringLiteral("Billing..sp_Pars_UpdateReceivableOtherInfo"), {p.IdNum.trimmed(), QStringLiteral("0")});
    transaction.commit();
    return slip;
}

void PrintReceivableSlip(Program& program, const ReceivableBatch& batch, const QString& slip)
{
    {
        ui::WaitCursor hourglass;
        db::Connection& shared = program.sharedConnection();
        shared.execute(QStringLiteral("delete from STATION..tbORChargePrint"));
        db::Connection& user = program.connection();
        // The same rows the save posted: the department tested trimmed.
        for (const ReceivableLine& line : batch.Lines) {
            if (line.Department.trimmed().isEmpty())
                continue;
            user.callProcedure(QStringLiteral("STATION..sp_Dorvan_SaveChargePrint"),
                               {line.Department + line.Code, line.Amount, line.Quantity, line.Department, line.Particular});
        }
        reporting::OpenReport(program, reporting::reportPath(program, QStringLiteral("Chargeslip.RPT")),
                              {QStringLiteral("ChargeSlip Number : ") + slip, slip, batch.Patient.IdNum, QStringLiteral("KS"),
                               program.hospital.Company, program.hospital.Address1});
    }
    reporting::ShowReportViewer(program, false, QStringLiteral("Print ChargeSlip"), false);
}

} // namespace receivables
