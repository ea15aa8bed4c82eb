#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumberBox.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QWidget>

namespace ui {

namespace {
constexpr int kNoLimit = 32767;

// Watches a window and its controls for the keys its grid editor takes.
class WindowKeyForwarder : public QObject {
public:
    WindowKeyForwarder(EntryGridEditor& editor, QWidget* window) : QObject(&editor), m_editor(editor), m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    try {
        if (event->type() != QEvent::KeyPress)
            return false;
        const bool fromControl = watched != m_window;
        // A disabled window handles no keys of its own.
        if (!fromControl && !m_window->isEnabled())
            return false;
        return m_editor.windowKey(*static_cast<QKeyEvent*>(event), fromControl);
    } catch (...) {
        return ui::handlerFailed();
    }

private:
    EntryGridEditor& m_editor;
    QWidget* m_window;
};
} // namespace

EntryGridEditor::EntryGridEditor(FlexGrid* grid, QLineEdit* box, QLabel* hint, MessageBox& messages, EntryGridSettings settings,
                                 QObject* parent)
    : QObject(parent), m_grid(grid), m_box(box), m_hint(hint), m_messages(messages), m_settings(std::move(settings))
{
    m_gridAlive = grid;
    m_boxAlive = box;
    m_box->installEventFilter(this);
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    for (QScrollBar* bar : {m_grid->horizontalScrollBar(), m_grid->verticalScrollBar()})
        ui::connect(bar, &QScrollBar::valueChanged, this, [this](int) { followScroll(); });
    ui::connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int col, int oldRow, int oldCol) {
        // Only the user's moves (a click on a cell) leave and enter cells.
        if (m_codeMoves > 0 || (row == oldRow && col == oldCol) || oldRow < 0 || oldCol < 0)
            return;
        // A number typed over the cell left is entered first; refused, the cursor stays there.
        if (hasOpenEntry()) {
            setRow(oldRow + 1);
            setCol(oldCol + 1);
            if (!EnterBeforeLeaving())
                return;
            setRow(row + 1);
            setCol(col + 1);
        }
        LeaveCell(oldRow + 1, oldCol + 1);
        EnterCell();
    });
    ui::connect(m_grid, &QTableWidget::cellClicked, this, [this](int, int) {
        if (onClick)
            onClick();
    });
    // What is pasted or dropped into the box passes the key filter of the cell under it, then
    // the number reader where the cell takes a number.
    keepKeyRule(
        m_box,
        [this](QChar key) -> std::optional<QChar> {
            if (key.unicode() < 32 || !m_gridAlive)
                return key;
            const int kept = KeyPress(key.unicode());
            return kept == 0 ? std::nullopt : std::optional<QChar>(QChar(kept));
        },
        &m_messages, {});
    readGivenNumber(
        m_box,
        [this]() -> std::optional<NumberEntry> {
            if (!m_gridAlive)
                return std::nullopt;
            const int row = m_grid->Row();
            const std::optional<text::NumberField> field = numberFieldAt(row, m_grid->Col());
            if (!field)
                return std::nullopt;
            return NumberEntry{*field, text::rowPlace(row), typedLength(m_grid->Col())};
        },
        m_messages);
    // The line as it shows when typing begins over the entry's cell is what a refusal restores:
    // whatever the program wrote into it since the box was laid there (a look-up, a repricing)
    // is part of it.
    ui::connect(m_box, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_entry.entering || m_entry.row < 1 || !m_gridAlive)
            return;
        const bool typed = text != m_entry.given;
        if (typed && !m_entry.typed)
            keepLine();
        m_entry.typed = typed;
        if (typed)
            m_entry.refused = false;
    });
    // The supply and pharmacy requests name what to type on every change of the box.
    if (m_settings.style == EntryGridSettings::Style::Request)
        ui::connect(m_box, &QLineEdit::textChanged, this, [this] {
            if (m_gridAlive)
                setHint(m_grid->Col());
        });
}

QString EntryGridEditor::numberText(int number) const
{
    return m_settings.plainRowNumbers ? QString::number(number) : text::rowNumberText(number);
}

int EntryGridEditor::maxLengthOf(int col) const
{
    return col >= 0 && col < MaxLen.size() && MaxLen[col] > 0 ? MaxLen[col] : kNoLimit;
}

int EntryGridEditor::typedLength(int col) const
{
    const int length = maxLengthOf(col);
    return length == kNoLimit ? 0 : length;
}

void EntryGridEditor::LimitBoxTo(int col)
{
    limitBox(col);
}

void EntryGridEditor::limitBox(int col)
{
    // Typing stops at the column's length and a longer paste is refused; the cell's text that
    // the box takes over is shown whole. A cell that takes a number has no such stop, which would
    // cut one number into another: its length is kept by its reading instead (readEntry), which
    // refuses a longer number in words, typed or pasted.
    const QString header = col >= 0 && col < m_grid->Cols() ? m_grid->TextMatrix(0, col).trimmed() : QString();
    const bool number = numberFieldAt(m_grid->Row(), col).has_value();
    limitTyping(m_box, number ? kNoLimit : maxLengthOf(col), m_messages, header.isEmpty() ? QStringLiteral("the entry") : header);
}

void EntryGridEditor::moveTo(int row, int col)
{
    if (row == m_grid->Row() && col == m_grid->Col())
        return;
    if (requestStyle())
        LeaveCell(m_grid->Row(), m_grid->Col());
    setRow(row);
    setCol(col);
    if (requestStyle())
        EnterCell();
}

void EntryGridEditor::setRow(int row)
{
    QScopedValueRollback<int> moving(m_codeMoves, m_codeMoves + 1);
    m_grid->setRow(row);
}

void EntryGridEditor::setCol(int col)
{
    QScopedValueRollback<int> moving(m_codeMoves, m_codeMoves + 1);
    m_grid->setCol(col);
}

void EntryGridEditor::Layout()
{
    QScopedValueRollback<int> moving(m_codeMoves, m_codeMoves + 1);
    m_grid->clearCells();
    m_grid->setRows(2);
    m_grid->setFormatString(m_settings.formatString);
    m_grid->setCols(m_settings.cols);
    m_grid->setRows(2);
    for (int c = 1; c < m_grid->Cols(); ++c)
        m_grid->setTextMatrix(1, c, QString());
    if (m_settings.numberFirstRow)
        m_grid->setTextMatrix(1, 0, numberText(1));
    if (m_settings.setWidths)
        m_settings.setWidths(*m_grid);
    RowCounter = 1;
    MaxLen = m_settings.maxLen;
    NumericCol = QVector<bool>(qMax(9, m_settings.cols), false);
    for (int c : m_settings.numericCols)
        if (c >= 0 && c < NumericCol.size())
            NumericCol[c] = true;
}

void EntryGridEditor::SetSkipCols(std::initializer_list<int> cols)
{
    SkipCol = QVector<bool>(m_settings.skipColCount, false);
    for (int c : cols)
        if (c >= 0 && c < SkipCol.size())
            SkipCol[c] = true;
}

bool EntryGridEditor::skipped(int col) const
{
    // Columns past the SkipCol table (the package and dosage columns) and the fixed column
    // show no box.
    if (col < 1 || col >= m_grid->Cols())
        return true;
    if (!m_settings.skipCols)
        return false;
    return col >= SkipCol.size() || SkipCol[col];
}

bool EntryGridEditor::closedToBox(int col) const
{
    return requestStyle() ? ExcemptCol(col) : skipped(col);
}

void EntryGridEditor::setHint(int col, bool returnHint)
{
    if (!m_hint)
        return;
    if (returnHint && col == 1) {
        m_hint->setText(QStringLiteral("Type the Charging Code..(See Department Codes for the list)"));
        return;
    }
    const auto it = m_settings.hints.constFind(col);
    if (it != m_settings.hints.constEnd())
        m_hint->setText(it.value());
}

void EntryGridEditor::placeBoxOver(int row, int col, int dx, int dy, int shrinkW, bool setHeight)
{
    m_placed = Placed{row, col, dx, dy, shrinkW, setHeight};
    // The cell shows whole under the box.
    m_grid->showCell(row, col);
    placeBox(m_grid->cellRect(row, col, m_box->parentWidget()), dx, dy, shrinkW, setHeight);
}

void EntryGridEditor::followScroll()
{
    // The grid scrolled: the box moves with the cell it lies over.
    if (m_box->isHidden() || m_placed.row < 1 || m_placed.row >= m_grid->Rows() || m_placed.col < 1 || m_placed.col >= m_grid->Cols())
        return;
    const QRect cell = m_grid->cellRect(m_placed.row, m_placed.col, m_box->parentWidget());
    if (!cell.isValid())
        return;
    const int height = m_placed.setHeight ? cell.height() : m_box->height();
    // Only where the cell shows among the grid's cells: nothing of the box over the headers or
    // outside the grid.
    m_box->setGeometry(m_grid->shownPart(QRect(cell.left() + m_placed.dx, cell.top() + m_placed.dy,
                                               qMax(1, cell.width() - m_placed.shrinkW), height),
                                         m_box->parentWidget()));
}

void EntryGridEditor::placeBox(const QRect& cell, int dx, int dy, int shrinkW, bool setHeight)
{
    if (!cell.isValid())
        return;
    const int height = setHeight ? cell.height() : m_box->height();
    m_box->setGeometry(m_grid->shownPart(QRect(cell.left() + dx, cell.top() + dy, qMax(1, cell.width() - shrinkW), height),
                                         m_box->parentWidget()));
    if (!m_box->isVisible())
        m_box->setVisible(true);
}

void EntryGridEditor::PutTextBox(int col, int row)
{
    if (requestStyle()) {
        const bool placed = !ExcemptCol(col);
        if (placed) {
            if (m_settings.style == EntryGridSettings::Style::ExamRequest && m_hint) {
                m_hint->clear();
                setHint(col);
            }
            placeBoxOver(row, col, px(25), px(25), px(20), true);
        }
        if (m_settings.putTextBoxLoads == EntryGridSettings::BoxText::Always
            || (placed && m_settings.putTextBoxLoads == EntryGridSettings::BoxText::WhenPlaced))
            m_box->setText(m_grid->TextMatrix(row, col));
        // The box opens over no closed cell: left over another cell, what is typed there would
        // reach the closed one.
        if (!placed && !m_box->isHidden() && !(m_entry.row == row && m_entry.col == col)) {
            m_box->setVisible(false);
            clearEntry();
            return;
        }
        layEntry(row, col);
        return;
    }
    setHint(col);
    // The box lies over the very cell it enters, however tall the grid: what is typed reaches
    // the cell the user sees it over.
    if (!ExcemptCol(col))
        placeBoxOver(row, col, px(25), px(25), px(20), true);
    m_box->setText(m_grid->TextMatrix(row, col));
    layEntry(row, col);
}

void EntryGridEditor::PutTextBox1(int col, int row)
{
    setHint(col);
    if (!ExcemptCol1(col))
        placeBoxOver(row, col, px(25), px(25), px(20), false);
    m_box->setText(m_grid->TextMatrix(row, col));
    layEntry(row, col);
}

void EntryGridEditor::PutTextBoxReturn(int& col, int row)
{
    setHint(col, true);
    if (!ExcemptCol1(col))
        placeBoxOver(row, col, px(25), px(25), px(20), false);
    m_grid->setTextMatrix(m_grid->Row(), 1, LastDepartment);
    m_box->clear();
    col = 1;
    setCol(1);
    layEntry(row, 1);
}

bool EntryGridEditor::ExcemptCol(int col) const
{
    for (int i = 0; i <= 5; ++i)
        if (ExemptCols[i] == col)
            return !requestStyle() || !exemptionsApply || exemptionsApply();
    return false;
}

bool EntryGridEditor::ExcemptCol1(int col) const
{
    for (int i = 0; i <= 6; ++i)
        if (ExemptCols[i] == col + 2)
            return true;
    return false;
}

bool EntryGridEditor::CompleteRow(int row)
{
    return completeRow ? completeRow(row) : false;
}

void EntryGridEditor::AddRow(int row)
{
    if (m_grid->Rows() > 2 && !CompleteRow(m_grid->Rows() - 1))
        return;
    if (CompleteRow(row))
        AddRow1(row);
}

void EntryGridEditor::AddRow1(int)
{
    QScopedValueRollback<int> moving(m_codeMoves, m_codeMoves + 1);
    ++RowCounter;
    m_grid->AddItem();
    m_grid->setTextMatrix(m_grid->Rows() - 1, 0, numberText(RowCounter));
}

void EntryGridEditor::DeleteRow(int row)
{
    if (requestStyle()) {
        requestDeleteRow(row);
        return;
    }
    {
        QScopedValueRollback<int> moving(m_codeMoves, m_codeMoves + 1);
        if (row == 1) {
            for (int c = 1; c <= m_settings.firstRowClearTo && c < m_grid->Cols(); ++c)
                m_grid->setTextMatrix(m_grid->Row(), c, QString());
            m_grid->setRowData(m_grid->Row(), QVariant());
            m_box->setText(m_grid->TextMatrix(m_grid->Rows() - 1, 1));
            PutTextBox(1, 1);
        } else if (isEntryRow(row)) {
            emptyRow(row);
        } else if (row > 1 && row < m_grid->Rows()) {
            m_grid->RemoveItem(row);
            --RowCounter;
        }
    }
    // The total follows the rows that remain, before the box is laid on the entry row (whose
    // entry keeps the total as it then shows).
    if (grandTotal)
        grandTotal();
    // The box goes to the entry row's department and the current cell with it: Enter enters the
    // box into the current cell, which must be the one the box shows, not a line left above it.
    setRow(m_grid->Rows() - 1);
    setCol(1);
    m_box->setText(m_grid->TextMatrix(m_grid->Rows() - 1, 1));
    PutTextBox(1, m_grid->Rows() - 1);
}

bool EntryGridEditor::isEntryRow(int row) const
{
    return row > 1 && row == m_grid->Rows() - 1;
}

void EntryGridEditor::emptyRow(int row)
{
    for (int c = 1; c < m_grid->Cols(); ++c)
        m_grid->setTextMatrix(row, c, QString());
    m_grid->setRowData(row, QVariant());
}

bool EntryGridEditor::windowKey(const QKeyEvent& key, bool fromControl)
{
    if (key.key() == Qt::Key_F3) {
        DeleteRow(m_grid->Row());
        return true;
    }
    return !fromControl && m_settings.windowIgnoresEnterEsc
           && (key.key() == Qt::Key_Escape || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

void EntryGridEditor::forwardWindowKeys(QWidget* window)
{
    auto* forwarder = new WindowKeyForwarder(*this, window);
    for (QWidget* control : window->findChildren<QWidget*>())
        control->installEventFilter(forwarder);
    window->installEventFilter(forwarder);
}

void EntryGridEditor::DeleteRowAsked(bool renumber, bool uncountRemoved)
{
    const int row = m_grid->Row();
    if (!QualifiedRow(row)) {
        m_messages.show(QStringLiteral("Row cannot be deleted because there are no entries yet."), Icon::Information, Buttons::Ok,
                        QStringLiteral("MESSAGE"));
        return;
    }
    if (m_messages.show(QStringLiteral("Are you sure to delete the request?"), Icon::Question, Buttons::YesNo,
                        QStringLiteral("MESSAGE"))
        == Answer::Yes) {
        if (m_grid->Rows() < 3 || isEntryRow(row)) {
            m_box->clear();
            emptyRow(row);
        } else {
            m_grid->RemoveItem(row);
            if (uncountRemoved)
                --RowCounter;
            m_box->setText(m_grid->TextMatrix(m_grid->Row(), m_grid->Col()));
        }
        // The box lies over the cell whose text it now holds: what is typed next reaches that
        // cell, and the user sees which. A cell the box passes over shows none: the row now at
        // the cursor may close it (a pharmacy row coded "00", emptied or removed, opened every
        // column of its own).
        if (closedToBox(m_grid->Col())) {
            m_box->setVisible(false);
            clearEntry();
        } else {
            if (!m_box->isHidden())
                placeBoxOver(m_grid->Row(), m_grid->Col(), requestStyle() ? px(25) : 0,
                         requestStyle() ? px(25) : 0, requestStyle() ? px(20) : 0, true);
            layEntry(m_grid->Row(), m_grid->Col());
        }
    }
    if (renumber)
        for (int r = 1; r < m_grid->Rows(); ++r)
            m_grid->setTextMatrix(r, 0, QString::number(r));
}

bool EntryGridEditor::QualifiedRow(int row) const
{
    for (int c = 1; c < m_grid->Cols(); ++c)
        if (!m_grid->TextMatrix(row, c).trimmed().isEmpty())
            return true;
    return false;
}

void EntryGridEditor::EnterCell()
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    if (requestStyle()) {
        if (row < 1 || col < 0)
            return;
        limitBox(col);
        if (m_settings.putTextBoxLoads != EntryGridSettings::BoxText::WhenPlaced)
            m_box->setText(m_grid->TextMatrix(row, col));
        PutTextBox(col, row);
        if (m_box->isVisible() && !m_entry.leaving)
            m_box->setFocus();
        return;
    }
    if (!skipped(col)) {
        m_box->setText(m_grid->TextMatrix(row, col));
        placeBoxOver(row, col, 0, 0, 0, true);
        m_box->selectAll();
        // The focus the user takes elsewhere as the box is left stays there.
        if (!m_entry.leaving)
            m_box->setFocus();
        limitBox(col);
        layEntry(row, col);
    } else if (!m_box->isHidden() && !(m_entry.row == row && m_entry.col == col)) {
        // A cell the box passes over shows none: left over the cell before, what is typed
        // would reach this one.
        m_box->setVisible(false);
        clearEntry();
    }
    if (m_settings.skipCols && m_grid->TextMatrix(row, 1) != QLatin1String("MD") && SkipCol.size() > 5)
        SkipCol[5] = true;
}

void EntryGridEditor::LeaveCell(int row, int col)
{
    m_box->setVisible(false);
    m_box->clear();
    clearEntry();
    if (col < m_settings.leaveAddsRowBelow && CompleteRow(row))
        AddRow(row);
}

void EntryGridEditor::Wrap()
{
    setCol(1);
    if (m_grid->Row() != m_grid->Rows() - 1)
        setRow(m_grid->Row() + 1);
    if (grandTotal)
        grandTotal();
    EnterCell();
}

int EntryGridEditor::addRowIfComplete()
{
    const int row = m_grid->Row();
    if (CompleteRow(row))
        AddRow(row);
    return row;
}

int EntryGridEditor::nextOpenColumn(int col, int last) const
{
    for (int c = col + 1; c <= last && c < m_grid->Cols(); ++c)
        if (!ExcemptCol(c) && !closedToBox(c))
            return c;
    return -1;
}

int EntryGridEditor::previousOpenColumn(int col) const
{
    for (int c = col - 1; c >= 1; --c)
        if (!ExcemptCol(c) && !closedToBox(c))
            return c;
    return -1;
}

void EntryGridEditor::moveToRow(int row, int col)
{
    const bool open = !closedToBox(col);
    moveTo(row, col);
    // The cell the box lay over is closed on the row reached (a pharmacy row coded "00" opens
    // columns that other rows close): the nearest cell of that row the box lies over, before it
    // where there is one, so that the box and the focus stay on the current cell.
    if (!open || !closedToBox(col))
        return;
    int to = previousOpenColumn(col);
    if (to < 1)
        to = nextOpenColumn(col);
    if (to >= 1)
        moveTo(row, to);
}

bool EntryGridEditor::moveKey(int key)
{
    const int col = m_grid->Col();
    const int row = m_grid->Row();
    switch (key) {
    case Qt::Key_Home:
        if (const int c = previousOpenColumn(col); c >= 0)
            moveTo(row, c);
        return true;
    case Qt::Key_End:
        // One step right at a time up to the bound; a search that ends on an exempt column at
        // the bound leaves the box where it is.
        if (const int c = nextOpenColumn(col, m_grid->Cols() - m_settings.endBoundFromLast); c >= 0)
            moveTo(row, c);
        return true;
    case Qt::Key_Up:
        if (row > 1)
            moveToRow(row - 1, col);
        return true;
    case Qt::Key_Down:
        if (row < m_grid->Rows() - 1)
            moveToRow(row + 1, col);
        return true;
    default:
        return false;
    }
}

std::optional<text::NumberField> EntryGridEditor::numberFieldAt(int row, int col) const
{
    if (numberFieldOf)
        if (std::optional<text::NumberField> field = numberFieldOf(row, col))
            return field;
    const auto it = m_settings.numberFields.constFind(col);
    if (it == m_settings.numberFields.constEnd())
        return std::nullopt;
    return it.value();
}

bool EntryGridEditor::PutNumber(int row, int col, const QString& text)
{
    if (const std::optional<text::NumberField> field = numberFieldAt(row, col))
        return putNumber(*m_grid, row, col, text, *field, m_messages,
                         m_settings.programKeepsLength.contains(col) ? typedLength(col) : 0);
    m_grid->setTextMatrix(row, col, text);
    return true;
}

std::optional<QString> EntryGridEditor::NumberForCell(int row, int col, const QString& text)
{
    if (const std::optional<text::NumberField> field = numberFieldAt(row, col))
        return readPutNumber(row, text, *field, m_messages, m_settings.programKeepsLength.contains(col) ? typedLength(col) : 0);
    return text;
}

void EntryGridEditor::SetLine(const LineCells& cells)
{
    const bool laid = m_entry.row >= 1 && m_entry.row < m_grid->Rows();
    const int row = laid ? m_entry.row : m_grid->Row();
    if (row < 1 || row >= m_grid->Rows())
        return;
    QScopedValueRollback<int> moving(m_codeMoves, m_codeMoves + 1);
    for (const auto& [col, text] : cells)
        if (col >= 1 && col < m_grid->Cols() && m_grid->TextMatrix(row, col) != text)
            m_grid->setTextMatrix(row, col, text);
}

bool EntryGridEditor::TakePutNumbers(int fromRow, const QList<int>& columns)
{
    return takePutNumbers(*m_grid, fromRow, columns, [this](int row, int col) { return numberFieldAt(row, col); }, m_messages);
}

bool EntryGridEditor::TakeBoxNumber()
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    const std::optional<text::NumberField> field = numberFieldAt(row, col);
    if (!field)
        return true;
    // The column's length holds for what the user typed; a cell's text the box took over, or a
    // text the program put there, is read whole.
    const int length = m_box->isModified() ? typedLength(col) : 0;
    const text::NumberReading reading = readEntry(m_box->text(), {*field, text::rowPlace(row), length});
    if (!reading.taken()) {
        // Refused: told, and the line and the box as they showed as the entry began.
        m_messages.show(reading.refusal, Icon::Exclamation);
        m_lastEnter = Next::Refuse;
        if (m_entry.row == row && m_entry.col == col) {
            refuseEntry();
        } else {
            m_box->setText(m_grid->TextMatrix(row, col));
            m_box->selectAll();
            layEntry(row, col);
        }
        return false;
    }
    if (!m_box->text().trimmed().isEmpty() && m_box->text() != reading.shown)
        m_box->setText(reading.shown);
    return true;
}

bool EntryGridEditor::enterColumn(int col)
{
    if (!TakeBoxNumber())
        return false;
    const int row = m_grid->Row();
    const EnterOutcome outcome = onEnter ? onEnter(col) : EnterOutcome{};
    m_lastEnter = outcome.next;
    if (outcome.next == Next::Refuse) {
        refuseEntry();
        return false;
    }
    if (outcome.next == Next::Stop)
        return false;
    if (outcome.next == Next::Complete) {
        if (requestStyle())
            RequestCompletion(col);
        else
            CompletionStep(outcome.handledColumn < 0 ? m_grid->Col() : outcome.handledColumn);
    }
    // A box left over the cell it entered (the next cell shows none) holds what the cell holds
    // now: nothing typed there is open any more.
    if (m_entry.row == row && m_entry.col == col && !m_box->isHidden() && m_box->text() == m_grid->TextMatrix(row, col))
        layEntry(row, col);
    return true;
}

void EntryGridEditor::CompletionStep(int handledColumn)
{
    const int row = addRowIfComplete();
    const QString department = m_grid->TextMatrix(row, 1);
    const int col = m_grid->Col();
    if (department == QLatin1String("MD") && handledColumn == 5 && col == 5) {
        Wrap();
        return;
    }
    if (col == 4 && isStockDepartment && isStockDepartment(department.trimmed())) {
        AddRow(row);
        if (SkipCol.size() > 7)
            SkipCol[7] = true;
        ExemptCols[7] = 7;
        Wrap();
        return;
    }
    if (department != QLatin1String("MD") && col == 7) {
        Wrap();
        return;
    }
    // A line is typed from its department: one entered without it goes back there.
    if (department.trimmed().isEmpty()) {
        setCol(1);
        if (grandTotal)
            grandTotal();
        EnterCell();
        return;
    }
    // The box goes on to the next cell it lies over; past the line's last one, to the next line.
    const int next = nextOpenColumn(col);
    if (next < 0) {
        Wrap();
        return;
    }
    setCol(next);
    if (grandTotal)
        grandTotal();
    EnterCell();
}

void EntryGridEditor::FocusBox()
{
    if (!m_gridAlive || !m_boxAlive || !m_grid->isEnabled())
        return;
    if (!m_box->isHidden() && m_entry.row == m_grid->Row() && m_entry.col == m_grid->Col()) {
        // (Its cell scrolled out of sight meanwhile: the cell shows again, and the box over it.)
        if (!m_grid->cellShown(m_entry.row, m_entry.col))
            m_grid->showCell(m_entry.row, m_entry.col);
        m_box->setFocus();
        return;
    }
    // A current cell the box does not lie over: the first cell of its row that it does.
    if (closedToBox(m_grid->Col()))
        if (const int first = nextOpenColumn(0); first >= 1)
            setCol(first);
    EnterCell();
    if (m_box->isVisible())
        m_box->setFocus();
}

void EntryGridEditor::RequestCompletion(int col)
{
    addRowIfComplete();
    if (col == m_settings.wrapColumn) {
        moveTo(m_grid->Row() != m_grid->Rows() - 1 ? m_grid->Row() + 1 : m_grid->Row(), 1);
        return;
    }
    if (const int next = nextOpenColumn(col); next >= 0)
        moveTo(m_grid->Row(), next);
}

void EntryGridEditor::requestDeleteRow(int row)
{
    {
        QScopedValueRollback<int> moving(m_codeMoves, m_codeMoves + 1);
        if (row == 1) {
            for (int c = 1; c <= m_settings.firstRowClearTo && c < m_grid->Cols(); ++c)
                m_grid->setTextMatrix(m_grid->Row(), c, QString());
            m_grid->setRowData(m_grid->Row(), QVariant());
        } else if (isEntryRow(row)) {
            emptyRow(row);
        } else if (row > 1 && row < m_grid->Rows()) {
            m_grid->RemoveItem(row);
            --RowCounter;
            if (m_settings.renumberAfterDelete)
                for (int r = 1; r < m_grid->Rows(); ++r)
                    m_grid->setTextMatrix(r, 0, QString::number(r));
        }
        // The box stands over the last row's code and the current cell goes with it, so that
        // what is typed next lands where the box shows it.
        m_grid->setRow(m_grid->Rows() - 1);
        m_grid->setCol(1);
    }
    const int last = m_grid->Rows() - 1;
    m_box->setText(m_grid->TextMatrix(last, 1));
    limitBox(1);
    m_box->setFocus();
    PutTextBox(1, last);
}

bool EntryGridEditor::requestKeyDown(int key)
{
    using Style = EntryGridSettings::Style;
    if (beforeKey)
        beforeKey();
    const int col = m_grid->Col();
    const int row = m_grid->Row();
    if (m_settings.style == Style::Request)
        setHint(col);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool sideways = key == Qt::Key_Left || key == Qt::Key_Right;
    if (!enter && !sideways && key != Qt::Key_Home && key != Qt::Key_End && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    if (m_settings.style == Style::ExamRequest && row >= 1 && !m_box->isHidden() && m_entry.row == row && m_entry.col == col) {
        // The box's text goes into the cell it stands over, and only there. What goes into a
        // number cell passes the number reader first: a refused text is told, and the line and
        // the box show what they showed as the entry began.
        if (!TakeBoxNumber())
            return true;
        m_grid->setTextMatrix(row, col, m_box->text());
        if (committed)
            committed(m_grid->TextMatrix(row, col));
    }
    if (enter) {
        if (!enterColumn(col))
            return true;
    } else {
        moveKey(key);
    }
    const int now = m_grid->Col();
    if (!(m_settings.style == Style::ExamRequest && sideways))
        limitBox(now);
    if (m_settings.style == Style::Request)
        m_box->setText(m_grid->TextMatrix(m_grid->Row(), now));
    PutTextBox(now, m_grid->Row());
    return enter || key == Qt::Key_Up || key == Qt::Key_Down;
}

void EntryGridEditor::layEntry(int row, int col)
{
    m_entry.row = row;
    m_entry.col = col;
    m_entry.given = m_box->text();
    m_entry.typed = false;
    m_entry.refused = false;
    keepLine();
}

void EntryGridEditor::keepLine()
{
    m_entry.line.clear();
    m_entry.lineData = QVariant();
    if (m_entry.row >= 1 && m_entry.row < m_grid->Rows()) {
        for (int c = 0; c < m_grid->Cols(); ++c)
            m_entry.line << m_grid->TextMatrix(m_entry.row, c);
        m_entry.lineData = m_grid->RowData(m_entry.row);
    }
    m_entry.total = totalBox ? totalBox->text() : QString();
}

void EntryGridEditor::clearEntry()
{
    const bool leaving = m_entry.leaving, entering = m_entry.entering;
    m_entry = Entry{};
    m_entry.leaving = leaving;
    m_entry.entering = entering;
}

void EntryGridEditor::refuseEntry()
{
    const Entry was = m_entry;
    if (was.row < 1 || was.row >= m_grid->Rows() || was.col < 1 || was.col >= m_grid->Cols()) {
        m_box->selectAll();
        return;
    }
    {
        QScopedValueRollback<int> moving(m_codeMoves, m_codeMoves + 1);
        for (int c = 1; c < was.line.size() && c < m_grid->Cols(); ++c)
            if (m_grid->TextMatrix(was.row, c) != was.line.at(c))
                m_grid->setTextMatrix(was.row, c, was.line.at(c));
        if (!was.line.isEmpty())
            m_grid->setRowData(was.row, was.lineData);
        m_grid->setRow(was.row);
        m_grid->setCol(was.col);
    }
    if (totalBox)
        totalBox->setText(was.total);
    // The box over the entry's cell again (a refusal of the window's may have moved it on).
    if (!m_box->isHidden()) {
        if (requestStyle())
            placeBoxOver(was.row, was.col, px(25), px(25), px(20), true);
        else
            placeBoxOver(was.row, was.col, 0, 0, 0, true);
    }
    m_box->setText(was.cellText());
    m_box->selectAll();
    layEntry(was.row, was.col);
    m_entry.line = was.line;
    m_entry.lineData = was.lineData;
    m_entry.total = was.total;
    m_entry.refused = true;
}

EntryGridEditor::Next EntryGridEditor::pressEnter()
{
    // Enter enters the box's text into the current cell, with the box over it: the program
    // moved the current cell (a refused look-up that goes back to the item code), and the box
    // and its entry go with it, so that what was typed reaches only the cell under the box.
    const int row = m_grid->Row(), col = m_grid->Col();
    if (row >= 1 && row < m_grid->Rows() && col >= 1 && col < m_grid->Cols() && (m_entry.row != row || m_entry.col != col)) {
        m_entry.row = row;
        m_entry.col = col;
        m_entry.given = m_grid->TextMatrix(row, col);
        m_entry.typed = m_box->text() != m_entry.given;
        keepLine();
        if (!m_box->isHidden())
            placeBoxOver(row, col, requestStyle() ? px(25) : 0, requestStyle() ? px(25) : 0,
                     requestStyle() ? px(20) : 0, true);
    }
    // The total as it shows as the key goes down is what a refusal shows again: typing in the box
    // changes no total, and a command since the entry was laid (a save, a deleted row) may have
    // written it.
    if (totalBox)
        m_entry.total = totalBox->text();
    m_lastEnter = Next::Complete;
    m_held = false;
    {
        QScopedValueRollback<bool> entering(m_entry.entering, true);
        KeyDown(Qt::Key_Return);
    }
    const Next ended = m_lastEnter;
    if (!requestStyle() && ended != Next::Refuse)
        KeyPress(13);
    return ended;
}

void EntryGridEditor::holdCommand()
{
    m_held = true;
}

void EntryGridEditor::tellNotEntered(int row, int col)
{
    QString column = col >= 0 && col < m_grid->Cols() ? m_grid->TextMatrix(0, col).simplified() : QString();
    if (column.isEmpty())
        column = QStringLiteral("entry");
    m_messages.show(text::rowPlace(row) + QStringLiteral(": the ") + column
                        + QStringLiteral(" typed is not entered yet. Press Enter in the cell to enter it."),
                    Icon::Exclamation);
}

bool EntryGridEditor::hasOpenEntry() const
{
    return !m_box->isHidden() && m_box->text() != m_entry.given && m_entry.row >= 1 && m_entry.row < m_grid->Rows()
           && m_entry.col >= 1 && m_entry.col < m_grid->Cols();
}

bool EntryGridEditor::TakeOpenEntry()
{
    const bool command = !m_entry.leaving;
    const bool taken = takeOpenEntryNow();
    // A command goes on to read the grid as it shows now.
    if (taken && command)
        emit gridRead();
    return taken;
}

bool EntryGridEditor::takeOpenEntryNow()
{
    if (!hasOpenEntry())
        return true;
    const int row = m_entry.row, col = m_entry.col;
    const QString typed = m_box->text();
    const ShownLines shown = shownLines(*m_grid, row, col, typed);
    setRow(row);
    setCol(col);
    // Entered as Enter enters it: the number reader, then the window's Enter logic and look-ups.
    const Next ended = pressEnter();
    const bool stillOpen = hasOpenEntry() && m_entry.row == row && m_entry.col == col;
    if (ended != Next::Refuse && !stillOpen) {
        // Entered, a line shows less than the user saw (begun anew, emptied), or a command's
        // entry changed another line (priced again): held as the window holds a package's lines,
        // the user sees it before anything goes on.
        if (!m_held && (linesEmptied(*m_grid, shown) || ((!m_entry.leaving || m_leftForCommand) && otherLinesChanged(*m_grid, shown))))
            m_held = true;
        return !m_held;
    }
    if (ended != Next::Refuse) {
        // Neither entered nor refused (a pick list closed without a choice): said in words, and
        // the line as it showed.
        refuseEntry();
        tellNotEntered(row, col);
    }
    // A command keeps the box over what was typed, for the user to mend; the box that leaves
    // its cell shows the cell's text again.
    if (!m_entry.leaving && !m_box->isHidden() && m_entry.row == row && m_entry.col == col) {
        m_box->setText(typed);
        m_box->selectAll();
        m_box->setFocus();
    }
    return false;
}

bool EntryGridEditor::EnterBeforeLeaving()
{
    if (m_entry.leaving || !hasOpenEntry())
        return true;
    const int row = m_entry.row, col = m_entry.col;
    // A key leaves the box with the focus; the focus taken elsewhere stays there.
    const bool focused = m_box->hasFocus();
    bool taken = false, held = false;
    {
        QScopedValueRollback<bool> leaving(m_entry.leaving, true);
        taken = TakeOpenEntry();
        held = m_held;
        // Entered as Enter enters it (the window's logic may have moved on), or refused: the
        // cursor is on the cell again, the box over it showing what the cell holds. Held by the
        // window, the cursor and the box stay where the window laid them.
        if (!held) {
            setRow(row);
            setCol(col);
        }
        // A window's Enter that put the box away keeps it away.
        if (taken && !m_box->isHidden())
            EnterCell();
    }
    if (taken) {
        if (focused && m_box->isVisible())
            m_box->setFocus();
        return true;
    }
    // Entered, and held by the window: the move or the click goes no further, and the grid
    // shows what the window laid out, the focus in the box where the window laid it (a package's
    // lines loaded: the entry row).
    if (held) {
        if (m_box->isVisible())
            m_box->setFocus();
        return false;
    }
    if (requestStyle())
        PutTextBox(col, row);
    if (m_entry.row == row && m_entry.col == col) {
        m_box->setText(m_entry.cellText());
        m_entry.given = m_box->text();
        // Refused, the box stays over its cell, in sight.
        m_grid->showCell(row, col);
    }
    m_box->selectAll();
    if (m_box->isVisible())
        m_box->setFocus();
    return false;
}

bool EntryGridEditor::KeyDown(int key)
{
    if (requestStyle())
        return requestKeyDown(key);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!enterColumn(m_grid->Col()))
            return true;
    } else if (!moveKey(key)) {
        return false;
    }
    EnterCell();
    return true;
}

int EntryGridEditor::KeyPress(int keyAscii)
{
    const int col = m_grid->Col();
    if (col == 5 && keyAscii == 13 && m_settings.skipCols)
        AddRow(m_grid->Row());
    // A cell that takes a number drops no key: the number reader reads what was typed, whole,
    // when the entry is taken, so that a dropped key never joins two numbers into another.
    if (keyAscii >= 32 && numberFieldAt(m_grid->Row(), col))
        return keyAscii;
    if (col >= 0 && col < NumericCol.size() && NumericCol[col]) {
        if (!(keyAscii == 8 || (keyAscii >= 46 && keyAscii <= 57)))
            return 0;
    } else if (allUppers) {
        keyAscii = allUppers(keyAscii);
    }
    if (keyAscii == '.' && m_settings.wholeNumberCols.contains(col))
        return 0;
    return keyAscii;
}

void EntryGridEditor::layBoxOverCurrentCell()
{
    const int row = m_grid->Row(), col = m_grid->Col();
    if (row < 1 || col < 1)
        return;
    if (!m_box->isHidden() && m_entry.row == row && m_entry.col == col) {
        m_box->setFocus();
        return;
    }
    if (!m_box->isHidden() && m_entry.row >= 1) {
        const int fromRow = m_entry.row, fromCol = m_entry.col;
        if (hasOpenEntry()) {
            setRow(fromRow);
            setCol(fromCol);
            if (!EnterBeforeLeaving())
                return;
            setRow(row);
            setCol(col);
        }
        LeaveCell(fromRow, fromCol);
    }
    EnterCell();
}

bool EntryGridEditor::eventFilter(QObject* watched, QEvent* event)
try {
    // A window closing destroys its grid and its box one after the other: what is left of them
    // takes no part in an entry.
    if (!m_gridAlive || !m_boxAlive)
        return false;
    if (watched == m_grid->viewport()) {
        // A click on a cell that the press left current (the cell already current, or another one
        // whose entry ran as the press made it current): the box lies over it. A click refused as
        // the box left its cell never reaches here.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const auto [row, col] = m_grid->cellAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (row >= 1 && row == m_grid->Row() && col == m_grid->Col())
                layBoxOverCurrentCell();
        }
        return false;
    }
    if (watched == m_grid) {
        // Enter on the grid itself enters nothing: the box comes over the current cell.
        if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
            layBoxOverCurrentCell();
            return true;
        }
        return false;
    }
    if (watched != m_box)
        return false;
    // A key for the box while its cell is scrolled out of sight: the cell shows again first.
    if (event->type() == QEvent::KeyPress && !m_box->isHidden() && m_placed.row >= 1 && m_placed.row < m_grid->Rows()
        && !m_grid->cellShown(m_placed.row, m_placed.col))
        m_grid->showCell(m_placed.row, m_placed.col);
    switch (event->type()) {
    case QEvent::FocusIn:
        limitBox(m_grid->Col());
        // Back after a refusal (the focus taken elsewhere lost the selection): the box's text
        // selected, so that the next key typed replaces it.
        if (m_entry.refused)
            m_box->selectAll();
        return false;
    case QEvent::FocusOut: {
        // The user takes the focus elsewhere (Tab, Shift+Tab, a click on another control or on
        // the grid): a number typed in the box is entered there and then, as Enter enters it.
        // Refused (and told), the box has the focus back and the click that took it goes no
        // further.
        auto* focus = static_cast<QFocusEvent*>(event);
        const bool toClose = m_codeMoves == 0 && leftByUser(focus) && clickedOnto(focus, closeButtons);
        if (toClose && hasOpenEntry()) {
            // A click on Close or Exit: what was typed and not entered is neither looked up nor
            // refused; the line shows again what it showed as the entry began (a close answered
            // No keeps no entry open behind the focus).
            QScopedValueRollback<int> moving(m_codeMoves, m_codeMoves + 1);
            for (int c = 1; c < m_entry.line.size() && c < m_grid->Cols(); ++c)
                if (m_grid->TextMatrix(m_entry.row, c) != m_entry.line.at(c))
                    m_grid->setTextMatrix(m_entry.row, c, m_entry.line.at(c));
            const QSignalBlocker quiet(m_box);
            m_box->setText(m_entry.given);
            m_entry.typed = false;
        }
        const quint64 dialogs = dialogsShown();
        // Left for a command, the entry is held as a command holds it (another line changed).
        QScopedValueRollback<bool> forCommand(m_leftForCommand, leftForCommand(focus));
        if (m_codeMoves == 0 && leftByUser(focus) && m_box->isEnabled() && !toClose && !EnterBeforeLeaving()) {
            if (focus->reason() == Qt::MouseFocusReason)
                dropClickUnderWay();
            // The box has the focus back, its text selected: its own handling of the focus
            // leaving would only drop the selection.
            return m_box->hasFocus();
        }
        // Entered, but through a pick list or a question (the user answered it, not the click):
        // the click goes no further and the box over the current cell has the focus, for the
        // line's next cell.
        if (focus->reason() == Qt::MouseFocusReason && !toClose && dialogsShown() != dialogs && m_gridAlive && m_grid->isEnabled()) {
            dropClickUnderWay();
            FocusBox();
            return m_box->hasFocus();
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (onClick)
            onClick();
        return false;
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(event);
        const int key = e->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (requestStyle() && !enter && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // A key that moves the cell or reloads the box from it enters a number typed first.
            const bool moves = key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Up || key == Qt::Key_Down
                               || key == Qt::Key_Left || key == Qt::Key_Right;
            if (moves && !EnterBeforeLeaving())
                return true;
            // Every key goes down first (the pharmacy's first step, the hint); the box still
            // receives the keys the editor does not consume.
            if (KeyDown(key))
                return true;
            if (key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right)
                return false;
        } else if (enter) {
            pressEnter();
            return true;
        } else if (key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Up || key == Qt::Key_Down) {
            if (!EnterBeforeLeaving())
                return true;
            KeyDown(key);
            return key == Qt::Key_Up || key == Qt::Key_Down;   // the box still moves its caret on Home and End
        }
        if (key == Qt::Key_Backspace) {
            return KeyPress(8) == 0;
        }
        const QString text = e->text();
        if (text.size() != 1 || text[0].unicode() < 32 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const int typed = text[0].unicode();
        const int kept = KeyPress(typed);
        if (kept == 0)
            return true;
        if (kept != typed) {
            m_box->insert(QString(QChar(kept)));
            return true;
        }
        return false;
    }
    default:
        return false;
    }
} catch (...) {
    return ui::handlerFailed();
}

} // namespace ui
