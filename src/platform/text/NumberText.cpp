#include "platform/text/NumberText.h"
#include "platform/text/Quoted.h"
#include "platform/text/Numbers.h"
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace text {

std::optional<double> strictNumber(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

QString plainNumber(double value)
{
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    // Fifteen significant digits take off the noise of a sum or a product; the shortest text of
    // what is left reads back as that number.
    const double kept = QString::number(value, 'g', 15).toDouble();
    const QString s = QString::number(kept, 'f', QLocale::FloatingPointShortest);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

namespace {

// Rounds decimal digits (`integerDigits` of them before the point) half away from zero so that
// `places` decimals are left.
void roundAt(QString& digits, int& integerDigits, int places)
{
    const qsizetype keep = integerDigits + places;
    if (keep < 0) {
        digits = QStringLiteral("0");
        integerDigits = 1;
        return;
    }
    if (digits.size() <= keep)
        return;
    const bool up = digits[keep] >= QLatin1Char('5');
    digits.truncate(keep);
    if (up) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits[i] == QLatin1Char('9'); --i)
            digits[i] = QLatin1Char('0');
        if (i >= 0) {
            digits[i] = QChar(digits[i].unicode() + 1);
        } else {
            digits.prepend(QLatin1Char('1'));
            ++integerDigits;
        }
    }
}

// The digits of a plain decimal text without its sign ("123.45", "7", ".5") with the point taken
// out, and how many of them stand before it.
QString splitDigits(const QString& magnitude, int* integerDigits)
{
    qsizetype point = magnitude.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = magnitude.size();
    *integerDigits = int(point);
    return magnitude.left(point) + magnitude.mid(point + 1);
}

// The digits rounded to `decimals` places and padded to them: the integer digits, then exactly
// `decimals` more.
QString paddedDigits(QString digits, int integerDigits, int decimals)
{
    roundAt(digits, integerDigits, decimals);
    while (digits.size() < integerDigits + decimals)
        digits += QLatin1Char('0');
    return digits.left(integerDigits + decimals);
}

// The decimal digits of a non-negative number, rounded half away from zero at `decimals`
// places: "12345" with 2 decimals is 123.45. The value is read as the shortest decimal text
// that gives back the same double, so a value held to the cent (or to the half cent) is read
// exactly as it was written, at any size a double holds to the cent; the noise of a sum or a
// product past the fifteenth significant digit (3 * 0.335 = 1.0050000000000001) is rounded off
// first, as the value it stands for (1.005).
QString roundedDigits(double magnitude, int decimals)
{
    int integerDigits = 0;
    QString digits = splitDigits(QString::number(magnitude, 'f', QLocale::FloatingPointShortest), &integerDigits);
    // Significant digits start at the first digit that is not zero.
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == QLatin1Char('0'))
        ++first;
    const int significant = int(digits.size() - first);
    const int decimalsGiven = int(digits.size()) - integerDigits;
    if (significant > 15 && decimalsGiven > decimals + 1)
        roundAt(digits, integerDigits, qMax(decimals + 1, int(15 - (integerDigits - first))));
    return paddedDigits(digits, integerDigits, decimals);
}

// The digits rounded to `decimals` places (see paddedDigits), laid out by the pattern.
QString laidOut(QString digits, bool negative, const QString& pattern)
{
    const int point = int(pattern.indexOf(QLatin1Char('.')));
    const QString integerPart = point < 0 ? pattern : pattern.left(point);
    const int decimals = point < 0 ? 0 : int(pattern.size()) - point - 1;
    // The decimals always written: those before the first '#' after the point.
    const int optionalFrom = point < 0 ? -1 : int(pattern.indexOf(QLatin1Char('#'), point + 1));
    const int requiredDecimals = optionalFrom < 0 ? decimals : optionalFrom - point - 1;
    const int minIntegerDigits = int(integerPart.count(QLatin1Char('0')));
    const bool grouped = integerPart.contains(QLatin1Char(','));
    negative = negative && digits.count(QLatin1Char('0')) != digits.size();
    while (digits.size() < decimals + 1)
        digits.prepend(QLatin1Char('0'));
    QString whole = digits.left(digits.size() - decimals);
    QString fraction = digits.right(decimals);
    while (fraction.size() > requiredDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole == QLatin1String("0") && minIntegerDigits == 0)
        whole.clear();
    while (whole.size() < minIntegerDigits)
        whole.prepend(QLatin1Char('0'));
    if (grouped)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    QString out = whole;
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    return negative ? QLatin1Char('-') + out : out;
}

int patternDecimals(const QString& pattern)
{
    const int point = int(pattern.indexOf(QLatin1Char('.')));
    return point < 0 ? 0 : int(pattern.size()) - point - 1;
}

} // namespace

QString formatNumber(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        return QString::number(value);
    return laidOut(roundedDigits(std::fabs(value), patternDecimals(pattern)), value < 0, pattern);
}

QString formatDecimal(const QString& decimal, const QString& pattern)
{
    static const QRegularExpression plain(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!plain.match(decimal).hasMatch())
        return decimal;   // "inf", "nan": as formatNumber writes them
    const bool negative = decimal.startsWith(QLatin1Char('-'));
    int integerDigits = 0;
    const QString digits = splitDigits(negative ? decimal.mid(1) : decimal, &integerDigits);
    return laidOut(paddedDigits(digits, integerDigits, patternDecimals(pattern)), negative, pattern);
}

QString quantityText(double value)
{
    if (std::isfinite(value) && std::fabs(value - std::round(value)) < 1e-9 && std::fabs(value) < 1e18)
        return QString::number(qint64(std::llround(value)));
    return formatNumber(value, QStringLiteral("0.00"));
}

namespace {

// Magnitudes as plain digit texts of one scale (no point, no sign, no leading zeros but "0").
QString withoutLeadingZeros(QString digits)
{
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits[first] == QLatin1Char('0'))
        ++first;
    return digits.mid(first);
}

int compareMagnitudes(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

QString addMagnitudes(const QString& a, const QString& b)
{
    QString out;
    int carry = 0;
    for (qsizetype i = a.size() - 1, j = b.size() - 1; i >= 0 || j >= 0 || carry; --i, --j) {
        const int d = (i >= 0 ? a[i].digitValue() : 0) + (j >= 0 ? b[j].digitValue() : 0) + carry;
        out.prepend(QChar(u'0' + d % 10));
        carry = d / 10;
    }
    return withoutLeadingZeros(out);
}

// a - b, where a >= b.
QString subtractMagnitudes(const QString& a, const QString& b)
{
    QString out = a;
    int borrow = 0;
    for (qsizetype i = a.size() - 1, j = b.size() - 1; i >= 0; --i, --j) {
        int d = a[i].digitValue() - (j >= 0 ? b[j].digitValue() : 0) - borrow;
        borrow = d < 0 ? 1 : 0;
        out[i] = QChar(u'0' + d + 10 * borrow);
    }
    return withoutLeadingZeros(out);
}

} // namespace

void ExactSum::add(double value)
{
    if (!std::isfinite(value)) {
        m_special += value;
        return;
    }
    const QString plain = plainNumber(value);
    const bool negative = plain.startsWith(QLatin1Char('-'));
    int integerDigits = 0;
    QString digits = splitDigits(negative ? plain.mid(1) : plain, &integerDigits);
    int scale = int(digits.size()) - integerDigits;
    // One scale for both: the larger.
    if (scale > m_scale) {
        m_digits = withoutLeadingZeros(m_digits + QString(scale - m_scale, QLatin1Char('0')));
        m_scale = scale;
    }
    digits += QString(m_scale - scale, QLatin1Char('0'));
    digits = withoutLeadingZeros(digits);
    if (negative == m_negative) {
        m_digits = addMagnitudes(m_digits, digits);
    } else if (compareMagnitudes(m_digits, digits) >= 0) {
        m_digits = subtractMagnitudes(m_digits, digits);
    } else {
        m_digits = subtractMagnitudes(digits, m_digits);
        m_negative = negative;
    }
    if (m_digits == QLatin1String("0"))
        m_negative = false;
}

QString ExactSum::text() const
{
    if (m_special != 0 || std::isnan(m_special))
        return QString::number(m_special);
    QString digits = m_digits;
    while (digits.size() <= m_scale)
        digits.prepend(QLatin1Char('0'));
    QString whole = digits.left(digits.size() - m_scale);
    QString fraction = digits.right(m_scale);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString out = m_negative ? QLatin1Char('-') + whole : whole;
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    return out;
}

double roundedMoney(double value)
{
    if (!std::isfinite(value))
        return value;
    return formatNumber(value, QStringLiteral("0.00")).toDouble();
}

QString priceText(double value, PriceOrigin origin, const QString& cents)
{
    if (origin == PriceOrigin::Computed)
        return formatNumber(value, cents);
    // The two further decimals of the price columns, written only when they are not zero.
    return formatNumber(value, cents + QString(text::kPriceColumn.scale - 2, QLatin1Char('#')));
}

namespace {

QString tooLarge(const QString& where, const QString& what, const QString& shown, text::NumericColumn column, int decimals)
{
    // The largest number the column holds with the decimals the entry keeps, written out: every
    // digit a 9 (a double cannot hold all of them).
    QString largest(qMax(1, column.precision - column.scale), QLatin1Char('9'));
    for (qsizetype i = largest.size() - 3; i > 0; i -= 3)
        largest.insert(i, QLatin1Char(','));
    if (decimals > 0)
        largest += QLatin1Char('.') + QString(decimals, QLatin1Char('9'));
    return QStringLiteral("%1: the %2 %3 is too large; it can be at most %4.").arg(where, what, shown, largest);
}

// "a quantity", "an amount", "a unit price", "an hour": the article goes by the sound the word
// begins with, not by its first letter.
QString withArticle(const QString& what)
{
    const QString word = what.trimmed().toLower();
    static const QStringList vowelLetterConsonantSound{QStringLiteral("unit"), QStringLiteral("union"), QStringLiteral("uniq"),
                                                       QStringLiteral("univ"), QStringLiteral("unif"), QStringLiteral("use"), QStringLiteral("usu"),
                                                       QStringLiteral("uti"), QStringLiteral("ure"), QStringLiteral("eu"),
                                                       QStringLiteral("ewe"), QStringLiteral("one"), QStringLiteral("once")};
    static const QStringList silentH{QStringLiteral("hour"), QStringLiteral("honest"), QStringLiteral("honor"),
                                     QStringLiteral("honour"), QStringLiteral("heir")};
    const auto startsWithAny = [&word](const QStringList& starts) {
        return std::any_of(starts.begin(), starts.end(), [&word](const QString& s) { return word.startsWith(s); });
    };
    bool vowel = !word.isEmpty() && QStringLiteral("aeiou").contains(word.at(0));
    if (vowel && startsWithAny(vowelLetterConsonantSound))
        vowel = false;
    else if (!vowel && startsWithAny(silentH))
        vowel = true;
    return (vowel ? QStringLiteral("an ") : QStringLiteral("a ")) + what;
}

} // namespace

QString rowPlace(int row)
{
    return QStringLiteral("Row %1").arg(row);
}

bool isOneNumber(const QString& text)
{
    const QString given = text.trimmed();
    return wholeValue(given).has_value() && !looksLikeDateOrFraction(given);
}

NumberReading readNumber(const QString& typed, const NumberField& field, const QString& where)
{
    NumberReading r;
    const QString given = typed.trimmed();
    if (given.isEmpty())
        return r;
    const std::optional<double> value = wholeValue(given);
    const QString quoted = quotedGiven(given);
    if (!isOneNumber(given)) {
        r.refusal = QStringLiteral("%1: \"%2\" is not %3. Please type the number only.").arg(where, quoted, withArticle(field.what));
        return r;
    }
    if (*value < 0 && !field.negative) {
        r.refusal = QStringLiteral("%1: the %2 %3 is below zero; type a number %4.")
                        .arg(where, field.what, quoted, field.aboveZero ? QStringLiteral("above 0") : QStringLiteral("of 0 or more"));
        return r;
    }
    const int decimals = qMax(0, qMin(field.decimals, field.column.scale));
    if (!field.column.fits(*value)) {
        r.refusal = tooLarge(where, field.what, quoted, field.column, decimals);
        return r;
    }
    if (decimalsOf(given) > decimals) {
        r.refusal = decimals == 0
                        ? QStringLiteral("%1: the %2 %3 must be a whole number.").arg(where, field.what, quoted)
                        : QStringLiteral("%1: the %2 %3 has more decimals than it keeps; type at most %4.")
                              .arg(where, field.what, quoted)
                              .arg(decimals == 1 ? QStringLiteral("1 decimal") : QStringLiteral("%1 decimals").arg(decimals));
        return r;
    }
    r.value = *value;
    r.shown = plainNumber(*value);
    return r;
}

QString typedNumberRefusal(const QString& typed, text::NumericColumn column, int row, const QString& what)
{
    return readNumber(typed, {column, column.scale, what}, rowPlace(row)).refusal;
}

QString computedAmountRefusal(double amount, int row)
{
    if (text::kMoneyColumn.fits(amount))
        return QString();
    return tooLarge(rowPlace(row), QStringLiteral("amount"), formatNumber(amount, QStringLiteral("#,##0.00")), text::kMoneyColumn,
                    text::kMoneyColumn.scale);
}

QString amountWithoutQuantityRefusal(double amount, double quantity, int row)
{
    if (quantity > 0 || roundedMoney(amount) == 0)
        return QString();
    return QStringLiteral("%1: the amount %2 needs a quantity above 0; type the line's quantity first.")
        .arg(rowPlace(row), formatNumber(amount, QStringLiteral("#,##0.00")));
}

QString rowNumberText(int number)
{
    return number < 0 ? QString::number(number) : QLatin1Char(' ') + QString::number(number);
}

} // namespace text
