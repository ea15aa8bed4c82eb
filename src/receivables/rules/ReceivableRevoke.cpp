#include "receivables/rules/ReceivableRevoke.h"
#include "receivables/rules/ReceivableAccount.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/rules/NumberArgument.h"
#include "platform/text/NumberText.h"

namespace receivables {

namespace {

// The row's quantity and amount as the list shows them, read by the one number reader: a text it
// refuses is refused in its words, naming the item, before anything is written.
double rowQuantity(const RevokeRow& row)
{
    return program::numberArgument(row.Quantity, program::signedField(program::quantityField()),
                                   QStringLiteral("The line of ") + row.ItemCode.trimmed());
}
double rowAmount(const RevokeRow& row)
{
    return program::numberArgument(row.Amount, program::signedField(program::moneyField(QStringLiteral("amount"))),
                                   QStringLiteral("The line of ") + row.ItemCode.trimmed());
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

QVariantList ReturnStockCardValues(const QString& employeeCode, const QDateTime& serverTime, const RevokePatient& patient,
                                   const RevokeRow& row, const StockRevenue& stock, const QString& inventoryType)
{
    const QVariant none;
    return {patient.HospNum, patient.IdNum, row.ItemCode, StockCardStamp(serverTime), row.Slip, -rowQuantity(row), 0,
            -rowAmount(row), employeeCode, QString(), QString(),
            // The stock location is text (the procedure's @LocationID is varchar), as the issue sends it.
            row.Department == QLatin1String("HQ") ? QStringLiteral("156") : QStringLiteral("155"), QString(), patient.Room, 1,
            inventoryType == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH"),
            stock.StockRevenueID == QLatin1String("PH") ? QStringLiteral("PH") : QStringLiteral("CS"), none,
            QStringLiteral("C"), none, none, patient.OutPatientOption ? QStringLiteral("O") : QStringLiteral("I"), none, none,
            none, 0};
}

QVariantList UpdateChargingValues(const QString& employeeCode, const QDateTime& serverTime, const RevokePatient& patient,
                                  const RevokeRow& row)
{
    return {patient.HospNum, patient.IdNum, row.ItemCode, rowAmount(row), rowQuantity(row),
            StockCardStamp(serverTime), row.Department, employeeCode,
            patient.IdNum.endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I"), QStringLiteral("C"), QString(),
            row.Slip, QString()};
}

namespace {

void revoke(db::Connection& shared, const RevokeContext& context, const RevokePatient& patient, const RevokeRow& row,
            const StockRevenue& stock)
{
    if (stock.stock) {
        const QString inventoryType = context.inventoryType(stock.StockLocationID);
        context.AppendStockCard(shared, ReturnStockCardValues(context.EmployeeCode, context.ServerDateTime, patient, row, stock,
                                                              inventoryType));
        return;
    }
    shared.callProcedure(QStringLiteral("Hemodialysis..spHemo_UpdateCharging"),
                         UpdateChargingValues(context.EmployeeCode, context.ServerDateTime, patient, row));
}

} // namespace

void RevokeCharge(db::Connection& shared, db::Connection& user, const RevokeContext& context, const RevokePatient& patient,
                  const RevokeRow& row)
{
    revoke(shared, context, patient, row, IsStockRevenue(user, row.Department));
}

namespace {

bool sameText(const QVariant& listed, const QString& shown)
{
    return db::Recordset::toText(listed).trimmed().compare(shown.trimmed(), Qt::CaseInsensitive) == 0;
}

bool sameNumber(const QVariant& listed, double shown)
{
    return qAbs(listed.toDouble() - shown) < 0.005;
}

} // namespace

int ListedCount(db::Connection& connection, const QString& idNum, const RevokeRow& row)
{
    const double quantity = rowQuantity(row);
    const double amount = rowAmount(row);
    int count = 0;
    db::Recordset rs = ReceivableCharges(connection, idNum);
    if (rs.fieldCount() < 7)
        return 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (sameText(rs.value(0), row.Department) && sameText(rs.value(1), row.Slip) && sameText(rs.value(3), row.ItemCode)
            && sameNumber(rs.value(5), quantity) && sameNumber(rs.value(6), amount))
            ++count;
    return count;
}

void RevokeListedCharge(db::Connection& shared, db::Connection& user, const RevokeContext& context,
                        const RevokePatient& patient, const RevokeRow& row)
{
    const QString charge = QStringLiteral("%1 of slip %2 (%3 x %4)")
                               .arg(row.ItemCode.trimmed(), row.Slip.trimmed(), row.Quantity.trimmed(), row.Amount.trimmed());
    const int listed = ListedCount(shared, patient.IdNum, row);
    // Gone before anything is written: a stock line already returned is never returned again.
    if (listed == 0)
        throw ChargeNotRevoked(charge + QStringLiteral(" is no longer among the patient's receivable charges; another station"
                                                       " may have revoked it. Nothing was changed."));
    const StockRevenue stock = IsStockRevenue(user, row.Department);
    revoke(shared, context, patient, row, stock);
    const int after = ListedCount(shared, patient.IdNum, row);
    if (after == listed - 1)
        return;
    // No line of the charge went, or more than the one selected (a procedure that changes every
    // equal line): the caller rolls it all back.
    const QString procedure = stock.stock ? QStringLiteral("the stock return INVENTORY..spInv_AppendStockCard")
                                          : QStringLiteral("the charging update Hemodialysis..spHemo_UpdateCharging");
    const QString what = after < listed ? QStringLiteral(" took %1 listed lines of it, not the one selected").arg(listed - after)
                                        : QStringLiteral(" left it listed");
    throw ChargeNotRevoked(charge + QStringLiteral(" cannot be revoked from this list, and nothing was changed: ask billing to"
                                                   " revoke it. For IT: ")
                           + procedure + what
                           + QStringLiteral(" (lines of it that CLINICAL_AREA..spHemo_ShowRecievable listed: %1 before, %2 after).")
                                 .arg(listed)
                                 .arg(after));
}

} // namespace receivables
