#pragma once
#include "platform/text/Numbers.h"
#include <QString>
#include <optional>

namespace text {

// Numbers in grid cells and text boxes are text. These are the program's readings and
// writings of them.

// The program's one reading of a number is text::readNumber (below): every number typed, pasted
// or set into a box or a cell, and every number a save or a print binds, is read by it with its
// field's sign, size and scale. Blanks are taken only around a number.

// The strict conversion of a key or a code (an admission number, a report's parameter): the whole
// text (blanks around it allowed) must be a number; an empty text is none. Not for quantities,
// prices, amounts or rates, which text::readNumber reads.
std::optional<double> strictNumber(const QString& text);

// True when the strict conversion accepts the text (an admission number is numeric, a
// registration number is not).
inline bool isNumeric(const QString& text) { return strictNumber(text).has_value(); }

// The plain decimal text of a number: its shortest decimal text, once the noise of a sum or a
// product past the fifteenth significant digit is rounded off (37.5, 300, 0.5, 1185185.16,
// 0.1 + 0.2 is 0.3); no grouping, no fixed decimals, no exponent (1e20 is written out).
QString plainNumber(double value);

// A number formatted by a pattern of '#' and '0' digits with an optional decimal part:
// "0" (1234), "0.00" (12.50), "####.00" (.50, 1500.00), "##0.00" (0.50), "#,##0.00" (1,500.00),
// "0.00##" (4.084, 150.00, 4.0841). The integer part keeps as many digits as the zeros before the
// point ask for at least; a comma in it groups the digits by thousands. The decimals are the
// pattern's: each '0' after the point is always written, each '#' after them only when it is not
// a trailing zero. The rounding is exact for every value a double holds to the cent: halves
// round away from zero at the last decimal of the pattern.
QString formatNumber(double value, const QString& pattern);

// A number given as its exact plain decimal text ("-12.5", "4699999999995.30", as ExactSum writes
// it) formatted by the same patterns and rounding as formatNumber, digit for digit: no digit of it
// is lost to a double, however many it has. A text that is no plain decimal ("inf") is given back.
QString formatDecimal(const QString& decimal, const QString& pattern);

// A quantity as a charge line keeps it (two decimals), as the lists and the printouts show it: a
// whole number without decimals, any other with its two decimals: 3, 0.25, 2.50, 116919.74.
QString quantityText(double value);

// The exact sum of numbers as they are kept (a printout's total of quantities or amounts): each
// number is taken as its plain decimal text (plainNumber: the number a stored decimal was read
// as) and the digits are added, never the doubles, so 470 quantities of 9999999999.99 total
// 4699999999995.30 and 0.1 + 0.2 is 0.3, at any size.
class ExactSum {
public:
    void add(double value);
    // The sum as a plain decimal text without trailing zeros in its decimals ("0", "-1.5",
    // "4699999999995.3"), for formatDecimal.
    QString text() const;

private:
    QString m_digits = QStringLiteral("0");   // the magnitude's digits, m_scale of them decimals
    int m_scale = 0;
    bool m_negative = false;
    double m_special = 0;                     // infinities and NaNs added, as a double adds them
};

// Money: the value rounded once to the cent by the money rounding of formatNumber (halves away
// from zero), as a number. A line's amount is its quantity times its unit price, rounded so.
double roundedMoney(double value);
// Where a unit price comes from decides the decimals it keeps.
enum class PriceOrigin {
    // Read from a price column (an item's rate or selling price) or typed by the user: the price
    // keeps the further decimals its column holds (kPriceColumn, four): 150.00, 4.084, 4.4925.
    Read,
    // Computed by the program from a rate (a catalogue price raised by a mark-up, a paid amount
    // shared over its quantity): rounded to the cent once, as money, and a line's amount is
    // computed from the price so rounded: 280.35 raised 15 % is 322.40, and 7 of it 2,256.80.
    Computed,
};
// A unit price as the grids show it, and the value a line's amount is computed from. `cents` is
// the window's pattern for a price ("0.00", or Post Charges' "####.00"); a read price adds the
// decimals past the cents that are not zero.
QString priceText(double value, PriceOrigin origin, const QString& cents = QStringLiteral("0.00"));

// A box or a grid cell that takes a number: the column the number goes to, how many decimals
// the entry keeps (the column's scale, or fewer: a whole quantity keeps none), and what the user
// calls the number ("quantity", "unit price", "amount", "rate").
struct NumberField {
    NumericColumn column = kMoneyColumn;
    int decimals = 2;
    QString what;
    // Whether the number may be below zero; a quantity, price or amount typed or pasted by the
    // user never is.
    bool negative = false;
    // Whether 0 is refused too (a quantity, which the window then refuses in its own words): the
    // refusal of a number below zero names the least number taken, 0 or a number above 0.
    bool aboveZero = false;
};

// The one reading of a number put into a number cell or box, typed, pasted or set alike, and of
// every number a save or a print binds. The whole text must be one number (blanks around it and
// thousands commas allowed): a date or a fraction, a sum, an exponent, a second point, a decimal
// comma or a blank inside it ("31/02/2025", "2+3", "1e5", "1.2.3", "1,5", "2 3", "12 .5",
// "1, 500") is refused, and so is a text with no number at all ("ABC", a Unicode minus, full-width
// digits); so is a number below zero where the field takes none, one with more decimals than
// the field keeps, and one too large for its column (the largest number named with the decimals
// the field keeps: none for a whole number). Each refusal begins with `where` ("Row 3", a box's caption). An empty text is
// taken as 0 and shown empty; any other number taken is shown as its plain text (1,500.00 as
// 1500), which is what is stored.
struct NumberReading {
    double value = 0;
    QString shown;
    QString refusal;
    bool taken() const { return refusal.isEmpty(); }
};
NumberReading readNumber(const QString& text, const NumberField& field, const QString& where);
// Whether the text (blanks around it aside) is one number as readNumber reads it, whatever its
// sign, size or decimals: "O'Brien", "2+3" and "31/02/2025" are none, nor is an empty text.
bool isOneNumber(const QString& text);
// "Row 3", as a refusal names a grid's row.
QString rowPlace(int row);

// The entry check of a grid row's typed number, in the words shown to the user; empty when the
// number can be taken (readNumber with the column's own scale). An amount the program computes
// is refused when it does not fit the amount column. Each names the row.
QString typedNumberRefusal(const QString& typed, text::NumericColumn column, int row, const QString& what);
QString computedAmountRefusal(double amount, int row);
// An amount typed over a line priced by its unit price whose quantity is empty or 0: no price
// makes it the quantity times the price, so it is refused, naming the row (an amount of 0 is
// what such a line makes, and is taken). Empty when the amount can be taken.
QString amountWithoutQuantityRefusal(double amount, double quantity, int row);

// A row number as the grids write it: the number after one blank (its sign position), " 1".
QString rowNumberText(int number);

} // namespace text
