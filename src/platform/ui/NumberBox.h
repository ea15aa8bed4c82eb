#pragma once
#include "platform/text/NumberText.h"
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace ui {

class FlexGrid;
class MessageBox;

// Gives a box that takes a number the size rule of the grids' number cells: the number is read
// by the one number reader (text::readNumber) for `field` (its column numeric(p, s), the
// decimals it keeps, what it is called). Typing that would give a number the column cannot hold
// or keep (too many digits before the point, more decimals than it keeps) stops; text pasted or
// dropped that would do so is refused whole with the reader's message, naming the box
// (`fieldName`), and the box keeps what it held. What else the box takes is left to the box's own
// validator, set before this call and asked first. A value the program sets is shown whole.
void limitNumber(QLineEdit* box, const text::NumberField& field, MessageBox& messages, const QString& fieldName);

// What a box takes as a number: the field, and the words that name where it is ("Row 3", the
// box's caption).
struct NumberEntry {
    text::NumberField field;
    QString where;
};
// The number a box takes where it is now (a grid's box: the cell under it); none where it takes
// no number.
using NumberEntryOf = std::function<std::optional<NumberEntry>()>;
// Text pasted or dropped into a box that takes a number is read whole by the one number reader
// (text::readNumber) with the field `number` gives: a text it refuses (not one number, below
// zero, too large, too many decimals) is refused whole with the reader's message, and the box
// keeps what it held; a number it takes is shown as it is stored ("00012" as 12). Typed text
// is read when the entry is taken. After the box's key rule (keepKeyRule).
void readGivenNumber(QLineEdit* box, NumberEntryOf number, MessageBox& messages);

// A number the program puts into a number cell of a grid (a package's line, a quantity or price
// it looks up) passes the one number reader as a typed one does: taken, the cell shows the
// number as it is stored; refused (not one number, too large for its column, more decimals than
// it keeps), the reader's message names the row and the cell is left empty for the user to
// type. Answers whether the number was taken.
bool putNumber(FlexGrid& grid, int row, int col, const QString& text, const text::NumberField& field, MessageBox& messages);

// What the program has already put into the number cells of rows `fromRow` on (the lines a
// package loaded), each through putNumber with the field `fieldOf` gives (none: no number
// cell). Rows without a department (column 1) are left alone. Answers whether all were taken.
using NumberFieldOf = std::function<std::optional<text::NumberField>(int row, int col)>;
bool takePutNumbers(FlexGrid& grid, int fromRow, const QList<int>& columns, const NumberFieldOf& fieldOf, MessageBox& messages);

} // namespace ui
