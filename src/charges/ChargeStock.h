#pragma once
#include <QString>

class Program;

namespace charges {

// The department keeps stock: it has an inventory location, which becomes the program's
// CurrentLocationID (StockLocation); a department without one leaves it as it was.
bool Check_LocationID(Program& program, const QString& departmentCode);

} // namespace charges
