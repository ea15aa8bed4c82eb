/*
 * Turns a package line's amount and quantity into unit-price text; a zero quantity divides by 1.
 */
#include "packages/rules/UnitPrice.h"
#include "platform/text/NumberText.h"

namespace packages {

QString QuotientText(double value)
{
    // The format is "0." followed by one '#' per decimal of the price scale, so trailing zeros are
    // dropped.
    return text::formatNumber(value, QStringLiteral("0.") + QString(text::kPriceColumn.scale, QLatin1Char('#')));
}

QString StoredUnitPrice(double amount, double quantity)
{
    // Amount 10 with quantity 0 gives "10".
    return QuotientText(amount / (quantity == 0 ? 1 : quantity));
}

QString UnitPriceText(const QString& amount, const QString& quantity)
{
    return StoredUnitPrice(text::leadingValue(amount), text::leadingValue(quantity));
}

QString PackageValueText(const QString& amount, const QString& quantity)
{
    const double divisor = text::leadingValue(quantity);
    return text::plainNumber(text::roundedMoney(text::leadingValue(amount) / (divisor == 0 ? 1 : divisor)));
}

} // namespace packages
