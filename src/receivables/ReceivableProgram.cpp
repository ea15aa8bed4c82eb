#include "receivables/ReceivableProgram.h"
#include "cash/CashProgram.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/ui/Controls.h"
#include "receivables/rules/ReceivableRevoke.h"
#include "receivables/rules/ReceivableSave.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"

namespace receivables {

namespace {

StockCardWriter stockCard(Program& program)
{
    return [&program](db::Connection& on, const QVariantList& values) { program::components(program).drug->AppendStockCard(on, values); };
}

} // namespace

QString SaveReceivableCharges(Program& program, const ReceivableBatch& batch)
{
    const ReceivableContext context{cash::ProcsOf(program), program::codes(program).SlipSuffix, program::session(program).ServerDateTime,
                                    stockCard(program)};
    return SaveReceivableCharges(program::sharedConnection(program), context, batch);
}

void PrintReceivableSlip(Program& program, const ReceivableBatch& batch, const QString& slip)
{
    {
        ui::WaitCursor hourglass;
        FillReceivablePrint(program::sharedConnection(program), program::connection(program), batch);
        reporting::OpenReport(program, reporting::reportPath(program, QStringLiteral("Chargeslip.RPT")),
                              {QStringLiteral("ChargeSlip Number : ") + slip, slip, batch.Patient.IdNum, QStringLiteral("KS"),
                               program::hospital(program).Company, program::hospital(program).Address1});
    }
    reporting::ShowReportViewer(program, false, QStringLiteral("Print ChargeSlip"), false);
}

void RevokeCharge(Program& program, const RevokePatient& patient, const RevokeRow& row)
{
    RevokeContext context;
    context.EmployeeCode = cash::ProcsOf(program).EmployeeCode();
    context.ServerDateTime = program::session(program).ServerDateTime;
    context.inventoryType = [&program](const QString& location) { return charges::GetInventoryType(program::connection(program), location); };
    context.AppendStockCard = stockCard(program);
    RevokeListedCharge(program::sharedConnection(program), program::connection(program), context, patient, row);
}

} // namespace receivables
