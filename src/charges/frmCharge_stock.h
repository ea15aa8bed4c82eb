#pragma once
// Post Charges' window side, the stock: the rules' stock look-ups on the program's connection,
// kept in the program's state; the drug component as the rules' stock-card writer. The
// assessment borrows both.
#include "charges/rules/ChargePosting.h"
#include <QString>

class Program;

namespace charges {

// The department keeps stock: it has an inventory location, which becomes the program's
// CurrentLocationID (StockLocation); a department without one leaves it as it was.
bool Check_LocationID(Program& program, const QString& departmentCode);

// The drug component's stock-card writer, as the charge saves take it.
StockCardWriter StockCardOf(Program& program);

} // namespace charges
