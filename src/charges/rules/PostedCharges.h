#pragma once
#include <QString>
#include <optional>

namespace db {
class Connection;
class Recordset;
}

namespace charges {

// The departments charges are posted to (Code, Description), as the department list shows them.
db::Recordset ChargingCodes(db::Connection& connection);

// The charges posted for the patient's stay, one line each, under the list procedure's columns.
db::Recordset PostedCharges(db::Connection& connection, const QString& hospNum, const QString& idNum);

// The total of one charge slip's posted lines; nothing when the slip has no line.
std::optional<double> ChargeSlipTotal(db::Connection& connection, const QString& hospNum, const QString& idNum,
                                      const QString& slip);

// Asks the inventory to recompute a stock balance; the procedure takes the two values the
// other way round.
void UpdateInventoryBalance(db::Connection& connection, const QString& first, const QString& second);

} // namespace charges
