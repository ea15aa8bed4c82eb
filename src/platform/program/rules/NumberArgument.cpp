/*
 * Turns window text into numbers for binding, refusing with a conversion DbError whatever
 * text::readNumber does not take. The field helpers build the reader's NumberFields from the
 * column descriptions.
 */
#include "platform/program/rules/NumberArgument.h"
#include "platform/db/DbError.h"
#include "platform/text/NumberText.h"

namespace program {

double numberArgument(const QString& text, const text::NumberField& field, const QString& where)
{
    const text::NumberReading reading = text::readNumber(text, field, where);
    if (!reading.taken())
        throw db::DbError(db::errors::ConversionFailed, reading.refusal);
    return reading.value;
}

RowNumbers readRowNumbers(int row, const QList<RowCell>& cells)
{
    RowNumbers out;
    out.row = row;
    for (int i = 0; i < cells.size(); ++i) {
        const text::NumberReading reading = text::readNumber(cells[i].text, cells[i].field, text::rowPlace(row));
        // Stops at the first refused cell and empties the values, so a partial list never escapes;
        // for example, cells "2", "x", "3" give refusedCell 1 and no values.
        if (!reading.taken()) {
            out.refusal = reading.refusal;
            out.refusedCell = i;
            out.values.clear();
            return out;
        }
        out.values << reading.value;
    }
    return out;
}

QList<double> rowNumberArguments(int row, const QList<RowCell>& cells)
{
    const RowNumbers numbers = readRowNumbers(row, cells);
    if (!numbers.read())
        throw db::DbError(db::errors::ConversionFailed, numbers.refusal);
    return numbers.values;
}

text::NumberField quantityField()
{
    // Quantity uses its column's own scale and a fixed label.
    return {text::kQuantityColumn, text::kQuantityColumn.scale, QStringLiteral("quantity")};
}

text::NumberField priceField(const QString& what)
{
    return {text::kPriceColumn, text::kPriceColumn.scale, what};
}

text::NumberField moneyField(const QString& what)
{
    return {text::kMoneyColumn, text::kMoneyColumn.scale, what};
}

text::NumberField signedField(text::NumberField field)
{
    // The field is taken by value, so the caller's field is unchanged.
    field.negative = true;
    return field;
}

} // namespace program
