#pragma once
#include "platform/text/NumberText.h"
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace ui {

class FlexGrid;
class MessageBox;

// What a box takes as a number: the field, the words that name where it is ("Row 3", the box's
// caption), and how many characters the user may type or paste there (a grid cell's length; 0:
// no limit but the number's own size).
struct NumberEntry {
    text::NumberField field;
    QString where;
    int length = 0;
};
// The reading of what the user typed or pasted into a number box or cell: a number longer than
// the entry's length is refused ("Row 3: the quantity 123456 is too long; type at most 5
// characters."), so that typing never stops short and turns one number into another; anything
// else is read by the one number reader (text::readNumber) with the entry's field, which tells a
// text that is no number, however long, that it is not one.
text::NumberReading readEntry(const QString& typed, const NumberEntry& entry);
// The number a box takes where it is now (a grid's box: the cell under it); none where it takes
// no number.
using NumberEntryOf = std::function<std::optional<NumberEntry>()>;

// A box that holds a number (a rate, an age, a pulse): every key typed reaches it, and what is
// pasted or dropped goes in as it is, so that no key dropped or length stop turns one number into
// another ("2.5" never becomes 25, "123" never 12). The box's own key rule and length give way to
// the number's. Its text is read whole by the one number reader (text::readNumber) with the
// entry's field when the entry ends (the focus moves on to another control of the program) and
// when the window saves (numbersTaken): a number taken is shown as it is stored; a text refused
// is told in the reader's words, which name the box (`entry.where`), and the box keeps it, with
// the focus, for the user to mend. Typed and pasted text end alike. A value the program sets is
// its own: shown and saved whole.
void numberBox(QLineEdit* box, const NumberEntry& entry, MessageBox& messages);
// The end of a number box's entry: answers whether what the user put there was taken (a text the
// program set is); a refusal is told and the box keeps the focus.
bool takeNumber(QLineEdit* box);
// Every number box of the window (numberBox), in the order they were made, as a save begins:
// false at the first one refused (told, the focus in it).
bool numbersTaken(const QWidget* window);
// The number a box takes where it is now (a number box, or a grid's box over a number cell);
// none where it takes no number.
std::optional<NumberEntry> numberEntryOf(const QLineEdit* box);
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
// type. A `length` above 0 holds the number as the cell shows it to that many characters, as a
// typed one is held (readEntry), for a number the program enters in the user's place. Answers
// whether the number was taken.
bool putNumber(FlexGrid& grid, int row, int col, const QString& text, const text::NumberField& field, MessageBox& messages,
               int length = 0);
// The same reading without a cell: the number as its cell is to show it, or nothing when it was
// refused (told, naming the row). Nothing is written.
std::optional<QString> readPutNumber(int row, const QString& text, const text::NumberField& field, MessageBox& messages,
                                     int length = 0);

// What the program has already put into the number cells of rows `fromRow` on (the lines a
// package loaded), each through putNumber with the field `fieldOf` gives (none: no number
// cell). Rows without a department (column 1) are left alone. Answers whether all were taken.
using NumberFieldOf = std::function<std::optional<text::NumberField>(int row, int col)>;
bool takePutNumbers(FlexGrid& grid, int fromRow, const QList<int>& columns, const NumberFieldOf& fieldOf, MessageBox& messages);

// The open entry of a grid's floating box: what the user typed in the box since it came over its
// cell, and has not entered. Both grid editors take it this way before a command reads the grid
// (a save, a print, a total), so that what the grid shows is what the command reads:
// - a number cell emptied (blanks at most) is refused naming the row and the column: no number
//   the user gave, it is never read as 0;
// - a number (a cell that takes one: `field`) is read whole by the one number reader; taken, it
//   is entered as the Enter key enters it (`pressEnter`: the window's own Enter, so the row's
//   amount follows it), and the cell then holds that number unless the window refused it (the
//   editor also sees that nothing typed is left open over the cell); refused, the reader's
//   message names the row;
// - any other text (a code, which only its look-up makes an item; a remark) is not entered for
//   the user: the refusal names the row and the column and says to press Enter.
// Answers whether the entry was taken; when it was not, what was refused has been said (by the
// reader, the refusal above, or the window's own Enter) and the command reads nothing.
struct OpenEntry {
    int row = 0;
    int col = 0;
    QString typed;
    std::optional<text::NumberField> field;
};
bool takeOpenEntry(const FlexGrid& grid, const OpenEntry& entry, MessageBox& messages, const std::function<void()>& pressEnter);

// The lines of a grid as the user sees them while an entry is open: the cells of every row below
// the header, in the columns that show, the text typed over the entry's cell standing in it.
struct ShownLines {
    int row = 0, col = 0;        // the entry's cell
    QList<QStringList> cells;    // [row - 1][column]; a column that does not show is left empty
};
ShownLines shownLines(const FlexGrid& grid, int row, int col, const QString& typed);
// Whether entering what was typed emptied what a line showed: a cell that showed a text shows none
// now (the line begun anew, or emptied; a row gone), the entry's own cell apart (what the entry
// leaves there is the entry's to say). A cell that shows another text (an amount that
// follows the quantity entered, the item a code typed there finds) or is filled where it showed
// nothing (a look-up completing the line typed) is the entry's own doing. A command or a move that
// took such an entry goes no further: the user sees the line as the entry left it first.
bool linesEmptied(const FlexGrid& grid, const ShownLines& shown);
// Whether entering what was typed changed another line than the entry's: a cell of another row
// shows another text than it showed, not merely the same number written anew (the lines priced
// again by a mark-up the entry set off, a line the user left unpriced priced by it); a row that
// showed nothing begun by the program is not. A command
// that took such an entry goes no further: what it would store or print is what the user has
// not seen yet.
bool otherLinesChanged(const FlexGrid& grid, const ShownLines& shown);

} // namespace ui
