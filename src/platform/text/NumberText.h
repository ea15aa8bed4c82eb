#pragma once
#include "platform/text/Numbers.h"
#include <QString>
#include <optional>

namespace text {

// Numbers in grid cells and text boxes are text. These are the program's readings and
// writings of them.

// The program's one reading of a typed number is text::leadingValue (Numbers.h).

// The strict conversion: the whole text (blanks around it allowed) must be a number; an empty
// text is none.
std::optional<double> strictNumber(const QString& text);

// True when the strict conversion accepts the text (an admission number is numeric, a
// registration number is not).
inline bool isNumeric(const QString& text) { return strictNumber(text).has_value(); }

// The plain decimal text of a number, as computed: 37.5, 300, 0.5; no grouping, no fixed decimals.
QString plainNumber(double value);

// A number formatted by a pattern of '#' and '0' digits with an optional decimal part:
// "0" (1234), "0.00" (12.50), "####.00" (.50, 1500.00), "##0.00" (0.50), "#,##0.00" (1,500.00).
// The integer part keeps as many digits as the zeros before the point ask for at least; a comma
// in it groups the digits by thousands. The rounding is exact for every value a double holds to
// the cent: halves round away from zero at the last decimal of the pattern.
QString formatNumber(double value, const QString& pattern);

// Entry checks of a grid row's numbers, in the words shown to the user; empty when the number
// can be taken. A typed quantity, price or amount (`what`) is refused when it is a date or a
// fraction ("31/02/2025"), or when the number read from it does not fit `column`; an amount the
// program computes is refused when it does not fit the amount column. Each names the row.
QString typedNumberRefusal(const QString& typed, text::NumericColumn column, int row, const QString& what);
QString computedAmountRefusal(double amount, int row);

// A row number as the grids write it: the number after one blank (its sign position), " 1".
QString rowNumberText(int number);

} // namespace text
