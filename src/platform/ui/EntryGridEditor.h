#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include "platform/text/NumberText.h"
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

class FlexGrid;
class MessageBox;

// What differs between the windows that type their rows into a grid through one floating box
// (Post Charges, the supply and pharmacy requests, the exam request).
struct EntryGridSettings {
    QString formatString;
    int cols = 12;
    // Sets the column widths (twips) once the format string has given each its header's width.
    std::function<void(FlexGrid&)> setWidths;
    QVector<int> maxLen;              // the MaxLen table; 0 (or a column past its end) is no limit
    QVector<int> numericCols;         // columns that keep only Backspace and the characters 46-57
    QSet<int> wholeNumberCols;        // numeric columns that also refuse the decimal point
    // The columns that take a number, and how (column size, decimals, name). Enter on one of
    // them first reads the box through the one number reader: a text it refuses is told,
    // naming the row, and the key's handling ends; a number it takes is put back in the box as
    // the number is stored, for the window's own Enter logic to write. Such a cell drops no
    // typed key (the two tables above give way): a dropped key would join two numbers into
    // another ("2.5" into 25). A paste or a drop there is read whole at once.
    QHash<int, text::NumberField> numberFields;
    // Number columns whose length (maxLen) holds for a number the program enters in the user's
    // place (a dosage's frequency as the quantity) as it holds for a typed one: a longer one is
    // refused, naming the row, and the cell left empty. A price or an amount the program reads or
    // computes is shown whole.
    QSet<int> programKeepsLength;
    bool skipCols = false;            // the SkipCol table is kept (Post Charges)
    int skipColCount = 9;             // SkipCol covers columns 0 .. skipColCount - 1
    int leaveAddsRowBelow = 8;        // leaving a cell adds a row while its column is below this
    bool numberFirstRow = true;       // row 1 gets its number when the grid is laid out
    int firstRowClearTo = 6;          // deleting row 1 empties columns 1 .. this
    QHash<int, QString> hints;        // the hint line per column

    // The request windows drive the same editor a little differently (see Style).
    enum class Style {
        PostCharges,
        // The supply and pharmacy requests: the hint follows the column on every change of the
        // box and every key; every handled key (Left and Right too) reloads the box from its cell;
        // Enter in wrapColumn wraps to the next row's first column.
        Request,
        // The exam request: every handled key first writes the box into its cell; PutTextBox
        // empties the hint line before it shows a column's hint.
        ExamRequest,
    };
    Style style = Style::PostCharges;
    int endBoundFromLast = 1;         // End looks no further right than column Cols - this
    int wrapColumn = 7;               // request styles: Enter here goes to column 1 of the next row
    bool plainRowNumbers = false;     // row numbers without the leading blank
    bool renumberAfterDelete = false; // F3 on a later row writes 1, 2, 3... into column 0
    bool windowIgnoresEnterEsc = false; // the window's own Enter presses no button, its Esc does nothing
    enum class BoxText { Always, WhenPlaced, Never };
    BoxText putTextBoxLoads = BoxText::Always;   // what PutTextBox puts into the box
};

// The floating-box grid editor: a borderless box over the grid's current cell, per-column tables
// for the box's length, digit-only columns and columns the box passes over, Enter to commit and
// move on, Home/End/Up/Down between cells, a numbered row added when the last row is complete,
// and row deletion. The window gives the per-column Enter logic and its checks as hooks.
class EntryGridEditor : public QObject {
    Q_OBJECT
public:
    // `messages` shows the refusal of a paste longer than the current column holds.
    EntryGridEditor(FlexGrid* grid, QLineEdit* box, QLabel* hint, MessageBox& messages, EntryGridSettings settings,
                    QObject* parent = nullptr);

    // What the per-column Enter logic asks for next.
    enum class Next {
        Stop,        // the key handling ends: no completion, no cell entry
        Complete,    // the completion step follows
        EnterCell,   // only the cell entry follows (the grand total is the hook's)
        // The window refused what was typed and has told the user so: the key handling ends, and
        // the line, its amounts and the grand total show again what they showed as the entry
        // began, the box over its cell with the cell's text selected (refuseEntry).
        Refuse,
    };
    struct EnterOutcome {
        Next next = Next::Complete;
        int handledColumn = -1;   // the column the completion step treats as handled (-1: the current one)
    };

    // The open entry, one state for every way an entry begins and ends: the cell the box is over,
    // what the line showed just before typing began there (every cell of the line, the amounts
    // among them, and the grand total as shown), and the text the box was given there. It is laid
    // whenever the box is laid over a cell or given a cell's text (PutTextBox, the cell entry, a
    // refusal), and emptied when the box leaves its cell; the leave rule, the refusal and the
    // windows read it.
    struct Entry {
        int row = 0;               // the cell the box is over; row 0: over none
        int col = 0;
        QStringList line;          // the line's cells (column 0 on) as the entry began
        QVariant lineData;         // what the line kept beside its cells then (FlexGrid::RowData)
        QString total;             // the grand total as it showed then (totalBox), or as Enter began
        QString given;             // the text the box was given over the cell
        bool typed = false;        // the box shows another text than it was given
        bool refused = false;      // refused: the box's text shows selected when the box has the focus again
        bool leaving = false;      // the entry is being taken because the box leaves its cell
        bool entering = false;     // Enter's logic is running over the entry
        QString cellText() const { return line.value(col); }
    };
    const Entry& entry() const { return m_entry; }
    // Where the window shows its grand total, if it does: a refusal shows it again as it was.
    QLineEdit* totalBox = nullptr;
    // The window's Close and Exit buttons: a click there closes, whatever is typed in the box and
    // not entered (it is neither looked up nor refused first).
    QList<QPointer<QWidget>> closeButtons;

    // Hooks.
    std::function<EnterOutcome(int col)> onEnter;           // the per-column Enter logic
    std::function<bool(int row)> completeRow;               // the window's CompleteRow
    std::function<bool(const QString& department)> isStockDepartment;  // Check_LocationID
    std::function<void()> grandTotal;                       // ComputeGrandTotal
    std::function<void()> onClick;                          // a click on the grid or the box
    std::function<int(int key)> allUppers;                  // the key filter's AllUppers
    // Request styles: the exempt columns apply only while this answers true (the pharmacy's
    // row coded "00" is edited in every column).
    std::function<bool()> exemptionsApply;
    // Request styles: runs first on every key that goes down in the box.
    std::function<void()> beforeKey;
    // The number field of a row's cell when the row's kind changes it (a discount row's
    // quantity column takes its amount); unset or nothing: the settings' field.
    std::function<std::optional<text::NumberField>(int row, int col)> numberFieldOf;
    // Exam request: the box's text was written into the current cell by a handled key.
    std::function<void(const QString& text)> committed;

    // The tables and the counter.
    std::array<int, 8> ExemptCols{};       // never reset by Layout
    QVector<bool> SkipCol;
    QVector<int> MaxLen;
    QVector<bool> NumericCol;
    int RowCounter = 1;
    QString LastDepartment;                // the department last committed in column 1

    FlexGrid* grid() const { return m_grid; }
    QLineEdit* box() const { return m_box; }
    const EntryGridSettings& settings() const { return m_settings; }

    // The opening layout: cleared, format string, columns, 2 rows, row 1 numbered, widths,
    // RowCounter 1; MaxLen and NumericCol from the settings.
    void Layout();
    // SkipCol re-created all false, then the given columns set.
    void SetSkipCols(std::initializer_list<int> cols);

    void PutTextBox(int col, int row);
    // The box takes typing up to the length of column `col` (the window's opening column).
    void LimitBoxTo(int col);
    void PutTextBox1(int col, int row);
    // Places the box on column 1 with the last department committed; `col` becomes 1.
    void PutTextBoxReturn(int& col, int row);
    bool ExcemptCol(int col) const;
    bool ExcemptCol1(int col) const;
    bool CompleteRow(int row);
    void AddRow(int row);
    void AddRow1(int row);
    // F3 and the Clear button: row 1 is emptied, another row removed; the grid's last row, the
    // entry row, is emptied, never removed; the grand total (grandTotal) follows, and the box
    // and the current cell go to the entry row's column 1.
    void DeleteRow(int row);
    // A key the window received, from one of its controls (`fromControl`) or its own: F3
    // deletes the current row; with windowIgnoresEnterEsc the window's own Enter and Esc are
    // taken and do nothing. True when the key was taken.
    bool windowKey(const QKeyEvent& key, bool fromControl);
    // Hands `window`'s keys to windowKey: those its present controls receive, before they handle
    // them, and those that come up to the window itself. Called once, when the controls are built.
    void forwardWindowKeys(QWidget* window);
    bool QualifiedRow(int row) const;
    // The Delete button: a row without entries is refused; on Yes to the question the only row
    // and the entry row (the grid's last) are emptied, and a row among others removed (and taken
    // off RowCounter with `uncountRemoved`). With `renumber` the rows are numbered 1, 2, 3...
    // again, whatever the answer.
    void DeleteRowAsked(bool renumber, bool uncountRemoved = false);

    // The grid's EnterCell and LeaveCell.
    void EnterCell();
    void LeaveCell(int row, int col);
    // The completion step after a column's Enter, and the wrap to the next row's column 1.
    void CompletionStep(int handledColumn);
    void Wrap();
    // The request windows' step after Enter in column `col`: a row added when the row is
    // complete, then the next column that is not exempt, or the wrap from wrapColumn.
    void RequestCompletion(int col);
    // The keyboard focus back in the box over the current cell (a picker or a command left
    // without changing the lines): a box shown there takes it, a hidden one is laid there first
    // (where the box does not lie over that cell, over the first cell of its row that it does).
    void FocusBox();
    // Makes a cell current as the request windows do it: the cell is left and entered.
    void moveTo(int row, int col);

    // The current cell, moved by code (no cell leave or entry runs).
    void setRow(int row);
    void setCol(int col);

    // The box's text read as the number for the current cell (numberFields): true when it was
    // taken (the box then shows the number as stored) or the cell takes no number; a refusal
    // is told, naming the row, and the entry is refused (refuseEntry).
    bool TakeBoxNumber();
    // What was typed is refused (and has been told): the line shows again every cell it showed as
    // the entry began, the grand total what it showed then, and the box, over the entry's cell,
    // the cell's text, selected, so that the next key typed replaces it. The same for every way
    // a refusal comes (Enter, leaving the cell, a command that reads the grid).
    void refuseEntry();
    // The number field of a cell (numberFieldOf first, then the settings); none for a cell that
    // takes no number.
    std::optional<text::NumberField> numberFieldAt(int row, int col) const;
    // A number the program puts into a cell: through the number reader (ui::putNumber) where
    // the cell takes a number, held to the cell's length where the settings say so
    // (programKeepsLength), as given elsewhere. Answers whether it was taken.
    bool PutNumber(int row, int col, const QString& text);
    // The numbers the program has already put into the given columns of rows `fromRow` on (a
    // package's lines) through the same reader.
    bool TakePutNumbers(int fromRow, const QList<int>& columns);
    // The same reading of a number the program means for a cell of the line under the box (a
    // look-up's price, a dosage's quantity), written nowhere: the text the cell is to show (as
    // given, for a cell that takes no number), or nothing when it was refused (told, naming the
    // row), for the window to refuse the entry.
    std::optional<QString> NumberForCell(int row, int col, const QString& text);

    // The cells the window's Enter logic gives the line under the box (what a look-up found, a
    // quantity with its amount): the editor writes them, every other cell of the line stays as
    // it shows. A window's Enter logic never writes a cell of that line itself: it hands the
    // editor what it found here, or refuses (Next::Refuse), and the line shows again what it
    // showed.
    using LineCells = QList<std::pair<int, QString>>;
    void SetLine(const LineCells& cells);

    // The open entry: what is typed in the box since the editor laid it over its cell (or gave
    // it the cell's text), not yet entered. Every command that reads the grid (a save, a print,
    // a total) calls TakeOpenEntry first: what was typed is entered as Enter enters it (a number
    // through the cell's number reader, a code through the window's look-up), with the same
    // words for the same text. Refused (by the reader or the window, in their words; a text the
    // window's Enter neither took nor refused, naming the row and the column), the line shows
    // what it showed as the entry began and the box stays over its cell with what was typed.
    // Entered, but a line shows less than the user saw (begun anew or emptied by what was entered:
    // linesEmptied), or a command's entry changed another line (otherLinesChanged), it is held as
    // holdCommand holds it: the lines show as the entry left them. True when nothing typed is left
    // unentered and nothing was held: the command may read the grid.
    bool hasOpenEntry() const;
    bool TakeOpenEntry();
signals:
    // A command (a save, a print, a total) took the open entry, or found none, and reads the grid
    // as it shows now.
    void gridRead();

public:
    // The box leaves its cell otherwise than by Enter, in any way: a click on another cell, a key
    // that moves the cell (Home, End, Up, Down; in the request styles Left and Right too, also
    // where they move nowhere), or the focus taken elsewhere (Tab, Shift+Tab, a click on another
    // control). What was typed there and not entered, a number or a text (a code, a department),
    // is entered as Enter enters it (the window's Enter logic and look-ups, the total), and the
    // cursor is then on the cell again, for the move to go on from there; the focus stays where
    // the user sent it. Refused, it is told once, the line shows what it showed as the entry
    // began, and the box shows the cell's text, selected, over the cell, with the focus: the move
    // does not happen (false), and a click that took the focus goes no further.
    bool EnterBeforeLeaving();
    // Called by the window's Enter logic when what it entered shows the user something to check
    // before anything goes on (a package's lines loaded): entered by a command (TakeOpenEntry)
    // or by the box leaving its cell (EnterBeforeLeaving), the command, the move or the click
    // goes no further. Enter itself is unchanged.
    void holdCommand();

    // Keys as the box receives them; true when the key was consumed.
    bool KeyDown(int key);
    // The key filter: answers the character to type, or 0 to discard it.
    int KeyPress(int keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takeOpenEntryNow();
    void placeBox(const QRect& cell, int dx, int dy, int shrinkW, bool setHeight);
    // The box over the cell (row, col), as placeBox lays it; kept, so that the box follows the
    // cell when the grid scrolls (followScroll).
    void placeBoxOver(int row, int col, int dx, int dy, int shrinkW, bool setHeight);
    void followScroll();
    struct Placed {
        int row = 0, col = 0, dx = 0, dy = 0, shrinkW = 0;
        bool setHeight = false;
    };
    Placed m_placed;
    void setHint(int col, bool returnHint = false);
    bool skipped(int col) const;
    // The box shows over no cell of column `col` on the current row (the request styles' exempt
    // columns, Post Charges' skipped ones).
    bool closedToBox(int col) const;
    // The first step after Enter: a row added when the current row is complete; answers that row.
    int addRowIfComplete();
    // The first column after `col` (up to `last`) the box lies over (neither exempt nor skipped), or -1.
    int nextOpenColumn(int col, int last = std::numeric_limits<int>::max()) const;
    // The nearest column before `col`, from column 1, the box lies over, or -1.
    int previousOpenColumn(int col) const;
    // Enter in column `col`: the window's logic, then the completion step it asks for; false
    // when the window's logic ends the key.
    bool enterColumn(int col);
    // Home, End, Up and Down: the cell each moves to; false for another key.
    bool moveKey(int key);
    // Up and Down: the cell of column `col` on `row`, or the nearest one there the box lies over
    // when it lay over `col` and that row closes it.
    void moveToRow(int row, int col);
    bool requestStyle() const { return m_settings.style != EntryGridSettings::Style::PostCharges; }
    bool requestKeyDown(int key);
    void requestDeleteRow(int row);
    // The grid always ends with its entry row, where the next line is typed (and which the
    // windows' checks take for the row being typed): a delete empties it rather than removing it.
    bool isEntryRow(int row) const;
    void emptyRow(int row);
    QString numberText(int number) const;
    int maxLengthOf(int col) const;
    // The characters the user may type or paste into a number cell of the column (its MaxLen);
    // 0 for no limit.
    int typedLength(int col) const;
    void limitBox(int col);
    // The box now holds what the editor gave it over cell (row, col): the entry is laid there,
    // nothing typed is open.
    void layEntry(int row, int col);
    // The line and the grand total as they show now, kept as what the entry restores.
    void keepLine();
    // The box left its cell: no entry is open.
    void clearEntry();
    // Enter in the box, as the key runs it, over the entry's cell; answers how the window's
    // Enter logic ended it (Refuse also for a number the reader refused).
    Next pressEnter();
    // Says that the text typed over the entry's cell was neither entered nor refused.
    void tellNotEntered(int row, int col);
    // The user lays the box over the current cell: a click on the cell already current (the view
    // makes no cell current anew, so no cell entry runs), or Enter on the grid itself. Nothing is
    // entered by it: the box shows the cell's text with the focus. A box open over another cell
    // leaves it first as a click leaves it (what was typed there entered, or refused and the box
    // kept there); a box already over the cell only takes the focus back.
    void layBoxOverCurrentCell();

    FlexGrid* m_grid;
    QLineEdit* m_box;
    // The grid and the box while they are there: a window closing destroys them one after the
    // other, and what the editor watches of them then is never reached through these again.
    QPointer<QObject> m_gridAlive, m_boxAlive;
    QLabel* m_hint;
    MessageBox& m_messages;
    EntryGridSettings m_settings;
    int m_codeMoves = 0;
    Entry m_entry;
    Next m_lastEnter = Next::Complete;   // how the last Enter in the box ended
    bool m_held = false;                 // the last Enter's logic held what follows (holdCommand)
    bool m_leftForCommand = false;       // the box is being left for a button (leftForCommand)
};

} // namespace ui
