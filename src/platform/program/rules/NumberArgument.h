#pragma once
#include "platform/text/NumberText.h"
#include <QList>
#include <QString>

namespace program {

// A number a save or a print binds, from the text a window holds (a grid's cell, a box), read by
// the one number reader (text::readNumber) with the field's sign, size and scale, as an entered
// cell is read: an empty text is 0. A text the reader refuses ("2 3", "2+3", "ten%", more
// decimals than the field keeps) is refused in the reader's words, which begin with `where`, as
// the server refuses text it cannot convert to a number (db::DbError, error 8114), before
// anything is sent: text never reaches a number parameter.
double numberArgument(const QString& text, const text::NumberField& field, const QString& where);

// The number cells of one grid row that a save binds, read as a typed and entered cell is read:
// whole, by the one number reader (text::readNumber), with the field's sign, size and scale. An
// empty cell is 0.
struct RowNumbers {
    int row = 0;   // the grid row, from 1
    QList<double> values;
    QString refusal;   // the reader's words, naming the row; empty when every cell reads
    int refusedCell = -1;   // which of the cells was refused
    bool read() const { return refusal.isEmpty(); }
};
struct RowCell {
    QString text;
    text::NumberField field;
};
RowNumbers readRowNumbers(int row, const QList<RowCell>& cells);
// The same reading for a save that binds the numbers: a cell that does not read is refused in
// the reader's words (db::DbError, error 8114), before the save writes anything.
QList<double> rowNumberArguments(int row, const QList<RowCell>& cells);

// The fields of a line's numbers: its quantity (two decimals), its unit price (the four decimals
// of the price columns) and its money (amount, package amount), none of them below zero.
text::NumberField quantityField();
text::NumberField priceField(const QString& what = QStringLiteral("unit price"));
text::NumberField moneyField(const QString& what);
// The same field for a number that may be below zero (a posted line that was cancelled).
text::NumberField signedField(text::NumberField field);

} // namespace program
