#include "receivables/ReceivableRevoke.h"
#include "cash/StoredProcs.h"
#include "charges/ChargeChecks.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DisplayText.h"
#include "platform/text/NumberText.h"
#include "platform/program/Program.h"

namespace receivables {

namespace {

QString stamp(Program& program)
{
    return ui::usLocale().toString(program.session.ServerDateTime, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

} // namespace

StockRevenue IsStockRevenue(db::Connection& connection, const QString& department)
{
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("Select LocationID, StockcardRevenueid from Build_file..tbCoRevenuecode where revenueid = ?"), {department});
    if (rs.eof() || rs.text(QStringLiteral("LocationID")).isEmpty())
        return {};
    return {true, rs.text(QStringLiteral("StockcardRevenueid")), rs.text(QStringLiteral("LocationID"))};
}

std::optional<double> StandingAmount(db::Connection& connection, const QString& idNum, const RevokeRow& row)
{
    const db::Recordset rs = connection.callProcedure(QStringLiteral("Hemodialysis..spHemo_VerifyCharges"),
                                                      {idNum, row.ItemCode, row.Slip});
    if (rs.eof())
        return std::nullopt;
    return rs.number(QStringLiteral("Amount"));
}

QVariantList ReturnStockCardValues(Program& program, const RevokePatient& patient, const RevokeRow& row,
                                   const StockRevenue& stock, const QString& inventoryType)
{
    const QVariant none;
    const cash::StoredProcs procs(program);
    return {patient.HospNum, patient.IdNum, row.ItemCode, stamp(program), row.Slip, -text::leadingValue(row.Quantity), 0,
            -text::leadingValue(row.Amount), procs.EmployeeCode(), QString(), QString(),
            row.Department == QLatin1String("HQ") ? 156 : 155, QString(), patient.Room, 1,
            inventoryType == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH"),
            stock.StockRevenueID == QLatin1String("PH") ? QStringLiteral("PH") : QStringLiteral("CS"), none,
            QStringLiteral("C"), none, none, patient.OutPatientOption ? QStringLiteral("O") : QStringLiteral("I"), none, none,
            none, 0};
}

QVariantList UpdateChargingValues(Program& program, const RevokePatient& patient, const RevokeRow& row)
{
    const cash::StoredProcs procs(program);
    return {patient.HospNum, patient.IdNum, row.ItemCode, text::leadingValue(row.Amount), text::leadingValue(row.Quantity),
            stamp(program), row.Department, procs.EmployeeCode(),
            patient.IdNum.endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I"), QStringLiteral("C"), QString(),
            row.Slip, QString()};
}

void RevokeCharge(Program& program, const RevokePatient& patient, const RevokeRow& row)
{
    db::Connection& c = program.sharedConnection();
    const StockRevenue stock = IsStockRevenue(program.connection(), row.Department);
    if (stock.stock) {
        const QString inventoryType = charges::GetInventoryType(program, stock.StockLocationID);
        program.components().drug->AppendStockCard(c, ReturnStockCardValues(program, patient, row, stock, inventoryType));
        return;
    }
    c.callProcedure(QStringLiteral("Hemodialysis..spHemo_UpdateCharging"), UpdateChargingValues(program, patient, row));
}

} // namespace receivables
