#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include "platform/text/NumberText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumberBox.h"
#include <functional>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace ui {

// The second grid-entry design: one entry box floats over the current cell of a grid. Columns
// carry three per-column tables (SKIP: the box never opens there; LOOKUP: Enter runs the code
// look-up; KEYS: the key filter), the cursor moves to the next open cell after each commit,
// rows are added at the end, and a hand-entered grid stops at its eighth row. The windows that
// use it differ only in the settings below.
struct FloatingBoxSettings {
    enum Keys { NoFilter = 0, UpperCase = 1, DigitsOnly = 2, Price = 3 };
    int columns = 14;                 // column 0 is the grid's fixed column
    int rowsAtLoad = 1;               // empty data rows the grid starts with
    QList<int> skipAtLoad;            // columns on which the box never opens at load
    QList<int> lookupColumns{2};
    QList<int> upperCaseColumns{1, 2};
    QList<int> digitColumns{5};
    QList<int> priceColumns{4};
    QString digitKeys = QStringLiteral("1234567890");   // what KEYS 2 accepts
    int digitFilterFrom = 32;         // KEYS 2 filters key codes from this one up (control keys pass)
    bool selectOnShow = true;         // ShowEntryBox selects the cell's text in the box
    bool boxTextIntoCellWhileTyping = false;
    bool leaveCellHidesBox = false;
    int rowLimit = 8;                 // hand entry stops when the last row is this row

    // How the grid grows past its last row. RowLimit: a row is added at each wrap, except that
    // a grid whose last row is `rowLimit` stops there. Armed: the first wrap past the last row
    // only arms the growth (nothing moves); every later wrap adds a row, without limit.
    enum class Growth { RowLimit, Armed };
    Growth growth = Growth::RowLimit;
    // A move from this column always goes on to the next row (0: none).
    int lastEntryColumn = 0;
    bool dropApostrophe = true;       // the apostrophe never reaches a cell
    // A cell the user makes current (a click, not the editor's own moves) that is empty sends
    // the cursor to column 1 of its row; so do the columns listed in clickToFirstColumn, which
    // also hide the box.
    bool resetToFirstColumn = false;
    QList<int> clickToFirstColumn;
    // The rule above also holds for Up and Down (the user's row moves), not only for clicks.
    bool resetOnRowMoves = false;
    // A click on a SKIP cell leaves the box's own cell current, so that typing lands only in
    // the cell the box lies over.
    bool keepBoxCellOnSkipClick = false;
    // Column 0 of every row gets its number ("1", "2", ...) after a row is deleted.
    bool numberRowsOnDelete = true;
    bool clearCellsAtInit = true;     // InitEntryGrid empties every cell first
    QStringList headers;              // row 0, from column 0 on
    QList<int> widths;                // twips, from column 0 on; a column past the list keeps its width
    int amountColumn = 6;             // the column ComputeGrandTotal adds up
    int priceColumn = 4;
    int quantityColumn = 5;
    int quantityDecimals = 2;         // the decimals a typed quantity may carry
    bool quantityAboveZero = false;   // the window refuses a quantity of 0 too (its least is above 0)
    // The window's Enter refuses an emptied quantity in its own words: the quantity emptied and
    // left any other way (Tab, a click, an arrow, a save) goes to that Enter, to be told alike.
    bool enterRefusesEmptyQuantity = false;
};

// The per-column tables and the cursor of one grid, without the widgets.
class FloatingBoxRules {
public:
    explicit FloatingBoxRules(const FloatingBoxSettings& settings);

    const FloatingBoxSettings& settings() const { return m_settings; }
    bool skip(int column) const { return m_skip.value(column); }
    void setSkip(int column, bool value);
    bool lookup(int column) const { return m_settings.lookupColumns.contains(column); }
    int keys(int column) const;
    // Whether the column takes a number (its quantity, price or amount column).
    bool takesNumber(int column) const;

    // A key typed into the box on `column`: the character the box receives, or nothing when
    // it is dropped. The apostrophe never passes; control keys (below 32) pass every filter. A
    // column that takes a number drops no key: what is typed there is shown as typed and read
    // whole by the number reader when the entry is taken, so that a dropped key never joins
    // two numbers into another ("2.5" is not 25).
    std::optional<QChar> filterKey(int column, QChar key) const;

    // Where the cursor goes after a commit on (row, column) of a grid with `rowCount` data
    // rows (rows count from 1).
    struct Move {
        int row = 0;
        int column = 0;
        bool addRow = false;      // an empty row is added at the end first
        bool limitReached = false;   // "Data entry is limited to 8 items only."; nothing moves
        bool armNow = false;         // Growth::Armed: the growth is armed; nothing moves
    };
    Move MoveNextCell(int row, int column, int rowCount) const;
    // The same for either growth: with Growth::Armed and `armed` false, a wrap past the last
    // row answers armNow (the growth is armed, nothing moves).
    Move MoveNextCell(int row, int column, int rowCount, bool armed) const;
    // Every column's SKIP back to its load value.
    void reset();

private:
    FloatingBoxSettings m_settings;
    QList<bool> m_skip;
};

class FlexGrid;
class MessageBox;

// The floating-box editor on its widgets: the grid, the borderless box laid over the grid's
// current cell, and the grand-total box. The core keeps what every grid of the design shares
// (the box's placing, the key filters, the moves, growth and its limit, the row tests, deletion
// and renumbering, totals); the window gives its per-column Enter logic and its arrival rule as
// hooks. The names are the design's: windows call them as their event handlers would.
class FloatingBoxEditor : public QObject {
    Q_OBJECT
public:
    FloatingBoxEditor(FlexGrid* grid, QLineEdit* box, MessageBox& messages, FloatingBoxSettings settings,
                      QObject* parent = nullptr);

    FlexGrid* grid() const { return m_grid; }
    QLineEdit* box() const { return m_box; }
    FloatingBoxRules& rules() { return m_rules; }
    const FloatingBoxSettings& settings() const { return m_rules.settings(); }

    // The SKIP, LOOKUP and KEYS tables.
    bool SKIP(int column) const { return m_rules.skip(column); }
    void setSKIP(int column, bool value) { m_rules.setSkip(column, value); }
    bool LOOKUP(int column) const { return m_rules.lookup(column); }
    int KEYS(int column) const { return m_rules.keys(column); }

    // What the window's Enter logic asks for after its commit.
    enum class After {
        Filter,    // the key filter and the after-key hook follow
        End,       // the key's handling ends here
    };
    // Hooks.
    std::function<After(int column)> onEnter;       // Enter by column; unset: GeneralContinuation
    std::function<void(const QString& text, bool doctorsFee)> onLookup;   // LookupCellCode
    std::function<void(int column)> onBoxFocus;      // SkipAutoColumns: the box got the focus
    std::function<void()> afterKey;                  // every key that was not ended early
    std::function<void(int row, int column)> onLeaveCell;   // the window's own leave-cell step
    std::function<void()> beforeShow;                // first step of ShowEntryBox (a pre-fill)

    QLineEdit* totalBox = nullptr;                   // ComputeGrandTotal writes here
    // A row whose quantity may be 0 although the grid's least quantity is above 0 (a doctor's
    // fee): its refusals name 0 as the least, and a quantity of 0 leaves its amount as it is.
    std::function<bool(int row)> takesZeroQuantity;
    QPointer<QAbstractButton> saveButton;            // focus after the row limit, when enabled
    // The window's Close and Exit buttons: a click there closes, whatever is typed in the box and
    // not entered (it is neither looked up nor refused first).
    QList<QPointer<QWidget>> closeButtons;
    // The growth flag of Growth::Armed (AllowAddRow, GrowArmed). Two grids of one window may
    // share one flag.
    void shareGrowFlag(bool* flag) { m_armed = flag ? flag : &m_ownArmed; }
    bool growArmed() const { return *m_armed; }

    // Columns, widths, headers, rows at load and the tables.
    void InitEntryGrid();

    // The box over the current cell with the cell's text, selected and focused; nothing on a
    // SKIP column.
    void ShowEntryBox();
    void HideEntryBox();
    // The grid's leave-cell step: hides the box where the settings say so, then the hook.
    void LeaveCell();
    // The grid's enter-cell step: ShowEntryBox unless the column is SKIP.
    void EnterCell();
    // The keyboard focus back in the box (the grid given the focus, a pick list or a command
    // left): a box shown over its cell takes it there, its cell current again; else the box is
    // laid over the current cell, or where that cell takes no typing, over the first cell of its
    // row that does.
    void FocusBox();
    // Moves the current cell by program (no click rule; nothing shown).
    void setCell(int row, int column);
    int row() const;
    int column() const;

    // Leave, next cell, enter: the generic move after a commit. At the row limit the entry is
    // not shown again, so the focus stays on the Save button. A window's commit calls it once it
    // has taken what was typed: the editor learns so that the entry was taken.
    void MoveOn();
    // Answers false when nothing moved (the row limit, or the first wrap that arms growth).
    bool MoveNextCell();
    // Up (true) or Down: one row from the cell the box is over (else the current cell), not above
    // row 1 nor below the last; the column stays.
    void MoveEntryRow(bool up);
    // A key typed in the box (its character code); answers the code the box receives, 0 when
    // the key is dropped. Enter (13) commits, Esc (27) leaves the cell. A key is for the cell the
    // box is over: Enter in a visible box enters that cell, also after a click on a closed cell.
    int CommitCell(int keyAscii);
    // After a commit that did not end early: LOOKUP columns run onLookup with the cell's text
    // (doctor's fee when column 1 reads "MD"), any other column MoveOn.
    void GeneralContinuation();
    // The box's text into the cell the box is over (every change, where the settings say so),
    // never into another cell a click made current.
    void CopyEntryToCell();

    // The open entry: what is typed in the box since it was laid over its cell, not yet entered
    // (where the box's text goes into its cell as it is typed, the cell shows it, unentered).
    // Every command that reads the grid (a save, a print, a total) calls TakeOpenEntry first: a
    // number is read by the cell's number reader and entered as Enter enters it (the line's
    // amount follows); a number refused, one the window's Enter does not take, and any other
    // typed text (a code not yet looked up) are refused naming the row (ui::takeOpenEntry), the
    // box staying over its cell with what was typed. A code or a department typed into its cell
    // (the box since hidden) or refused by its look-up (emptied, or left as typed) stays open until
    // a look-up takes it or the cell shows its looked-up text again; a text cell emptied on a line
    // that holds nothing else is no entry. Entered, but a line shows less than the user saw (begun
    // anew or emptied by what was entered: linesEmptied; a package's lines put: HoldMove), or
    // another line changed by it (priced again: otherLinesChanged), the command stops there, the lines shown as the entry left them, as the box leaving its cell
    // stops there. True when nothing typed is left unentered and the lines show what the user saw:
    // the command may read the grid.
    bool hasOpenEntry() const;
    bool TakeOpenEntry();
signals:
    // A command (a save, a print, a total) took the open entry, or found none, and reads the grid
    // as it shows now.
    void gridRead();

public:
    // The box leaves its cell otherwise than by Enter, in any way: a click on another cell (one
    // that opens or one that does not), Up or Down (also on the first or the last row, where the
    // cursor stays), or the focus taken elsewhere (Tab, Shift+Tab, a click on another control of
    // the window). A number typed there and not entered is entered as Enter enters it, so that the
    // line's amount and the total follow it at once (the window's commit prices the row), and the
    // cursor then goes where the user sent it, not on to the next cell. A number refused is told
    // (the reader's words, or the window's commit's) and the line shows again what it showed
    // just before the refused text was typed (an entry taken earlier over the same cell included),
    // the box over the cell with the focus and its text selected, as after a refusal by Enter: the
    // move does not happen (false), and a click that took the focus goes no further. A code or a
    // department is looked up as Enter looks it up (the window's commit): refused by the look-up
    // (told in its words), the cell shows again what it showed before, the move does not happen.
    // Left and Right move the caret within the box: they do not leave it.
    bool EnterBeforeLeaving();

    // Called by the window's commit when what it entered shows the user something to check
    // before anything goes on (a package's lines put, the box laid on the entry row after them):
    // entered as the box leaves its cell (an arrow, a click on another cell) or by a command
    // (TakeOpenEntry), the move or the command goes no further. Enter itself is unchanged. An
    // entry that empties what a line showed (begins it anew) is held so too.
    void HoldMove() { m_held = true; }

    // The one state of the entry in the box. It is laid where the box is laid over a cell
    // (ShowEntryBox, a deletion, LineSetByProgram), taken where a commit takes it (MoveOn: Enter, or
    // the box leaving its cell by Tab, Shift+Tab, a click or an arrow, or TakeOpenEntry), and put
    // back where it is refused. The refusals, the leave rule and the windows read it here.
    struct Entry {
        int row = 0, column = 0;            // the cell the box is over (0: none yet)
        QString cellText;                   // that cell's text as it showed before the entry
        QString quantity, price, amount;    // the line's numbers as they showed before the entry
        QStringList line;                   // every cell of the line (column 0 on) as it showed before the entry
        QVariant lineData;                  // what the line kept beside its cells then (FlexGrid::RowData)
        QString total;                      // the total box's text as it showed before the entry
        QString given;                      // the box's text as the editor gave it there
        bool cellRetyped = false;           // the cell changed since: typed into it, or a commit refused it
        bool taken = false;                 // a commit took it (MoveOn)
        bool leaving = false;               // taken as the box leaves its cell: the cursor stays
        int committing = 0;                 // Enter's commit is under way over it
        int takes = 0;                      // entries taken since the editor was made
    };
    const Entry& entry() const { return m_entry; }
    // The program has written the lines (a package loaded, a line filled by a look-up outside
    // Enter): the entry over the box's cell begins again from what its line shows now.
    void LineSetByProgram();

    // The cells a commit gives the line under the box (a look-up's item, a price, a quantity): the
    // editor writes them, every other cell of the line stays as it shows; the total follows the
    // amount. A window's commit never writes a cell of that line itself: it hands the editor what
    // it found here, or refuses (RefuseEntry).
    using LineCells = QList<std::pair<int, QString>>;
    void SetLine(const LineCells& cells);
    // What was typed over the box's cell is refused, whatever refused it (a look-up that found
    // nothing, a pick list left without a choice, a duplicate, the stock, a department of another
    // kind, the window's own check): told (nothing when `refusal` is empty, where the look-up has
    // told it already), every cell of the line and the total show again what they showed before
    // the entry, and the box stays over its cell with the focus and what was typed, selected, for
    // the user to mend (where the box's text shows in its cell as it is typed, the cell's text).
    // A box emptied (an emptied quantity) shows the cell's text again: nothing typed is left to
    // mend. The number reader's own refusals show the cell's number again instead.
    void RefuseEntry(const QString& refusal, Icon icon = Icon::Exclamation, Buttons buttons = Buttons::Ok,
                     const QString& title = QString());
    // The text the cell under the box showed before the entry open over it (the cell as it shows
    // where no entry is open over it).
    QString shownBeforeEntry(int row, int column) const;

    // Rows and amounts.
    double ComputeGrandTotal();
    // The line's amount from its price and quantity. A quantity the number reader refuses, or
    // one whose amount is too large for its column, is refused at entry with a message naming
    // the row: the quantity cell stays current with its earlier value. A row that takes a
    // quantity of 0 (a doctor's fee, charged by its amount) keeps its amount for a quantity of 0.
    // Answers whether the quantity was taken.
    bool ComputeLineAmount();
    // The number in the quantity, price or amount column of the current row, through the one
    // number reader (text::readNumber): taken, the cell shows the number as it is stored;
    // refused, the message names the row and the cell stays current with its earlier value.
    // Answers whether it was taken.
    bool TakeNumber(int column);
    // The same reading of a text meant for the column (the box's text before a window writes
    // it): the number, or nothing when it was refused (and told).
    std::optional<double> ReadNumber(int column, const QString& text);
    // A number of the current row that the window's Enter logic refuses in its own words, told
    // and put back as the reader's refusals are: the line shows what it showed before the entry,
    // the box over the cell with its text selected.
    void RefuseNumber(const QString& refusal, int column) { refuseNumber(refusal, column); }
    // The number field of the quantity, price or amount column.
    text::NumberField numberField(int column) const;   // on the current row
    text::NumberField numberField(int row, int column) const;
    // A number the program puts into the quantity, price or amount cell of a row passes the
    // same reader (ui::putNumber): refused, the message names the row and the cell is left
    // empty. Any other column takes the text as given. Answers whether it was taken.
    bool PutNumber(int row, int column, const QString& text);
    // The numbers the program has already put into the given columns of rows `fromRow` on (a
    // package's lines) through the same reader.
    bool TakePutNumbers(int fromRow, const QList<int>& columns);
    bool QualifiedRow(int row) const;
    bool IsDuplicateItem(int skipRow, const QString& department, const QString& code) const;
    bool IsItemUnique(const QString& department, const QString& code, int skipRow) const;
    bool Check_Code(const QString& code) const;
    void DeleteEntryRow();
    // Column 0 of every data row gets its number.
    void NumberRows();

    QString cell(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    QString cell(int column) const { return cell(row(), column); }
    void setCellText(int column, const QString& text) { setCellText(row(), column, text); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takeOpenEntryNow();
    // The lines as they show with the open entry's text in its cell (none without an open entry),
    // for linesEmptied.
    std::optional<ShownLines> linesAsShown() const;
    void userMovedTo(int row, int column);
    // The user lays the box over the current cell: a click on the cell already current (the view
    // makes no cell current anew; the click rule holds as for any click), or Enter on the grid
    // itself, which enters nothing. A box already over the cell only takes the focus back.
    void layBoxOverCurrentCell(bool click);
    void refuseNumber(const QString& refusal, int column);
    void refuse(const QString& refusal, Icon icon, Buttons buttons, const QString& title, bool keepTyped);
    // A new entry over (r, c): the line as it shows now is what it showed before the entry.
    void layEntry(int r, int c);
    // The line as it shows now becomes what the entry puts back (an entry taken, the box staying).
    void keepLine();
    // The line of `entry` shows again what it showed before it: its numbers, its cell, the total.
    void putBackLine(const Entry& entry);
    bool boxOverItsCell() const;
    FlexGrid* m_grid;
    QLineEdit* m_box;
    // The grid and the box while they are there: a window closing destroys them one after the
    // other, and what the editor watches of them then is never reached through these again.
    QPointer<QObject> m_gridAlive, m_boxAlive;
    MessageBox& m_messages;
    FloatingBoxRules m_rules;
    bool m_ownArmed = false;
    bool* m_armed = &m_ownArmed;
    int m_busy = 0;     // the editor's own moves: no click rule, no focus step
    bool m_boxFocused = false;
    bool m_limitReached = false;   // the last MoveNextCell stopped at the row limit
    Entry m_entry;
    bool m_held = false;  // the last commit held the move that entered it (HoldMove)
    bool m_leftForCommand = false;   // the box is being left for a button (leftForCommand)
    int m_refusals = 0;   // entries refused (RefuseEntry, the number reader) since the editor was made
};

} // namespace ui
