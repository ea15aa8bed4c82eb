#include "platform/text/Numbers.h"
#include <cmath>

namespace text {

namespace {

// Reads the leading number of a text, the blanks around it skipped: the number's own text (sign,
// digits and point, without the thousands commas) and whether it takes up the whole text. A blank
// inside the number ends it, as any other character does: "2 3" is 2 followed by more text, never
// 23, and "1, 500" is 1 followed by more text.
struct Scan {
    QString number;
    bool digits = false;
    bool whole = false;
};

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

Scan scan(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    const QString s = text.mid(from, to - from);
    Scan out;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        out.number += s[i++];
    bool point = false;
    const auto isDigit = [&](qsizetype at) { return at < s.size() && s[at].isDigit() && s[at].unicode() < 128; };
    for (; i < s.size(); ++i) {
        if (isDigit(i)) {
            out.number += s[i];
            out.digits = true;
        } else if (s[i] == QLatin1Char('.') && !point) {
            out.number += s[i];
            point = true;
        } else if (s[i] == QLatin1Char(',') && out.digits && !point && isDigit(i + 1) && isDigit(i + 2) && isDigit(i + 3)
                   && !isDigit(i + 4)) {
            continue;   // a thousands comma: three digits follow it
        } else {
            break;
        }
    }
    out.whole = out.digits && i == s.size();
    return out;
}

} // namespace

double leadingValue(const QString& text)
{
    const Scan s = scan(text);
    return s.digits ? s.number.toDouble() : 0;
}

std::optional<double> wholeValue(const QString& text)
{
    const Scan s = scan(text);
    if (!s.whole)
        return std::nullopt;
    return s.number.toDouble();
}

int decimalsOf(const QString& text)
{
    const Scan s = scan(text);
    const qsizetype point = s.number.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    QString fraction = s.number.mid(point + 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return int(fraction.size());
}

bool looksLikeDateOrFraction(const QString& text)
{
    return text.contains(QLatin1Char('/'));
}

double NumericColumn::limit() const
{
    return std::pow(10.0, precision - scale);
}

bool NumericColumn::fits(double value) const
{
    if (!std::isfinite(value))
        return false;
    const double factor = std::pow(10.0, scale);
    // Rounded as the server rounds to the column's decimals, half away from zero.
    const double rounded = std::round(std::fabs(value) * factor) / factor;
    return rounded < limit();
}

} // namespace text
