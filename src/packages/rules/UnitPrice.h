#pragma once
#include <QString>

namespace packages {

// Numbers of package lines.

// A quotient as the package windows write it: decimal text with a point, no leading blank, with
// at most the price column's four decimals, rounded once (10 / 4 is "2.5", 10 / 3 "3.3333",
// 1050.35 / 3 "350.1167"): a unit price every price cell and every save takes as the program
// wrote it. The line's amount is taken as stored, never recomputed from it.
QString QuotientText(double value);
// The unit price of a stored line: the amount over the quantity, over 1 when the quantity is 0.
QString StoredUnitPrice(double amount, double quantity);
// The unit price of a picked item from its cells: each read as its leading number (a comma
// stops it; no digits is 0), a quantity reading 0 divides by 1.
QString UnitPriceText(const QString& amount, const QString& quantity);
// The package value a picked item carries into Post Charges' hidden column beside its package
// code, which the batch stores as its print row's package amount: the same unit price as money,
// rounded once to the cent (1050.35 over 3 is "350.12").
QString PackageValueText(const QString& amount, const QString& quantity);

} // namespace packages
