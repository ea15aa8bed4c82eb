#include "platform/ui/FloatingBoxEditor.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Handlers.h"
#include "platform/text/NumberText.h"
#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>

namespace ui {

FloatingBoxRules::FloatingBoxRules(const FloatingBoxSettings& settings) : m_settings(settings)
{
    reset();
}

void FloatingBoxRules::reset()
{
    m_skip.fill(false, m_settings.columns);
    for (int c : m_settings.skipAtLoad)
        setSkip(c, true);
}

void FloatingBoxRules::setSkip(int column, bool value)
{
    if (column >= 0 && column < m_skip.size())
        m_skip[column] = value;
}

int FloatingBoxRules::keys(int column) const
{
    if (m_settings.upperCaseColumns.contains(column))
        return FloatingBoxSettings::UpperCase;
    if (m_settings.digitColumns.contains(column))
        return FloatingBoxSettings::DigitsOnly;
    if (m_settings.priceColumns.contains(column))
        return FloatingBoxSettings::Price;
    return FloatingBoxSettings::NoFilter;
}

bool FloatingBoxRules::takesNumber(int column) const
{
    return column == m_settings.quantityColumn || column == m_settings.priceColumn || column == m_settings.amountColumn;
}

std::optional<QChar> FloatingBoxRules::filterKey(int column, QChar key) const
{
    if (takesNumber(column))
        return key;
    if (key == QLatin1Char('\'') && m_settings.dropApostrophe)
        return std::nullopt;
    switch (keys(column)) {
    case FloatingBoxSettings::UpperCase:
        return key.toUpper();
    case FloatingBoxSettings::DigitsOnly:
        if (key.unicode() >= m_settings.digitFilterFrom && !m_settings.digitKeys.contains(key))
            return std::nullopt;
        return key;
    default:
        return key;
    }
}

FloatingBoxRules::Move FloatingBoxRules::MoveNextCell(int row, int column, int rowCount) const
{
    return MoveNextCell(row, column, rowCount, false);
}

FloatingBoxRules::Move FloatingBoxRules::MoveNextCell(int row, int column, int rowCount, bool armed) const
{
    Move move{row, column, false, false, false};
    if (m_settings.lastEntryColumn <= 0 || column != m_settings.lastEntryColumn)
        for (int c = column + 1; c < m_settings.columns; ++c)
            if (!skip(c)) {
                move.column = c;
                return move;
            }
    int first = 1;
    while (first < m_settings.columns && skip(first))
        ++first;
    if (row >= rowCount) {
        if (m_settings.growth == FloatingBoxSettings::Growth::Armed) {
            if (!armed) {
                move.armNow = true;
                return move;
            }
        } else if (row == m_settings.rowLimit) {
            // Equality with the limit row: a grid that a package made longer goes on growing.
            move.limitReached = true;
            return move;
        }
        move.addRow = true;
    }
    move.row = row + 1;
    move.column = first;
    return move;
}


FloatingBoxEditor::FloatingBoxEditor(FlexGrid* grid, QLineEdit* box, MessageBox& messages, FloatingBoxSettings settings,
                                     QObject* parent)
    : QObject(parent), m_grid(grid), m_box(box), m_messages(messages), m_rules(settings)
{
    m_gridAlive = grid;
    m_boxAlive = box;
    m_box->installEventFilter(this);
    m_grid->installEventFilter(this);
    // The grid scrolled: the box moves with the cell it lies over, and shows only where the cell
    // shows among the grid's cells (nothing of it over the headers or outside the grid).
    for (QScrollBar* bar : {m_grid->horizontalScrollBar(), m_grid->verticalScrollBar()})
        ui::connect(bar, &QScrollBar::valueChanged, this, [this](int) {
            if (m_box->isHidden() || !boxOverItsCell())
                return;
            const QRect rect = m_grid->cellRect(m_entry.row, m_entry.column, m_box->parentWidget());
            if (rect.isValid())
                m_box->setGeometry(m_grid->shownPart(rect, m_box->parentWidget()));
        });
    m_grid->viewport()->installEventFilter(this);
    ui::connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int r, int c, int oldRow, int oldCol) {
        // Only the user's moves (a click, the grid's own keys) run the click rule and the cell entry.
        if (m_busy > 0 || r < 0 || c < 0 || (r == oldRow && c == oldCol))
            return;
        userMovedTo(r + 1, c + 1);
    });
    ui::connect(m_box, &QLineEdit::textChanged, this, [this](const QString&) {
        if (this->settings().boxTextIntoCellWhileTyping && m_gridAlive)
            CopyEntryToCell();
    });
    // What is pasted or dropped into the box passes the key filter of the column under it, then
    // the number reader where the column takes a number.
    keepKeyRule(
        m_box, [this](QChar key) {
            if (!m_gridAlive)
                return std::optional<QChar>(key);
            const int c = boxOverItsCell() ? m_entry.column : column();
            return key.unicode() < 32 ? std::optional<QChar>(key) : m_rules.filterKey(c, key);
        },
        &m_messages, [this] { return m_gridAlive ? m_grid->TextMatrix(0, boxOverItsCell() ? m_entry.column : column()).trimmed() : QString(); });
    readGivenNumber(
        m_box,
        [this]() -> std::optional<NumberEntry> {
            if (!m_gridAlive)
                return std::nullopt;
            const int r = boxOverItsCell() ? m_entry.row : row();
            const int c = boxOverItsCell() ? m_entry.column : column();
            if (!m_rules.takesNumber(c))
                return std::nullopt;
            return NumberEntry{numberField(r, c), text::rowPlace(r)};
        },
        m_messages);
}

QString FloatingBoxEditor::cell(int r, int c) const
{
    return m_grid->TextMatrix(r, c);
}

void FloatingBoxEditor::setCellText(int r, int c, const QString& text)
{
    m_grid->setTextMatrix(r, c, text);
}

int FloatingBoxEditor::row() const
{
    return m_grid->Row();
}

int FloatingBoxEditor::column() const
{
    return m_grid->Col();
}

void FloatingBoxEditor::setCell(int r, int c)
{
    QScopedValueRollback<int> own(m_busy, m_busy + 1);
    if (r >= 1 && r < m_grid->Rows())
        m_grid->setRow(r);
    if (c >= 1 && c < m_grid->Cols())
        m_grid->setCol(c);
}

void FloatingBoxEditor::InitEntryGrid()
{
    QScopedValueRollback<int> own(m_busy, m_busy + 1);
    const FloatingBoxSettings& s = settings();
    if (s.clearCellsAtInit)
        m_grid->clearCells();
    m_grid->setCols(s.columns);
    m_grid->setRows(1 + qMax(1, s.rowsAtLoad));
    if (s.clearCellsAtInit)
        m_grid->clearCells();
    for (int c = 0; c < s.widths.size() && c < s.columns; ++c)
        m_grid->setColWidthTw(c, s.widths.at(c));
    for (int c = 0; c < s.headers.size() && c < s.columns; ++c)
        m_grid->setTextMatrix(0, c, s.headers.at(c));
    m_rules.reset();
    // The box lies over no line of the new grid: it is put away (where it had the focus, it is
    // laid over the first cell again below).
    const bool boxHadFocus = m_box->hasFocus();
    m_box->setVisible(false);
    m_boxFocused = false;
    m_grid->setRow(1);
    m_grid->setCol(1);
    layEntry(0, 0);
    if (boxHadFocus)
        FocusBox();
}

bool FloatingBoxEditor::boxOverItsCell() const
{
    return !m_box->isHidden() && m_entry.row >= 1 && m_entry.row < m_grid->Rows() && m_entry.column >= 1
           && m_entry.column < m_grid->Cols();
}

void FloatingBoxEditor::layEntry(int r, int c)
{
    const Entry earlier = m_entry;
    m_entry = Entry{};
    m_entry.leaving = earlier.leaving;
    m_entry.committing = earlier.committing;
    m_entry.takes = earlier.takes;
    m_entry.row = r;
    m_entry.column = c;
    keepLine();
    m_entry.given = m_box->text();
}

void FloatingBoxEditor::keepLine()
{
    const int r = m_entry.row;
    if (r < 1 || r >= m_grid->Rows())
        return;
    const FloatingBoxSettings& s = settings();
    m_entry.cellText = cell(r, m_entry.column);
    m_entry.quantity = cell(r, s.quantityColumn);
    m_entry.price = cell(r, s.priceColumn);
    m_entry.amount = cell(r, s.amountColumn);
    m_entry.line.clear();
    for (int c = 0; c < m_grid->Cols(); ++c)
        m_entry.line << cell(r, c);
    m_entry.lineData = m_grid->RowData(r);
    m_entry.total = totalBox ? totalBox->text() : QString();
}

void FloatingBoxEditor::putBackLine(const Entry& entry)
{
    const int r = entry.row;
    if (r < 1 || r >= m_grid->Rows() || entry.column < 1 || entry.column >= m_grid->Cols())
        return;
    // Every cell of the line, whoever wrote it since (a look-up, the window's own step), and the
    // total with its amount: as it showed then where it still totals the lines (or the window
    // showed none), else the lines' total (another line deleted since).
    const bool amountChanged = cell(r, settings().amountColumn) != entry.line.value(settings().amountColumn);
    for (int c = 1; c < m_grid->Cols() && c < entry.line.size(); ++c)
        if (cell(r, c) != entry.line.at(c))
            setCellText(r, c, entry.line.at(c));
    if (!entry.line.isEmpty())
        m_grid->setRowData(r, entry.lineData);
    if (amountChanged && totalBox) {
        const QString kept = entry.total;
        if (kept.trimmed().isEmpty() || text::leadingValue(kept) == ComputeGrandTotal())
            totalBox->setText(kept);
    }
}

void FloatingBoxEditor::SetLine(const LineCells& cells)
{
    const int r = boxOverItsCell() ? m_entry.row : row();
    if (r < 1 || r >= m_grid->Rows())
        return;
    bool amount = false;
    for (const auto& [c, value] : cells) {
        if (c < 1 || c >= m_grid->Cols())
            continue;
        setCellText(r, c, value);
        amount = amount || c == settings().amountColumn;
    }
    if (amount)
        ComputeGrandTotal();
}

void FloatingBoxEditor::RefuseEntry(const QString& refusal, Icon icon, Buttons buttons, const QString& title)
{
    refuse(refusal, icon, buttons, title, true);
}

void FloatingBoxEditor::refuse(const QString& refusal, Icon icon, Buttons buttons, const QString& title, bool keepTyped)
{
    ++m_refusals;
    const QString typed = m_box->text();
    if (!refusal.isEmpty())
        m_messages.show(refusal, icon, buttons, title);
    const int r = m_entry.row >= 1 ? m_entry.row : row();
    const int c = m_entry.row >= 1 ? m_entry.column : column();
    if (r == m_entry.row && c == m_entry.column)
        putBackLine(m_entry);
    setCell(r, c);
    m_boxFocused = true;
    ShowEntryBox();
    // What was typed stays in the box alone, for the user to mend, where the box's text does not
    // show in its cell as it is typed. A box emptied holds nothing to mend: it shows the cell's
    // text again, as the line shows it.
    if (keepTyped && !settings().boxTextIntoCellWhileTyping && !typed.trimmed().isEmpty() && typed != m_box->text()) {
        QScopedValueRollback<int> own(m_busy, m_busy + 1);
        const QSignalBlocker quiet(m_box);
        m_box->setText(typed);
    }
    m_box->selectAll();
}

QString FloatingBoxEditor::shownBeforeEntry(int r, int c) const
{
    return m_entry.row == r && m_entry.column == c && !m_entry.line.isEmpty() ? m_entry.line.value(c) : cell(r, c);
}

void FloatingBoxEditor::LineSetByProgram()
{
    if (m_entry.row < 1 || m_entry.row >= m_grid->Rows())
        return;
    keepLine();
    m_entry.given = m_box->text();
    m_entry.taken = false;
    m_entry.cellRetyped = false;
}

void FloatingBoxEditor::ShowEntryBox()
{
    if (beforeShow)
        beforeShow();
    const int r = row();
    const int c = column();
    if (r < 1 || c < 1 || SKIP(c))
        return;
    const bool arriving = !m_boxFocused;
    {
        QScopedValueRollback<int> own(m_busy, m_busy + 1);
        // The box laid again over the cell of an entry not taken (a commit that refused it, or
        // the grid given the focus over what is typed) keeps what the line showed before it.
        const bool sameEntry = r == m_entry.row && c == m_entry.column && !m_entry.taken
                               && (m_entry.committing > 0 || hasOpenEntry());
        if (!sameEntry)
            layEntry(r, c);
        else if (cell(r, c) != m_entry.cellText)
            m_entry.cellRetyped = true;
        m_box->setText(cell(r, c));
        m_entry.given = m_box->text();
        // The cell shows whole under the box.
        m_grid->showCell(r, c);
        const QRect rect = m_grid->cellRect(r, c, m_box->parentWidget());
        if (rect.isValid())
            m_box->setGeometry(rect);
        m_box->setVisible(true);
        m_box->raise();
        if (settings().selectOnShow)
            m_box->setSelection(0, m_box->text().size());
        else
            m_box->deselect();
        m_box->setFocus();
        m_boxFocused = true;
    }
    // The box's GotFocus: only when it comes from elsewhere, not on the editor's moves while
    // the box keeps the focus.
    if (arriving && onBoxFocus)
        onBoxFocus(c);
}

void FloatingBoxEditor::HideEntryBox()
{
    QScopedValueRollback<int> own(m_busy, m_busy + 1);
    m_box->setVisible(false);
    m_boxFocused = false;
    m_grid->setFocus();
}

void FloatingBoxEditor::LeaveCell()
{
    if (settings().leaveCellHidesBox)
        HideEntryBox();
    if (onLeaveCell)
        onLeaveCell(row(), column());
}

void FloatingBoxEditor::EnterCell()
{
    if (!SKIP(column()))
        ShowEntryBox();
}

void FloatingBoxEditor::FocusBox()
{
    if (!m_gridAlive || !m_boxAlive || !m_grid->isEnabled())
        return;
    if (boxOverItsCell()) {
        QScopedValueRollback<int> own(m_busy, m_busy + 1);
        if (row() != m_entry.row || column() != m_entry.column)
            setCell(m_entry.row, m_entry.column);
        // (Its cell scrolled out of sight meanwhile: the cell shows again, and the box over it.)
        if (!m_grid->cellShown(m_entry.row, m_entry.column))
            m_grid->showCell(m_entry.row, m_entry.column);
        m_boxFocused = true;
        m_box->setFocus();
        return;
    }
    if (row() < 1)
        return;
    int c = column();
    if (c < 1 || SKIP(c)) {
        c = 1;
        while (c < m_grid->Cols() && SKIP(c))
            ++c;
        if (c >= m_grid->Cols())
            return;
        setCell(row(), c);
    }
    ShowEntryBox();
}

void FloatingBoxEditor::userMovedTo(int r, int c)
{
    const FloatingBoxSettings& s = settings();
    bool hide = false;
    if (s.resetToFirstColumn) {
        if (cell(r, c).isEmpty())
            c = 1;
        else if (s.clickToFirstColumn.contains(c)) {
            c = 1;
            hide = true;
        }
    }
    if (!hide && s.keepBoxCellOnSkipClick && SKIP(c) && m_box->isVisible() && boxOverItsCell()) {
        // The box stays over its cell, and a number typed there is entered all the same: the
        // click went elsewhere.
        setCell(m_entry.row, m_entry.column);
        EnterBeforeLeaving();
        return;
    }
    // The box leaves its cell: a number typed there is entered first; refused, the box stays;
    // held (a package's lines put), the click goes no further.
    m_held = false;
    if ((r != m_entry.row || c != m_entry.column) && (!EnterBeforeLeaving() || m_held))
        return;
    if (r != row() || c != column())
        setCell(r, c);
    if (hide) {
        HideEntryBox();
        return;
    }
    EnterCell();
}

void FloatingBoxEditor::layBoxOverCurrentCell(bool click)
{
    const int r = row(), c = column();
    if (r < 1 || c < 1)
        return;
    if (boxOverItsCell() && m_entry.row == r && m_entry.column == c) {
        m_boxFocused = true;
        m_box->setFocus();
        return;
    }
    if (click) {
        userMovedTo(r, c);
        return;
    }
    // The box open over another cell leaves it first: refused, it stays there.
    if (boxOverItsCell() && !EnterBeforeLeaving())
        return;
    setCell(r, c);
    EnterCell();
}

bool FloatingBoxEditor::EnterBeforeLeaving()
{
    if (m_entry.leaving)
        return true;
    if (!hasOpenEntry()) {
        // A text cell emptied on a line that holds nothing else is no entry, and nothing is looked
        // up: the box leaves it as it shows, and a later refusal over the cell puts back the line
        // as it shows now, not what it showed before the emptying.
        if (boxOverItsCell() && m_box->text() != m_entry.given) {
            keepLine();
            m_entry.given = m_box->text();
            m_entry.cellRetyped = false;
        }
        return true;
    }
    m_held = false;
    const Entry before = m_entry;
    const std::optional<ShownLines> shown = linesAsShown();
    bool taken = false;
    {
        QScopedValueRollback<bool> leaving(m_entry.leaving, true);
        if (m_rules.takesNumber(before.column)) {
            taken = TakeOpenEntry();
        } else {
            // A code or a department is looked up as Enter looks it up: taken when the window's
            // commit moves on (or lays the box over its next cell), refused (told by the look-up)
            // when it leaves the text open over the cell.
            setCell(before.row, before.column);
            CommitCell(13);
            const bool moved = m_entry.row != before.row || m_entry.column != before.column;
            taken = (m_entry.takes > before.takes || moved) && !(!moved && hasOpenEntry());
        }
    }
    if (taken) {
        // Entered, the line shows less than the user saw (begun anew, emptied), or the box left
        // for a command changed another line: where the user sent the box (a command, another
        // cell) it goes no further, the box over its cell
        // with the focus, the line as the entry left it.
        if (!m_held && shown && (linesEmptied(*m_grid, *shown) || (m_leftForCommand && otherLinesChanged(*m_grid, *shown)))) {
            m_held = true;
            if (boxOverItsCell()) {
                QScopedValueRollback<int> own(m_busy, m_busy + 1);
                m_boxFocused = true;
                m_box->setFocus();
            }
        }
        return true;
    }
    // Refused (and told): the line shows what it showed before the refused text was typed, the
    // box over the cell with its text selected, as after a refusal by Enter.
    putBackLine(before);
    setCell(before.row, before.column);
    m_boxFocused = true;
    ShowEntryBox();
    m_box->selectAll();
    return false;
}

void FloatingBoxEditor::MoveOn()
{
    // What the box holds is entered.
    m_entry.taken = true;
    ++m_entry.takes;
    // Entered as the box leaves its cell: the cursor goes where the user sends it, and a later
    // refusal over this cell puts back the line as it shows now.
    if (m_entry.leaving) {
        keepLine();
        m_entry.given = m_box->text();
        m_entry.cellRetyped = false;
        return;
    }
    LeaveCell();
    if (!MoveNextCell() && m_limitReached)
        return;   // the focus stays where the limit put it (the Save button)
    EnterCell();
}

bool FloatingBoxEditor::MoveNextCell()
{
    const FloatingBoxRules::Move move = m_rules.MoveNextCell(row(), column(), m_grid->Rows() - 1, *m_armed);
    m_limitReached = move.limitReached;
    if (move.armNow) {
        *m_armed = true;
        return false;
    }
    if (move.limitReached) {
        m_messages.show(QStringLiteral("Data entry is limited to %1 items only.").arg(settings().rowLimit),
                        Icon::Information);
        if (saveButton && saveButton->isEnabled())
            saveButton->setFocus();
        return false;
    }
    QScopedValueRollback<int> own(m_busy, m_busy + 1);
    if (move.addRow)
        m_grid->setRows(m_grid->Rows() + 1);
    setCell(move.row, move.column);
    return true;
}

void FloatingBoxEditor::MoveEntryRow(bool up)
{
    // A number typed in the box is entered first, also where the key moves nowhere (Up on the
    // first row, Down on the last): refused, the box stays; held (a package's lines put), the
    // move goes no further.
    m_held = false;
    if (!EnterBeforeLeaving() || m_held)
        return;
    // The key is for the cell the box is over, also after a click on a closed cell left another
    // cell current: the row moves from the box's cell, to a cell that takes typing.
    if (boxOverItsCell() && (row() != m_entry.row || column() != m_entry.column))
        setCell(m_entry.row, m_entry.column);
    const int r = row();
    if (up ? r <= 1 : r >= m_grid->Rows() - 1)
        return;
    LeaveCell();
    const int to = up ? r - 1 : r + 1;
    const bool toFirst = settings().resetToFirstColumn && settings().resetOnRowMoves && cell(to, column()).isEmpty();
    setCell(to, toFirst ? 1 : column());
    // A cell that takes no typing, where leaving the cell put the box away: the box is laid over
    // the first cell of the row that takes it, with the focus (the grid takes no typing).
    if (SKIP(column()) && m_box->isHidden())
        FocusBox();
    else
        EnterCell();
}

void FloatingBoxEditor::CopyEntryToCell()
{
    // Only the cell the box is over takes what is typed, whatever cell is current.
    if (m_entry.row >= 1 && m_entry.row < m_grid->Rows() && m_entry.column >= 1 && m_entry.column < m_grid->Cols()) {
        if (m_busy == 0 && m_box->text() != m_entry.given)
            m_entry.cellRetyped = true;
        setCellText(m_entry.row, m_entry.column, m_box->text());
    }
}

bool FloatingBoxEditor::hasOpenEntry() const
{
    if (m_entry.row < 1 || m_entry.row >= m_grid->Rows() || m_entry.column < 1 || m_entry.column >= m_grid->Cols())
        return false;
    // A text cell emptied on a line that holds nothing else (the open row the window pre-filled)
    // is no line: there is nothing to look up.
    if (!m_rules.takesNumber(m_entry.column) && (boxOverItsCell() ? m_box->text() : cell(m_entry.row, m_entry.column)).trimmed().isEmpty()) {
        bool lineEmpty = true;
        for (int c = 1; c < m_grid->Cols() && lineEmpty; ++c)
            lineEmpty = c == m_entry.column || cell(m_entry.row, c).trimmed().isEmpty();
        if (lineEmpty)
            return false;
    }
    if (boxOverItsCell() && m_box->text() != m_entry.given)
        return true;
    // A code or a department shows what its look-up put there: one typed into the cell (the box
    // since hidden by Esc) or one a commit refused (emptied, or left as typed) is still open.
    return !m_rules.takesNumber(m_entry.column) && m_entry.cellRetyped && cell(m_entry.row, m_entry.column) != m_entry.cellText;
}

bool FloatingBoxEditor::TakeOpenEntry()
{
    const bool command = !m_entry.leaving;
    if (!command)
        return takeOpenEntryNow();
    const std::optional<ShownLines> shown = linesAsShown();
    m_held = false;
    if (!takeOpenEntryNow())
        return false;
    // What was entered shows the user something before anything goes on (a package's lines put,
    // a line begun anew or emptied by it, another line priced again by it): the command stops
    // there, the lines as the entry left them.
    if (m_held || (shown && (linesEmptied(*m_grid, *shown) || otherLinesChanged(*m_grid, *shown))))
        return false;
    // A command goes on to read the grid as it shows now.
    emit gridRead();
    return true;
}

std::optional<ShownLines> FloatingBoxEditor::linesAsShown() const
{
    if (!hasOpenEntry())
        return std::nullopt;
    const int r = m_entry.row, c = m_entry.column;
    return shownLines(*m_grid, r, c, boxOverItsCell() ? m_box->text() : cell(r, c));
}

bool FloatingBoxEditor::takeOpenEntryNow()
{
    if (!hasOpenEntry())
        return true;
    const int r = m_entry.row, c = m_entry.column;
    setCell(r, c);
    std::optional<text::NumberField> field;
    if (m_rules.takesNumber(c))
        field = numberField(r, c);
    // Taken: the cell holds the number, the window's commit moved on (MoveOn: a commit that
    // refuses says why and does not move on, whatever the cell holds then: "Input quantity." on an
    // emptied quantity), and what was typed is no longer open over it.
    const int takes = m_entry.takes;
    // An emptied quantity is the window's Enter's to refuse, where it has words of its own for it.
    bool entered = false;
    if (field && c == settings().quantityColumn && settings().enterRefusesEmptyQuantity && m_box->text().trimmed().isEmpty()) {
        CommitCell(13);
    } else if (!field) {
        // A code or a department is looked up as Enter looks it up: found, the look-up set the
        // line; refused, it said why and put the line back, and the command goes no further.
        // Neither (the window's commit left it as typed), it is said in words.
        const int refusals = m_refusals;
        CommitCell(13);
        const bool open = hasOpenEntry() && m_entry.row == r && m_entry.column == c;
        if (!open && m_refusals == refusals)
            return true;
        if (m_refusals == refusals)
            m_messages.show(text::rowPlace(r) + QStringLiteral(": the ") + m_grid->TextMatrix(0, c).simplified()
                                + QStringLiteral(" typed is not entered yet. Press Enter in the cell to enter it."),
                            Icon::Exclamation);
    } else {
        entered = takeOpenEntry(*m_grid, OpenEntry{r, c, m_box->text(), field}, m_messages, [this] { CommitCell(13); });
    }
    if (entered && m_entry.takes > takes && !(hasOpenEntry() && m_entry.row == r && m_entry.column == c))
        return true;
    // Refused: the box stays over what was typed, for the user to mend, its cell in sight.
    if (!m_box->isHidden() && m_entry.row == r && m_entry.column == c) {
        m_grid->showCell(r, c);
        setCell(r, c);
        m_boxFocused = true;
        m_box->setFocus();
    }
    return false;
}

void FloatingBoxEditor::GeneralContinuation()
{
    const int c = column();
    if (LOOKUP(c) && onLookup) {
        onLookup(cell(c), cell(1) == QLatin1String("MD"));
        return;
    }
    MoveOn();
}

int FloatingBoxEditor::CommitCell(int keyAscii)
{
    // A key typed in the box is for the cell the box is over, whatever cell a click made current.
    const int boxColumn = boxOverItsCell() ? m_entry.column : column();
    if (keyAscii == '\'' && settings().dropApostrophe && !m_rules.takesNumber(boxColumn))
        return 0;
    if (keyAscii == 13) {
        if (boxOverItsCell() && (row() != m_entry.row || column() != m_entry.column))
            setCell(m_entry.row, m_entry.column);
        m_entry.taken = false;
        After after = After::Filter;
        {
            QScopedValueRollback<int> committing(m_entry.committing, m_entry.committing + 1);
            after = onEnter ? onEnter(column()) : (GeneralContinuation(), After::Filter);
        }
        if (after == After::End)
            return 0;
    } else if (keyAscii == 27) {
        // Where leaving its cell hides the box, what was typed there leaves with it entered (a
        // number taken, a code or a department looked up), as any way of leaving enters it;
        // refused (and told), the box stays over its cell.
        if (settings().leaveCellHidesBox && boxOverItsCell() && !EnterBeforeLeaving())
            return 0;
        LeaveCell();
    }
    // The filter of the column that is current now; Enter and Esc pass it unchanged.
    if (keyAscii >= 32) {
        const std::optional<QChar> passed = m_rules.filterKey(boxColumn, QChar(keyAscii));
        keyAscii = passed ? passed->unicode() : 0;
    }
    if (afterKey)
        afterKey();
    return keyAscii;
}

double FloatingBoxEditor::ComputeGrandTotal()
{
    double total = 0;
    for (int r = 1; r < m_grid->Rows(); ++r)
        total += text::leadingValue(cell(r, settings().amountColumn));
    if (totalBox)
        totalBox->setText(text::formatNumber(total, QStringLiteral("0.00")));
    return total;
}

text::NumberField FloatingBoxEditor::numberField(int column) const
{
    return numberField(row(), column);
}

text::NumberField FloatingBoxEditor::numberField(int row, int column) const
{
    const FloatingBoxSettings& s = settings();
    if (column == s.quantityColumn)
        return {text::kQuantityColumn, s.quantityDecimals, QStringLiteral("quantity"), false,
                s.quantityAboveZero && !(takesZeroQuantity && takesZeroQuantity(row))};
    // A unit price keeps the four decimals of the price columns; an amount cents. Every window on
    // this editor refuses to save a line whose amount is 0, so a typed price or amount (a doctor's
    // fee, an item priced by hand, a department charged by amount) is advised above 0.
    if (column == s.priceColumn)
        return {text::kPriceColumn, text::kPriceColumn.scale, QStringLiteral("price"), false, true};
    return {text::kMoneyColumn, text::kMoneyColumn.scale, QStringLiteral("amount"), false, true};
}

bool FloatingBoxEditor::PutNumber(int row, int column, const QString& text)
{
    if (!m_rules.takesNumber(column)) {
        setCellText(row, column, text);
        return true;
    }
    return putNumber(*m_grid, row, column, text, numberField(row, column), m_messages);
}

bool FloatingBoxEditor::TakePutNumbers(int fromRow, const QList<int>& columns)
{
    return takePutNumbers(*m_grid, fromRow, columns, [this](int row, int column) -> std::optional<text::NumberField> {
        if (!m_rules.takesNumber(column))
            return std::nullopt;
        return numberField(row, column);
    }, m_messages);
}

std::optional<double> FloatingBoxEditor::ReadNumber(int column, const QString& text)
{
    const text::NumberReading reading = text::readNumber(text, numberField(column), text::rowPlace(row()));
    if (!reading.taken()) {
        refuseNumber(reading.refusal, column);
        return std::nullopt;
    }
    return reading.value;
}

bool FloatingBoxEditor::TakeNumber(int column)
{
    const text::NumberReading reading = text::readNumber(cell(column), numberField(column), text::rowPlace(row()));
    if (!reading.taken()) {
        refuseNumber(reading.refusal, column);
        return false;
    }
    setCellText(column, reading.shown);
    return true;
}

void FloatingBoxEditor::refuseNumber(const QString& refusal, int column)
{
    // The number reader's refusal: the box shows the cell's number again, selected, for the next
    // digit to replace.
    if (row() == m_entry.row && column == m_entry.column) {
        refuse(refusal, Icon::Exclamation, Buttons::Ok, QString(), false);
        return;
    }
    m_messages.show(refusal, Icon::Exclamation);
    // The refused cell stays current with what it held before this entry, the box over it. The
    // box does not arrive there anew (no focus step runs, which could move it on).
    // The line shows again what it showed just before the refused text was typed (an entry
    // taken over the same cell, by Enter or as the box left it, included): its numbers and the
    // total with them.
    const int r = row();
    if (r == m_entry.row && column == m_entry.column)
        putBackLine(m_entry);
    setCell(r, column);
    m_boxFocused = true;
    ShowEntryBox();
    m_box->selectAll();
}

bool FloatingBoxEditor::ComputeLineAmount()
{
    const FloatingBoxSettings& s = settings();
    if (!TakeNumber(s.quantityColumn))
        return false;
    const double quantity = text::leadingValue(cell(s.quantityColumn));
    if (quantity == 0 && takesZeroQuantity && takesZeroQuantity(row()))
        return true;
    const double amount = text::leadingValue(cell(s.priceColumn)) * quantity;
    if (const QString refusal = text::computedAmountRefusal(amount, row()); !refusal.isEmpty()) {
        refuseNumber(refusal, s.quantityColumn);
        return false;
    }
    setCellText(s.amountColumn, text::formatNumber(amount, QStringLiteral("0.00")));
    return true;
}

bool FloatingBoxEditor::QualifiedRow(int r) const
{
    for (int c = 1; c < m_grid->Cols(); ++c)
        if (!cell(r, c).trimmed().isEmpty())
            return true;
    return false;
}

bool FloatingBoxEditor::IsDuplicateItem(int skipRow, const QString& department, const QString& code) const
{
    m_grid->setRedraw(false);
    bool found = false;
    for (int r = 1; r < m_grid->Rows() && !found; ++r)
        found = r != skipRow && cell(r, 1) == department && cell(r, 2) == code;
    m_grid->setRedraw(true);
    return found;
}

bool FloatingBoxEditor::IsItemUnique(const QString& department, const QString& code, int skipRow) const
{
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (r != skipRow && cell(r, 1) == department && cell(r, 2) == code)
            return false;
    return true;
}

bool FloatingBoxEditor::Check_Code(const QString& code) const
{
    const int current = row();
    const QString department = cell(current, 1).trimmed();
    // The last row is not examined.
    for (int r = 1; r < m_grid->Rows() - 1; ++r)
        if (r != current && cell(r, 1).trimmed() == department && cell(r, 2).trimmed() == code.trimmed())
            return true;
    return false;
}

void FloatingBoxEditor::NumberRows()
{
    for (int r = 1; r < m_grid->Rows(); ++r)
        setCellText(r, 0, QString::number(r));
}

void FloatingBoxEditor::DeleteEntryRow()
{
    const int r = row();
    if (!QualifiedRow(r)) {
        m_messages.show(QStringLiteral("Row cannot be deleted because there are no entries yet."), Icon::Information,
                        Buttons::Ok, QStringLiteral("MESSAGE"));
    } else {
        if (m_messages.show(QStringLiteral("Are you sure to delete the request?"), Icon::Question, Buttons::YesNo,
                            QStringLiteral("MESSAGE"))
            == Answer::Yes) {
            QScopedValueRollback<int> own(m_busy, m_busy + 1);
            // The box stays in the column it was over (whatever closed cell a click made
            // current), on the row that is current after the deletion.
            const int boxColumn = boxOverItsCell() ? m_entry.column : column();
            if (m_grid->Rows() > 2) {
                m_grid->removeRow(r - 1);
                // The box now stands over the current cell with its text: a new entry.
                setCell(row(), boxColumn);
                layEntry(row(), column());
                m_box->setText(cell(row(), column()));
            } else {
                setCell(row(), boxColumn);
                layEntry(row(), column());
                m_box->clear();
                for (int c = 1; c < m_grid->Cols(); ++c)
                    setCellText(r, c, QString());
                m_grid->setRowData(r, QVariant());
                layEntry(row(), column());
            }
            const QRect rect = m_grid->cellRect(row(), column(), m_box->parentWidget());
            if (rect.isValid())
                m_box->setGeometry(rect);
            m_entry.given = m_box->text();
        }
        if (settings().numberRowsOnDelete)
            NumberRows();
    }
    ComputeGrandTotal();
}

bool FloatingBoxEditor::eventFilter(QObject* watched, QEvent* event)
try {
    // A window closing destroys its grid and its box one after the other: what is left of them
    // takes no part in an entry.
    if (!m_gridAlive || !m_boxAlive)
        return false;
    if (watched == m_grid->viewport()) {
        // A click on a cell that the press left current (the cell already current, or another one
        // the press made current, where the click rule ran): the box lies over it. A click refused
        // as the box left its cell never reaches here.
        if (m_busy == 0 && event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const auto [r, c] = m_grid->cellAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (r >= 1 && r == row() && c == column())
                layBoxOverCurrentCell(true);
        }
        return false;
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        // Enter on the grid itself enters nothing: the box comes over the current cell.
        if (m_busy == 0)
            layBoxOverCurrentCell(false);
        return true;
    }
    if (watched == m_grid && event->type() == QEvent::FocusIn) {
        // The grid's GotFocus: as a cell entry, unless the editor itself gave it the focus. A
        // number typed over the current cell and not entered stays open in the box, which keeps
        // the focus: the click that follows enters it as the box leaves (EnterBeforeLeaving).
        if (m_busy == 0) {
            if (hasOpenEntry() && m_rules.takesNumber(m_entry.column) && row() == m_entry.row && column() == m_entry.column) {
                QScopedValueRollback<int> own(m_busy, m_busy + 1);
                m_boxFocused = true;
                m_box->setFocus();
            } else {
                FocusBox();
            }
        }
        return false;
    }
    if (watched != m_box)
        return false;
    // A key for the box while its cell is scrolled out of sight: the cell shows again first.
    if (event->type() == QEvent::KeyPress && boxOverItsCell() && !m_grid->cellShown(m_entry.row, m_entry.column))
        m_grid->showCell(m_entry.row, m_entry.column);
    // The focus that goes to a message or another window and comes back is not the box's: the
    // box neither leaves nor arrives.
    const auto otherWindow = [event] {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    };
    if (event->type() == QEvent::FocusIn) {
        if (m_busy == 0 && !m_boxFocused && !otherWindow()) {
            m_boxFocused = true;
            // Back in the box after a click on a closed cell: its own cell is current again.
            if (boxOverItsCell() && (row() != m_entry.row || column() != m_entry.column))
                setCell(m_entry.row, m_entry.column);
            if (onBoxFocus)
                onBoxFocus(column());
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // The user takes the focus elsewhere (Tab, Shift+Tab, a click on another control or on
        // the grid): a number typed in the box is entered there and then, as Enter enters it, the
        // focus going on where the user sent it. Refused (and told), the box has the focus back
        // and the click that took it goes no further.
        auto* focus = static_cast<QFocusEvent*>(event);
        m_held = false;
        const bool toClose = m_busy == 0 && !m_entry.leaving && leftByUser(focus) && clickedOnto(focus, closeButtons);
        if (toClose && hasOpenEntry()) {
            // A click on Close or Exit: what was typed and not entered is neither looked up nor
            // refused; the line shows again what it showed before it (a close answered No keeps
            // no entry open behind the focus).
            QScopedValueRollback<int> own(m_busy, m_busy + 1);
            putBackLine(m_entry);
            const QSignalBlocker quiet(m_box);
            m_box->setText(cell(m_entry.row, m_entry.column));
            m_entry.given = m_box->text();
            m_entry.cellRetyped = false;
        }
        const quint64 dialogs = dialogsShown();
        // Left for a command, the entry is held as a command holds it (another line changed).
        QScopedValueRollback<bool> forCommand(m_leftForCommand, leftForCommand(focus));
        if (m_busy == 0 && !m_entry.leaving && leftByUser(focus) && m_box->isEnabled() && !toClose
            && (!EnterBeforeLeaving() || m_held)) {
            // Refused, or held (a package's lines put, the box laid on the entry row after them):
            // the click that took the focus goes no further.
            if (focus->reason() == Qt::MouseFocusReason)
                dropClickUnderWay();
            // The box keeps the focus, and its text stays selected for the next digit, over its
            // cell in sight (the click may have scrolled the grid away from it).
            if (boxOverItsCell() && !m_grid->cellShown(m_entry.row, m_entry.column))
                m_grid->showCell(m_entry.row, m_entry.column);
            return true;
        }
        // Entered, but through a pick list or a question (the user answered it, not the click):
        // the click goes no further and the box over the current cell has the focus, for the
        // line's next cell.
        if (focus->reason() == Qt::MouseFocusReason && !toClose && dialogsShown() != dialogs && m_gridAlive && m_grid->isEnabled()) {
            dropClickUnderWay();
            FocusBox();
            return true;
        }
        if (m_busy == 0 && !otherWindow() && !m_box->hasFocus())
            m_boxFocused = false;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Up:
        MoveEntryRow(true);
        return true;
    case Qt::Key_Down:
        MoveEntryRow(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CommitCell(13);
        return true;
    case Qt::Key_Escape:
        CommitCell(27);
        return true;
    default:
        break;
    }
    // A key held with Ctrl or Alt is one of the box's shortcuts (paste, select all, undo), whatever
    // character the platform gives it: the box runs it, and what it pastes passes the key rule.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString text = key->text();
    if (text.size() != 1)
        return false;   // keys without a character (the arrows, Home) reach the box as they are
    const int typed = text.at(0).unicode();
    const int passed = CommitCell(typed);
    if (passed == typed)
        return false;
    if (passed != 0)
        m_box->insert(QString(QChar(passed)));
    return true;
} catch (...) {
    return ui::handlerFailed();
}

} // namespace ui
