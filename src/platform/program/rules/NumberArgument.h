#pragma once
#include "platform/text/NumberText.h"
#include <QList>
#include <QString>

namespace program {

// A number the windows hold as text (a grid's cell, a box), as a number parameter of the
// hospital's procedures takes it: an empty text is 0; a text that is one plain number (blanks
// around it allowed, as the number reader shows it) goes as that number. Any other text ("3 5 0",
// "1,500.00", "ten%") is refused as the server refuses text it cannot convert to a number
// (db::DbError, error 8114), before anything is sent: text never reaches a number parameter.
double numberArgument(const QString& text);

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

// The fields of a line's numbers: its quantity (two decimals) and its money (price, amount,
// package amount), none of them below zero.
text::NumberField quantityField();
text::NumberField moneyField(const QString& what);

} // namespace program
