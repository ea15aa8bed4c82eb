#pragma once
#include "receivables/rules/ReceivableSave.h"
#include "platform/db/DbError.h"
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace receivables {

// The charge of a list row being revoked: grid columns 1 (department), 2 (slip), 4 (item),
// 6 (quantity) and 7 (amount).
struct RevokeRow {
    QString Department, Slip, ItemCode, Quantity, Amount;
};

// The patient, as the older receivable window holds it.
struct RevokePatient {
    QString HospNum, IdNum, Room;
    bool OutPatientOption = true;   // the window's Out Patient option is on
};

// The stock look-up of a department: its stock-card revenue code and stock location when it
// keeps stock (a location), nothing otherwise.
struct StockRevenue {
    bool stock = false;
    QString StockRevenueID;
    QString StockLocationID;
};
StockRevenue IsStockRevenue(db::Connection& connection, const QString& department);

// What still stands of the row's item on its slip; none when the verify returns no record.
std::optional<double> StandingAmount(db::Connection& connection, const QString& idNum, const RevokeRow& row);

// The 26 values of the stock return (the issue reversed) and the 13 of the charging update.
QVariantList ReturnStockCardValues(const QString& employeeCode, const QDateTime& serverTime, const RevokePatient& patient,
                                   const RevokeRow& row, const StockRevenue& stock, const QString& inventoryType);
QVariantList UpdateChargingValues(const QString& employeeCode, const QDateTime& serverTime, const RevokePatient& patient,
                                  const RevokeRow& row);

// What a revoke takes besides the charge: the signed-in employee, the server time, the
// inventory type of a stock location and the stock-card writer.
struct RevokeContext {
    QString EmployeeCode;
    QDateTime ServerDateTime;
    std::function<QString(const QString& locationId)> inventoryType;
    StockCardWriter AppendStockCard;
};

// Revokes the row's charge on the shared connection: a stock department's item (looked up on
// the user's connection) goes back to the stock card, any other charge through the charging
// update.
void RevokeCharge(db::Connection& shared, db::Connection& user, const RevokeContext& context, const RevokePatient& patient,
                  const RevokeRow& row);

// How many rows of the admission's list of receivable charges (ReceivableCharges, as it stands
// now) show the row's charge: its department, slip, item, quantity and amount, in the list's
// columns that the grid shows as 1, 2, 4, 6 and 7.
int ListedCount(db::Connection& connection, const QString& idNum, const RevokeRow& row);

// A revoke that revoked nothing of the charge the list showed: the text names the charge and says
// that nothing was changed.
class ChargeNotRevoked : public db::DbError {
public:
    using db::DbError::DbError;
};

// RevokeCharge of a charge the list shows, in the caller's transaction. The revoke stands only
// when the list, read again after the stock return or the charging update, shows the selected
// charge exactly once fewer than just before: the update and the list are the hospital's, and what
// they changed (nothing where another station revoked it first or no live line agrees with the
// values passed; every equal line where the update changes each line that matches them) is known
// only so, on either server. A charge the list no longer shows is not revoked at all (a stock line
// returned before is never returned again). Otherwise ChargeNotRevoked, naming the charge, saying
// what the nurse can do and, for IT, what the procedure did; the caller rolls back whatever it did.
void RevokeListedCharge(db::Connection& shared, db::Connection& user, const RevokeContext& context,
                        const RevokePatient& patient, const RevokeRow& row);

} // namespace receivables
