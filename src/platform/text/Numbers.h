#pragma once
#include <QString>
#include <optional>

namespace text {

// The program's one reading of a typed number, as the grids read a cell: its leading number
// (blanks skipped, an optional sign, digits with the thousands commas they may carry - a comma
// followed by three digits - and one decimal point), 0 when it does not start with a number. "2+3" is 2, "1.2.3" is 1.2,
// "1,500.00" is 1500, "12AB" is 12, "ABC" is 0. The value read is the value bound and stored.
double leadingValue(const QString& text);

// The number when the whole text is one (blanks skipped, thousands commas allowed): "1,500.00"
// is 1500; "2+3", "1e5", "1.2.3", "1,5", "12AB" and an empty text are none.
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

// The columns that quantities and money go to: a line's quantity, and its unit price, amount
// and package amount. Money keeps to what a double holds to the cent.
inline constexpr NumericColumn kQuantityColumn{12, 2};
inline constexpr NumericColumn kMoneyColumn{15, 2};
// The mark-up percentages of the rate settings row.
inline constexpr NumericColumn kRateColumn{18, 4};

} // namespace text
