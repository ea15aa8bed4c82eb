#pragma once
#include <QString>
#include <optional>

namespace text {

// The program's one reading of a number that is typed, pasted, set into a box or a cell, or bound
// by a save or a print is text::readNumber (NumberText.h), with the field's sign, size and scale.
// The two scans below are its parts and the grids' reading of a value the program holds.
//
// Blanks are taken only around a number: a blank between its digits is refused as "2+3" is, not
// read as a thousands separator ("2 3", "12 .5", "1, 500" and "1<tab>5" are no number); the comma
// is the only thousands separator, before exactly three digits.

// The value of a text the program holds (a cell a reader has taken, a column read from the
// database), as the grids read a cell: its leading number (the blanks around it skipped, an
// optional sign, digits with the thousands commas they may carry - a comma followed by three
// digits - and one decimal point), 0 when it does not start with a number. "2+3" is 2, "1.2.3" is
// 1.2, "1,500.00" is 1500, "12AB" is 12, "2 3" is 2, "ABC" is 0. Never the reading of what the user
// typed or of what a save or a print binds: those go through text::readNumber.
double leadingValue(const QString& text);

// The number when the whole text is one (the blanks around it skipped, thousands commas
// allowed): "1,500.00" is 1500; "2+3", "2 3", "1e5", "1.2.3", "1,5", "12AB" and an empty text are
// none.
std::optional<double> wholeValue(const QString& text);
// How many decimals the leading number of a text carries, trailing zeros not counted: "0.004"
// has 3, "1.50" has 1, "12" none.
int decimalsOf(const QString& text);

// True when a typed quantity or amount is a date or a fraction ("31/02/2025", "1/2"): its
// leading number is not what the user meant, so it is refused at entry.
bool looksLikeDateOrFraction(const QString& text);

// A number column as the server declares it, numeric(precision, scale): at most
// precision - scale digits before the point; the server rounds to `scale` decimals.
struct NumericColumn {
    int precision = 18;
    int scale = 0;
    QString sqlType() const { return QStringLiteral("numeric(%1,%2)").arg(precision).arg(scale); }
    // The smallest magnitude that no longer fits (10 to the power precision - scale).
    double limit() const;
    // True when the value, rounded to the column's decimals, fits (SQL Server refuses it
    // otherwise with error 8115).
    bool fits(double value) const;
};

// The columns that quantities and money go to: a line's quantity, and its amount and package
// amount. Money keeps to what a double holds to the cent.
inline constexpr NumericColumn kQuantityColumn{12, 2};
inline constexpr NumericColumn kMoneyColumn{15, 2};
// A unit price as the item master and the rate tables keep it (SellingPriceIn, RateA): four
// decimals. A line's amount is its quantity times its price, rounded once as money.
inline constexpr NumericColumn kPriceColumn{18, 4};
// The mark-up percentages of the rate settings row.
inline constexpr NumericColumn kRateColumn{18, 4};

} // namespace text
