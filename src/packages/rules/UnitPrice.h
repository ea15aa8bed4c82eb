#pragma once
#include <QString>

namespace packages {

// Numbers of package lines.

// A quotient as the package windows write it: decimal text with a point, up to 15 significant
// digits, no leading blank (10 / 4 is "2.5", 10 / 3 "3.33333333333333").
QString QuotientText(double value);
// The unit price of a stored line: the amount over the quantity, over 1 when the quantity is 0.
QString StoredUnitPrice(double amount, double quantity);
// The unit price of a picked item from its cells: each read as its leading number (a comma
// stops it; no digits is 0), a quantity reading 0 divides by 1.
QString UnitPriceText(const QString& amount, const QString& quantity);

} // namespace packages
