#include "receivables/ReceivableProgram.h"
#include "cash/CashProgram.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/ui/Controls.h"
#include "receivables/rules/ReceivableRevoke.h"
#include "receivables/rules/ReceivableSave.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/Program.h"

namespace receivables {

namespace {

StockCardWriter stockCard(Program& program)
{
    return [&program](db::Connection& on, const QVariantList& values) { program.components().drug->AppendStockCard(on, values); };
}

} // namespace

QString SaveReceivableCharges(Program& program, const ReceivableBatch& batch)
{
    const ReceivableContext context{cash::ProcsOf(program), program.codes.SlipSuffix, program.session.ServerDateTime,
                                    stockCard(program)};
    return SaveReceivableCharges(program.sharedConnection(), context, batch);
}

void PrintReceivableSlip(Program& program, const ReceivableBatch& batch, const QString& slip)
{
    {
        ui::WaitCursor hourglass;
        FillReceivablePrint(program.sharedConnection(), program.connection(), batch);
        reporting::OpenReport(program, reporting::reportPath(program, QStringLiteral("Chargeslip.RPT")),
                              {QStringLiteral("ChargeSlip Number : ") + slip, slip, batch.Patient.IdNum, QStringLiteral("KS"),
                               program.hospital.Company, program.hospital.Address1});
    }
    reporting::ShowReportViewer(program, false, QStringLiteral("Print ChargeSlip"), false);
}

void RevokeCharge(Program& program, const RevokePatient& patient, const RevokeRow& row)
{
    RevokeContext context;
    context.EmployeeCode = cash::ProcsOf(program).EmployeeCode();
    context.ServerDateTime = program.session.ServerDateTime;
    context.inventoryType = [&program](const QString& location) { return charges::GetInventoryType(program.connection(), location); };
    context.AppendStockCard = stockCard(program);
    RevokeCharge(program.sharedConnection(), program.connection(), context, patient, row);
}

} // namespace receivables
