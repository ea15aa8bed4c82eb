#include "platform/text/Numbers.h"
#include <cmath>

namespace text {

double leadingValue(const QString& text)
{
    QString s;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;
    qsizetype i = 0;
    QString number;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        number += s[i++];
    bool digits = false, point = false;
    const auto isDigit = [&](qsizetype at) { return at < s.size() && s[at].isDigit() && s[at].unicode() < 128; };
    for (; i < s.size(); ++i) {
        if (isDigit(i)) {
            number += s[i];
            digits = true;
        } else if (s[i] == QLatin1Char('.') && !point) {
            number += s[i];
            point = true;
        } else if (s[i] == QLatin1Char(',') && digits && !point && isDigit(i + 1) && isDigit(i + 2) && isDigit(i + 3)
                   && !isDigit(i + 4)) {
            continue;   // a thousands comma: three digits follow it
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    return number.toDouble();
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
