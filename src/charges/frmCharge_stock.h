#pragma once
// Post Charges' window side, the stock: the rules' stock look-ups on the program's connection,
// kept in the program's state; the drug component as the rules' stock-card writer. The
// assessment borrows both.
#include "charges/rules/ChargePosting.h"
#include <QString>
#include <optional>

class Program;

namespace charges {

// The department keeps stock: it has an inventory location, which becomes the program's
// CurrentLocationID (StockLocation); a department without one leaves it as it was.
bool Check_LocationID(Program& program, const QString& departmentCode);

// The hospital's stock switch (AllowZeroOnHand) is on: no line shows more of a stock item than
// its location has on hand.
bool StockSwitchOn(Program& program);
// The one stock check of a line's quantity, whoever wrote it: typed, a dosage's frequency, the
// quantity a line keeps when another item is looked up over it; at the entry and again at a save.
// While the switch is on, answers what the item's location has on hand when `quantity` is above
// it; nothing when it is within it, or the switch is off.
std::optional<double> StockShortOf(Program& program, const QString& itemCode, const QString& locationId, double quantity);

// The drug component's stock-card writer, as the charge saves take it.
StockCardWriter StockCardOf(Program& program);

} // namespace charges
