#include "packages/rules/UnitPrice.h"
#include "platform/text/NumberText.h"

namespace packages {

QString QuotientText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString StoredUnitPrice(double amount, double quantity)
{
    return QuotientText(amount / (quantity == 0 ? 1 : quantity));
}

QString UnitPriceText(const QString& amount, const QString& quantity)
{
    return StoredUnitPrice(text::leadingValue(amount), text::leadingValue(quantity));
}

} // namespace packages
