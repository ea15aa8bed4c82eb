// The floating-box editor on its widgets: keys typed into the box, the moves and the growth of
// the grid, the click rule, the box's text into the cell, deletion with renumbering, the totals.
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FloatingBoxEditor.h"
#include "support/Scripted.h"
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

using testing::ScriptedMessageBox;
using ui::FloatingBoxEditor;
using ui::FloatingBoxSettings;

namespace {

// The assessment entry's grid: 14 columns, one row, the box opens on 1, 2 and 5.
FloatingBoxSettings entrySettings()
{
    FloatingBoxSettings s;
    s.skipAtLoad = {3, 4, 6, 7, 8, 9, 10, 11, 12, 13};
    s.headers = {QString(), "Department", "Code", "Particular", "Price", "Quantity", "Amount"};
    s.widths = {300, 1000, 1200, 3900, 1000, 1000, 1000, 0, 0, 0, 0, 500, 0, 0};
    return s;
}

// The package builder's new-package grid: 11 columns, 8 rows, growth armed by the first wrap,
// the box's text into the cell while typing, leaving a cell hides the box.
FloatingBoxSettings builderSettings()
{
    FloatingBoxSettings s;
    s.columns = 11;
    s.rowsAtLoad = 8;
    s.skipAtLoad = {3, 7, 8, 9, 10};
    s.digitKeys = "1234567890.";
    s.boxTextIntoCellWhileTyping = true;
    s.leaveCellHidesBox = true;
    s.growth = FloatingBoxSettings::Growth::Armed;
    s.dropApostrophe = false;
    s.resetToFirstColumn = true;
    s.clickToFirstColumn = {2, 4, 6};
    s.numberRowsOnDelete = false;
    s.clearCellsAtInit = false;
    return s;
}

// The older assessment's grid: a move from the amount always goes on to the next row.
FloatingBoxSettings olderSettings()
{
    FloatingBoxSettings s = builderSettings();
    s.columns = 15;
    s.rowsAtLoad = 1;
    s.skipAtLoad = {3, 4, 7, 8, 9, 10};
    s.leaveCellHidesBox = false;
    s.lastEntryColumn = 6;
    s.clickToFirstColumn = {};
    return s;
}

// The grid of the entry, the builder or the older assessment ("entry", "builder", "older") with
// its columns named; the older windows keep the box over its cell when a closed cell is clicked.
FloatingBoxSettings namedGridSettings(const QString& grid)
{
    FloatingBoxSettings s = grid == "entry" ? entrySettings() : grid == "builder" ? builderSettings() : olderSettings();
    s.keepBoxCellOnSkipClick = grid == "older";
    s.headers = {QString(), "Department", "Code", "Particular", "Price", "Quantity", "Amount"};
    return s;
}

struct Window {
    explicit Window(ScriptedMessageBox& box, const FloatingBoxSettings& s)
    {
        widget = std::make_unique<QWidget>();
        widget->resize(900, 400);
        grid = new ui::FlexGrid(widget.get());
        grid->setGeometry(0, 0, 880, 300);
        entry = new QLineEdit(widget.get());
        entry->hide();
        total = new QLineEdit(widget.get());
        save = new QPushButton("Save", widget.get());
        editor = std::make_unique<FloatingBoxEditor>(grid, entry, box, s);
        editor->totalBox = total;
        editor->saveButton = save;
        editor->InitEntryGrid();
        widget->show();
    }
    void type(const QString& text) { QTest::keyClicks(entry, text); }
    // The box laid over (1, column) with the cell's text, then that text typed over (an empty
    // text erases it).
    void typeOver(int column, const QString& text)
    {
        editor->setCell(1, column);
        editor->ShowEntryBox();
        entry->selectAll();
        if (text.isEmpty())
            QTest::keyClick(entry, Qt::Key_Backspace);
        else
            type(text);
    }
    void enter() { QTest::keyClick(entry, Qt::Key_Return); }
    // Made the active window, as the user has it when the mouse and Tab move the focus.
    bool activate()
    {
        widget->activateWindow();
        return QTest::qWaitForWindowActive(widget.get());
    }
    std::unique_ptr<QWidget> widget;
    ui::FlexGrid* grid;
    QLineEdit* entry;
    QLineEdit* total;
    QPushButton* save;
    std::unique_ptr<FloatingBoxEditor> editor;
};

// A window's commit of the quantity (column 5): a quantity above 8 is refused in the window's
// own words; any other one is written with its amount at 10 a unit and the total follows, and
// the box moves on, as it does from any other column. `moves` counts the commits that moved on.
void quantityCommit(Window& w, ScriptedMessageBox& box, int* moves = nullptr)
{
    w.editor->onEnter = [&w, &box, moves](int c) {
        FloatingBoxEditor& e = *w.editor;
        if (c == 1 && w.entry->text() == QLatin1String("ZZ")) {
            e.RefuseEntry("No such department.");
            return FloatingBoxEditor::After::End;
        }
        if (c == 5) {
            const std::optional<double> q = e.ReadNumber(5, w.entry->text());
            if (!q)
                return FloatingBoxEditor::After::End;
            if (*q > 8) {
                box.show("No more than 8.", ui::Icon::None, ui::Buttons::Ok, QString());
                return FloatingBoxEditor::After::End;
            }
            e.setCellText(5, w.entry->text());
            e.setCellText(6, QString::number(*q * 10));
            e.ComputeGrandTotal();
        }
        if (moves)
            ++*moves;
        e.MoveOn();
        return FloatingBoxEditor::After::End;
    };
    w.grid->setTextMatrix(1, 1, "LB");
    w.grid->setTextMatrix(1, 5, "1");
    w.grid->setTextMatrix(1, 6, "10");
}

// The grid of `grid`'s kind ("entry", "builder", "older") with one line and the quantity's
// commit, made the active window (nothing when it could not be); the messages told before are
// forgotten.
std::unique_ptr<Window> oneRowWindow(ScriptedMessageBox& box, const QString& grid)
{
    box.clear();
    auto w = std::make_unique<Window>(box, namedGridSettings(grid));
    if (!w->activate())
        return nullptr;
    w->grid->setRows(2);
    quantityCommit(*w, box);
    return w;
}

// The box left one way: "Enter", "Tab", "Shift+Tab", "a click on a closed cell" (row 1's
// Particular), "Up ..." or "Down ...".
void leaveBox(Window& w, const QString& way)
{
    if (way == "Enter")
        w.enter();
    else if (way == "Tab")
        QTest::keyClick(w.entry, Qt::Key_Tab);
    else if (way == "Shift+Tab")
        QTest::keyClick(w.entry, Qt::Key_Backtab, Qt::ShiftModifier);
    else if (way == "a click on a closed cell")
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->cellRect(1, 3, w.grid->viewport()).center());
    else
        QTest::keyClick(w.entry, way.startsWith("Up") ? Qt::Key_Up : Qt::Key_Down);
}

} // namespace

class TestFloatingBoxEditor : public QObject {
    Q_OBJECT

    ScriptedMessageBox box;

private slots:
    // A window closing destroys its grid before its box: the box's last events (a key on its
    // way, its focus lost) reach an editor whose grid is gone, which leaves them to the box.
    void theBoxOutlivesItsGrid()
    {
        box.clear();
        Window w(box, namedGridSettings("builder"));
        w.editor->ShowEntryBox();
        w.entry->setFocus();
        delete w.grid;
        w.grid = nullptr;
        QTest::keyClick(w.entry, Qt::Key_A);
        QTest::keyClick(w.entry, Qt::Key_Return);
        QCOMPARE(w.entry->text(), QStringLiteral("a"));
        delete w.entry;
        w.entry = nullptr;
        QCOMPARE(box.texts(), QStringList());
    }

    void cleanup() { box.verify(); }

    // The grid scrolled (to a column at its far edge, or a row below): the box moves with the
    // cell it lies over, so that it never shows over another cell, and shows only where its cell
    // shows among the grid's cells (never over the headers or outside the grid); a key typed then
    // brings its cell back into sight, the box over it whole with what was typed.
    void theBoxFollowsItsCellWhenTheGridScrolls_data()
    {
        QTest::addColumn<bool>("across");
        QTest::newRow("across") << true;
        QTest::newRow("down") << false;
    }
    void theBoxFollowsItsCellWhenTheGridScrolls()
    {
        QFETCH(bool, across);
        Window w(box, entrySettings());
        for (int c = 1; c < w.grid->Cols(); ++c)
            w.grid->setColWidthTw(c, 3000);
        w.grid->setRows(40);
        w.editor->setCell(2, 2);
        w.editor->ShowEntryBox();
        QCoreApplication::processEvents();
        QCOMPARE(w.entry->geometry(), w.grid->cellRect(2, 2, w.entry->parentWidget()));
        QScrollBar* bar = across ? w.grid->horizontalScrollBar() : w.grid->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const QRect cells(w.grid->viewport()->mapTo(w.entry->parentWidget(), QPoint(0, 0)), w.grid->viewport()->size());
        const QRect shown = w.grid->cellRect(2, 2, w.entry->parentWidget()).intersected(cells);
        QCOMPARE(w.entry->geometry().isEmpty(), shown.isEmpty());
        if (!shown.isEmpty())
            QCOMPARE(w.entry->geometry(), shown);
        else
            QVERIFY(!w.entry->geometry().intersects(cells));
        QCOMPARE((QList<int>{w.editor->row(), w.editor->column()}), (QList<int>{2, 2}));
        QTest::keyClicks(w.entry, QStringLiteral("AB"));
        QCOMPARE(w.entry->geometry(), w.grid->cellRect(2, 2, w.entry->parentWidget()));
        QVERIFY(cells.contains(w.entry->geometry()));
        QCOMPARE(w.entry->text(), QStringLiteral("AB"));
    }

    void layoutAtLoad()
    {
        Window w(box, entrySettings());
        QCOMPARE(w.grid->Cols(), 14);
        QCOMPARE(w.grid->Rows(), 2);
        QCOMPARE(w.grid->TextMatrix(0, 3), QString("Particular"));
        QCOMPARE(w.grid->colWidthTw(3), 3900);
        Window b(box, builderSettings());
        QCOMPARE(b.grid->Cols(), 11);
        QCOMPARE(b.grid->Rows(), 9);
    }

    // Keys typed into the box on a column, as the box then reads.
    void keysTyped_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("entry: department lb") << "entry" << 1 << "lb" << "LB";
        QTest::newRow("entry: apostrophe in code") << "entry" << 2 << "o'neil" << "ONEIL";
        // A number cell drops no key (a dropped key joined "1a2" into 12): what is typed is
        // shown, and read whole by the number reader at Enter.
        QTest::newRow("entry: letters in quantity") << "entry" << 5 << "1a2.b" << "1a2.b";
        QTest::newRow("builder: point in quantity") << "builder" << 5 << "1.5x" << "1.5x";
        QTest::newRow("builder: apostrophe kept") << "builder" << 2 << "o'k" << "O'K";
    }
    void keysTyped()
    {
        QFETCH(QString, grid);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Window w(box, grid == "entry" ? entrySettings() : builderSettings());
        w.editor->setSKIP(column, false);
        w.editor->setCell(1, column);
        w.editor->ShowEntryBox();
        w.type(typed);
        QCOMPARE(w.entry->text(), shown);
        // Backspace passes every filter.
        QTest::keyClick(w.entry, Qt::Key_Backspace);
        QCOMPARE(w.entry->text(), shown.left(shown.size() - 1));
    }

    void boxLiesOverTheCell()
    {
        Window w(box, entrySettings());
        w.editor->setCell(1, 2);
        w.grid->setTextMatrix(1, 2, "CBC");
        w.editor->ShowEntryBox();
        QVERIFY(w.entry->isVisible());
        QCOMPARE(w.entry->geometry(), w.grid->cellRect(1, 2, w.widget.get()));
        QCOMPARE(w.entry->text(), QString("CBC"));
        QCOMPARE(w.entry->selectedText(), QString("CBC"));
        // A SKIP column shows nothing: the box stays where it was.
        w.editor->setCell(1, 3);
        w.editor->ShowEntryBox();
        QCOMPARE(w.entry->geometry(), w.grid->cellRect(1, 2, w.widget.get()));
    }

    // New lines laid while the user works elsewhere (a package looked up by its code): the box
    // left over a line of the old ones goes, and Shift+Tab never brings the focus into it.
    void newLinesPutTheBoxAway()
    {
        Window w(box, builderSettings());
        QVERIFY(w.activate());
        w.typeOver(1, "LB");
        w.save->setFocus();
        QVERIFY(w.save->hasFocus());
        w.editor->InitEntryGrid();
        QVERIFY(!w.entry->isVisible());
        QVERIFY(!w.entry->hasFocus());
        QCOMPARE(w.editor->entry().row, 0);
    }

    // Enter on the last open column of a row, by growth and row count.
    void growth_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("rows");        // data rows before the wrap
        QTest::addColumn<int>("wraps");       // Enter on the last column of the last row, this often
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<int>("rowAfter");
        QTest::addColumn<bool>("limit");
        QTest::addColumn<bool>("moved");
        QTest::newRow("entry: row 1 grows") << "entry" << 1 << 1 << 2 << 2 << false << true;
        QTest::newRow("entry: row 8 is the limit") << "entry" << 8 << 1 << 8 << 8 << true << false;
        QTest::newRow("entry: 10 rows after a package grow") << "entry" << 10 << 1 << 11 << 11 << false << true;
        QTest::newRow("builder: first wrap only arms") << "builder" << 8 << 1 << 8 << 8 << false << false;
        QTest::newRow("builder: second wrap adds") << "builder" << 8 << 2 << 9 << 9 << false << true;
    }
    void growth()
    {
        QFETCH(QString, grid);
        QFETCH(int, rows);
        QFETCH(int, wraps);
        QFETCH(int, rowsAfter);
        QFETCH(int, rowAfter);
        QFETCH(bool, limit);
        QFETCH(bool, moved);
        Window w(box, grid == "entry" ? entrySettings() : builderSettings());
        w.grid->setRows(rows + 1);
        const int last = grid == "entry" ? 5 : 6;
        if (limit)
            box.expect("Data entry is limited to 8 items only.");
        for (int i = 0; i < wraps; ++i) {
            w.editor->setCell(rows, last);
            w.editor->ShowEntryBox();
            w.enter();
        }
        QCOMPARE(w.grid->Rows() - 1, rowsAfter);
        QCOMPARE(w.editor->row(), rowAfter);
        QCOMPARE(w.editor->column(), moved ? 1 : last);
        if (limit) {
            QCOMPARE(box.shown.last().icon, ui::Icon::Information);
            QCOMPARE(box.shown.last().title, QString("VELMOR"));
        }
    }

    void limitGivesSaveTheFocusWhenEnabled()
    {
        Window w(box, entrySettings());
        QVERIFY(w.activate());
        w.grid->setRows(9);
        w.save->setEnabled(false);
        box.expect("Data entry is limited to 8 items only.");
        w.editor->setCell(8, 5);
        w.editor->ShowEntryBox();
        w.enter();
        QVERIFY(!w.save->hasFocus());
        w.save->setEnabled(true);
        box.expect("Data entry is limited to 8 items only.");
        w.enter();
        QCOMPARE(QApplication::focusWidget(), w.save);
    }

    void amountIsTheLastColumnOfAnOlderLine()
    {
        Window w(box, olderSettings());
        w.editor->shareGrowFlag(nullptr);
        bool armed = true;
        w.editor->shareGrowFlag(&armed);
        w.editor->setCell(1, 6);
        w.editor->ShowEntryBox();
        w.enter();
        // Columns 11 to 14 are open but never reached from the amount.
        QCOMPARE(w.editor->row(), 2);
        QCOMPARE(w.editor->column(), 1);
    }

    // Two grids of one window share their growth flag.
    void sharedGrowFlag()
    {
        bool armed = false;
        Window a(box, builderSettings());
        Window b(box, builderSettings());
        a.editor->shareGrowFlag(&armed);
        b.editor->shareGrowFlag(&armed);
        a.editor->setCell(8, 6);
        QVERIFY(!a.editor->MoveNextCell());
        QVERIFY(armed);
        b.editor->setCell(8, 6);
        QVERIFY(b.editor->MoveNextCell());
        QCOMPARE(b.grid->Rows(), 10);
    }

    // Up and Down: one row, never past the first or last; uncommitted text is dropped unless
    // the box writes into its cell while typing.
    void upDown_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<QString>("leftInCell");
        QTest::newRow("entry: down") << "entry" << int(Qt::Key_Down) << 1 << 2 << "";
        QTest::newRow("entry: up from 2") << "entry" << int(Qt::Key_Up) << 2 << 1 << "";
        QTest::newRow("entry: up on row 1") << "entry" << int(Qt::Key_Up) << 1 << 1 << "";
        QTest::newRow("entry: down on the last") << "entry" << int(Qt::Key_Down) << 3 << 3 << "";
        QTest::newRow("builder: down keeps text") << "builder" << int(Qt::Key_Down) << 1 << 2 << "LB";
    }
    void upDown()
    {
        QFETCH(QString, grid);
        QFETCH(int, key);
        QFETCH(int, fromRow);
        QFETCH(int, toRow);
        QFETCH(QString, leftInCell);
        Window w(box, grid == "entry" ? entrySettings() : builderSettings());
        if (grid == "entry")
            w.grid->setRows(4);
        w.editor->setCell(fromRow, 1);
        w.editor->ShowEntryBox();
        w.type("lb");
        QTest::keyClick(w.entry, Qt::Key(key));
        QCOMPARE(w.editor->row(), toRow);
        QCOMPARE(w.editor->column(), 1);
        if (toRow != fromRow) {
            QCOMPARE(w.grid->TextMatrix(fromRow, 1), leftInCell);
            QCOMPARE(w.entry->text(), QString());
        }
    }

    void escape()
    {
        Window e(box, entrySettings());
        e.editor->ShowEntryBox();
        e.type("lb");
        QTest::keyClick(e.entry, Qt::Key_Escape);
        QVERIFY(e.entry->isVisible());
        QCOMPARE(e.entry->text(), QString("LB"));
        Window b(box, builderSettings());
        b.editor->ShowEntryBox();
        b.type("lb");
        QTest::keyClick(b.entry, Qt::Key_Escape);
        QVERIFY(!b.entry->isVisible());
        QCOMPARE(b.grid->TextMatrix(1, 1), QString("LB"));
    }

    // A cell the user makes current; the editor's own moves are not redirected.
    void clickRule_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("landsOn");
        QTest::addColumn<bool>("boxShown");
        QTest::newRow("builder: empty cell") << "builder" << 5 << "" << 1 << true;
        QTest::newRow("builder: filled quantity") << "builder" << 5 << "2" << 5 << true;
        QTest::newRow("builder: filled code hides") << "builder" << 2 << "CBC" << 1 << false;
        QTest::newRow("older: filled code") << "older" << 2 << "CBC" << 2 << true;
        QTest::newRow("entry: no rule") << "entry" << 5 << "" << 5 << true;
    }
    void clickRule()
    {
        QFETCH(QString, grid);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(int, landsOn);
        QFETCH(bool, boxShown);
        Window w(box, grid == "entry" ? entrySettings() : grid == "older" ? olderSettings() : builderSettings());
        w.grid->setTextMatrix(1, column, text);
        w.grid->setCurrentCell(0, column - 1);   // as a click does
        QCOMPARE(w.editor->column(), landsOn);
        QCOMPARE(w.entry->isVisible(), boxShown);
        // The editor's own move to an empty cell stays there.
        w.editor->setCell(1, 5);
        QCOMPARE(w.editor->column(), 5);
    }

    // The user lays the box over the current cell: a click on it (the view makes no cell current
    // anew) or Enter on the grid itself, the box hidden (by Esc, or put away by the window) or
    // already over the cell. The box shows the cell's text with the focus, and nothing is entered:
    // what is typed next reaches that cell.
    void theCurrentCellClickedOrEnteredTakesTheBox_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("state");   // "Esc" (where leaving hides it), "put away", "shown"
        QTest::addColumn<QString>("way");   // "click" or "Enter on the grid"
        for (const char* way : {"click", "Enter on the grid"}) {
            QTest::addRow("builder, after Esc: %s", way) << "builder" << "Esc" << way;
            QTest::addRow("builder, put away: %s", way) << "builder" << "put away" << way;
            QTest::addRow("entry, put away: %s", way) << "entry" << "put away" << way;
            QTest::addRow("older, put away: %s", way) << "older" << "put away" << way;
        }
        QTest::newRow("entry, shown: click") << "entry" << "shown" << "click";
        QTest::newRow("builder, shown: click") << "builder" << "shown" << "click";
    }
    void theCurrentCellClickedOrEnteredTakesTheBox()
    {
        QFETCH(QString, grid);
        QFETCH(QString, state);
        QFETCH(QString, way);
        box.clear();
        Window w(box, namedGridSettings(grid));
        QVERIFY(w.activate());
        int entered = 0;
        w.editor->onEnter = [&entered](int) {
            ++entered;
            return FloatingBoxEditor::After::End;
        };
        w.grid->setTextMatrix(1, 1, "LB");
        w.grid->setTextMatrix(1, 5, "2");
        w.editor->setCell(1, 5);
        w.editor->ShowEntryBox();
        if (state == "Esc")
            QTest::keyClick(w.entry, Qt::Key_Escape);
        else if (state == "put away")
            w.editor->HideEntryBox();
        QCOMPARE(w.entry->isVisible(), state == "shown");
        if (way == "click") {
            QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->cellRect(1, 5, w.grid->viewport()).center());
        } else {
            QVERIFY(w.grid->hasFocus());
            QTest::keyClick(w.grid, Qt::Key_Return);
        }
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(entered, 0);
        QCOMPARE((QList<int>{w.editor->row(), w.editor->column()}), (QList<int>{1, 5}));
        QVERIFY(w.entry->isVisible());
        QCOMPARE(w.entry->geometry(), w.grid->cellRect(1, 5, w.widget.get()));
        QCOMPARE(QApplication::focusWidget(), w.entry);
        QCOMPARE(w.entry->text(), QString("2"));
        // Typed next, it goes to the cell under the box.
        w.entry->selectAll();
        w.type("3");
        w.enter();
        QCOMPARE(entered, 1);
        QCOMPARE(w.entry->text(), QString("3"));
    }

    // With keepBoxCellOnSkipClick, a click on a SKIP cell leaves the box's cell current, so the
    // typing that follows lands only in the cell the box lies over.
    void skipClickKeepsTheBoxCell_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("inBoxCell");
        QTest::addColumn<QString>("inClickedCell");
        QTest::newRow("kept") << true << "LB" << "Complete Blood Count";
        QTest::newRow("not kept: the box's cell takes it all the same") << false << "LB" << "Complete Blood Count";
    }
    void skipClickKeepsTheBoxCell()
    {
        QFETCH(bool, keep);
        QFETCH(QString, inBoxCell);
        QFETCH(QString, inClickedCell);
        FloatingBoxSettings s = olderSettings();
        s.keepBoxCellOnSkipClick = keep;
        Window w(box, s);
        w.grid->setTextMatrix(1, 3, "Complete Blood Count");
        w.editor->setCell(1, 1);
        w.editor->ShowEntryBox();
        w.grid->setCurrentCell(0, 2);   // a click on Particular (SKIP)
        w.entry->setText("LB");
        QCOMPARE(w.grid->TextMatrix(1, 1), inBoxCell);
        QCOMPARE(w.grid->TextMatrix(1, 3), inClickedCell);
    }

    // With resetOnRowMoves, Up and Down onto an empty cell land on the department column.
    void rowMovesFollowTheClickRule_data()
    {
        QTest::addColumn<bool>("rule");
        QTest::addColumn<QString>("below");
        QTest::addColumn<int>("landsOn");
        QTest::newRow("empty cell below: column 1") << true << "" << 1;
        QTest::newRow("filled cell below: stays") << true << "2" << 5;
        QTest::newRow("without the setting: stays") << false << "" << 5;
    }
    void rowMovesFollowTheClickRule()
    {
        QFETCH(bool, rule);
        QFETCH(QString, below);
        QFETCH(int, landsOn);
        FloatingBoxSettings s = olderSettings();
        s.resetOnRowMoves = rule;
        Window w(box, s);
        w.grid->setRows(3);
        w.grid->setTextMatrix(1, 5, "1");
        w.grid->setTextMatrix(2, 5, below);
        w.editor->setCell(1, 5);
        w.editor->ShowEntryBox();
        QTest::keyClick(w.entry, Qt::Key_Down);
        QCOMPARE(w.editor->row(), 2);
        QCOMPARE(w.editor->column(), landsOn);
    }

    // What is typed in the box and not entered, taken before a command reads the grid: a
    // quantity is read by the number reader, then entered as Enter enters it (the window's
    // commit writes the line); one refused, by the reader (naming the row) or by the commit, and
    // any other text typed are refused, the box keeping what was typed over its cell. Where the
    // box's text goes into the cell as it is typed, an emptied code is what the cell shows.
    void anOpenEntryIsTakenOrRefused_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");     // over the cell's "1" (quantity) or "LB" (department)
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("quantity");  // the cells afterwards
        QTest::addColumn<QString>("amount");
        for (const char* g : {"entry", "builder"}) {
            QTest::addRow("%s: nothing typed", g) << g << 5 << "1" << true << "" << "1" << "10";
            QTest::addRow("%s: 5 over 1", g) << g << 5 << "5" << true << "" << "5" << "50";
            QTest::addRow("%s: 2+3 over 1", g) << g << 5 << "2+3" << false
                                               << "Row 1: \"2+3\" is not a quantity. Please type the number only."
                                               << (QString::fromLatin1(g) == "entry" ? "1" : "2+3") << "10";
            QTest::addRow("%s: refused by the commit", g) << g << 5 << "9" << false << "No more than 8."
                                                          << (QString::fromLatin1(g) == "entry" ? "1" : "9") << "10";
            // A code or a department is looked up as Enter looks it up: taken, or refused by the look-up.
            QTest::addRow("%s: a department typed", g) << g << 1 << "XR" << true << "" << "1" << "10";
        }
        QTest::newRow("entry: a department refused") << "entry" << 1 << "ZZ" << false << "No such department." << "1" << "10";
        QTest::newRow("entry: a department emptied") << "entry" << 1 << "" << true << "" << "1" << "10";
        QTest::newRow("builder: a department emptied") << "builder" << 1 << "" << true << "" << "1" << "10";
    }
    void anOpenEntryIsTakenOrRefused()
    {
        QFETCH(QString, grid);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QString, message);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        box.clear();
        Window w(box, namedGridSettings(grid));
        quantityCommit(w, box);
        w.editor->setSKIP(column, false);
        w.editor->setCell(1, column);
        w.editor->ShowEntryBox();
        QVERIFY(!w.editor->hasOpenEntry());
        w.typeOver(column, typed);
        if (!message.isEmpty())
            box.expect(message);
        QCOMPARE(w.editor->TakeOpenEntry(), taken);
        QCOMPARE(box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w.grid->TextMatrix(1, 5), quantity);
        QCOMPARE(w.grid->TextMatrix(1, 6), amount);
        if (!taken) {
            QCOMPARE(w.entry->text(), typed);
            QVERIFY(w.entry->isVisible());
            QCOMPARE((QList<int>{w.editor->row(), w.editor->column()}), (QList<int>{1, column}));
        }
        // Taken, nothing is left open; refused, the next command is refused alike.
        QCOMPARE(w.editor->hasOpenEntry(), !taken);
        box.clear();
    }

    // A number typed over a cell and left otherwise than by Enter (a click on another cell, the
    // mouse, or Down) is entered there and then, as Enter enters it (the window's commit prices
    // the line), and the cursor goes where the user sent it, not on to the next cell. One
    // refused, by the reader or by the commit, is told; the line shows what it showed before and
    // the box stays over the cell. A department typed is entered by the window's commit alike.
    // (The mouse's press gives the grid the focus before it moves the cell.)
    void aNumberLeftIsEnteredThere_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leaving");   // "click" (the grid's current cell set), "mouse", "Down"
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("line");      // columns 1, 5 and 6 of row 1 afterwards
        QTest::addColumn<QList<int>>("cursor");
        for (const char* g : {"entry", "builder"}) {
            QTest::addRow("%s: 5 left by a click", g) << g << 5 << "5" << "click" << "" << "LB 5 50" << QList<int>{2, 1};
            QTest::addRow("%s: 5 left by the mouse", g) << g << 5 << "5" << "mouse" << "" << "LB 5 50" << QList<int>{2, 5};
            QTest::addRow("%s: 5 left by Down", g) << g << 5 << "5" << "Down" << "" << "LB 5 50" << QList<int>{2, 5};
            QTest::addRow("%s: refused by the commit", g) << g << 5 << "9" << "click" << "No more than 8." << "LB 1 10"
                                                          << QList<int>{1, 5};
            QTest::addRow("%s: refused by the commit, the mouse", g) << g << 5 << "9" << "mouse" << "No more than 8." << "LB 1 10"
                                                                     << QList<int>{1, 5};
            QTest::addRow("%s: refused by the reader", g) << g << 5 << "2+3" << "Down"
                                                          << "Row 1: \"2+3\" is not a quantity. Please type the number only."
                                                          << "LB 1 10" << QList<int>{1, 5};
            QTest::addRow("%s: emptied", g) << g << 5 << "" << "click" << "Row 1: the Quantity is empty. Type it and press Enter in the cell."
                                            << "LB 1 10" << QList<int>{1, 5};
        }
        QTest::newRow("entry: a department typed") << "entry" << 1 << "XR" << "click" << "" << "LB 1 10" << QList<int>{2, 1};
        QTest::newRow("builder: a department typed") << "builder" << 1 << "XR" << "click" << "" << "XR 1 10" << QList<int>{2, 1};
    }
    void aNumberLeftIsEnteredThere()
    {
        QFETCH(QString, grid);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, leaving);
        QFETCH(QString, message);
        QFETCH(QString, line);
        QFETCH(QList<int>, cursor);
        box.clear();
        Window w(box, namedGridSettings(grid));
        if (leaving == "mouse")
            QVERIFY(w.activate());
        w.grid->setRows(4);
        int moves = 0;
        quantityCommit(w, box, &moves);
        w.grid->setTextMatrix(2, 5, "2");
        w.typeOver(column, typed);
        if (!message.isEmpty())
            box.expect(message);
        if (leaving == "Down") {
            QTest::keyClick(w.entry, Qt::Key_Down);
        } else if (leaving == "mouse") {
            QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->cellRect(2, 5, w.grid->viewport()).center());
            QVERIFY(w.entry->hasFocus());
        } else {
            w.grid->setFocus();
            w.grid->setCurrentCell(1, 0);
        }
        QCOMPARE(box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(QStringList({w.grid->TextMatrix(1, 1), w.grid->TextMatrix(1, 5), w.grid->TextMatrix(1, 6)}).join(' '), line);
        QCOMPARE((QList<int>{w.editor->row(), w.editor->column()}), cursor);
        QCOMPARE(moves, message.isEmpty() ? 1 : 0);
        QVERIFY(w.entry->isVisible());
        QCOMPARE(w.entry->text(), w.grid->TextMatrix(cursor[0], cursor[1]));
        QVERIFY(!w.editor->hasOpenEntry());
        box.clear();
    }

    // A number typed over a cell and left by the focus going elsewhere, or by a key that moves
    // nowhere: Tab, Shift+Tab, a click on another control (the total, the Save button), a click
    // on a cell that does not open, Up on the first row, Down on the last. Taken, the line and
    // the total show it at once and the focus goes where the user sent it (Save, clicked, finds
    // the line priced); refused, by the window's commit or by the reader, it is told once, the
    // line and the total show what they showed, the box keeps the focus over its cell and the
    // click goes no further.
    void aNumberBoxLeftAnyWayIsEnteredOrRefused_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("focus");     // where the focus is once a number is taken
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QList<std::pair<const char*, const char*>> ways{
            {"Tab", "total"},           {"Shift+Tab", "box"},         {"a click on the total", "total"},
            {"a click on Save", "save"}, {"a click on a closed cell", "box"}, {"Up on the first row", "box"},
            {"Down on the last row", "box"}};
        for (const char* g : {"entry", "builder", "older"})
            for (const auto& [leaving, focus] : ways) {
                QTest::addRow("%s: 5 left by %s", g, leaving) << g << leaving << focus << "5" << "";
                QTest::addRow("%s: 9 left by %s", g, leaving) << g << leaving << focus << "9" << "No more than 8.";
                QTest::addRow("%s: 2+3 left by %s", g, leaving) << g << leaving << focus << "2+3"
                                                                << "Row 1: \"2+3\" is not a quantity. Please type the number only.";
            }
    }
    void aNumberBoxLeftAnyWayIsEnteredOrRefused()
    {
        QFETCH(QString, grid);
        QFETCH(QString, leaving);
        QFETCH(QString, focus);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        box.clear();
        Window w(box, namedGridSettings(grid));
        QVERIFY(w.activate());
        w.grid->setRows(leaving == "Down on the last row" ? 2 : 4);
        quantityCommit(w, box);
        w.grid->setTextMatrix(1, 3, "Complete Blood Count");
        // Save reads the line as it shows when it is clicked.
        QStringList saved;
        connect(w.save, &QPushButton::clicked, w.save, [&w, &saved] {
            saved << QStringList({w.grid->TextMatrix(1, 5), w.grid->TextMatrix(1, 6), w.total->text()}).join(' ');
        });
        w.typeOver(5, typed);
        if (!message.isEmpty())
            box.expect(message);
        const auto click = [](QWidget* on, QPoint at = {}) { QTest::mouseClick(on, Qt::LeftButton, {}, at.isNull() ? on->rect().center() : at); };
        if (leaving == "Tab")
            QTest::keyClick(w.entry, Qt::Key_Tab);
        else if (leaving == "Shift+Tab")
            QTest::keyClick(w.entry, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (leaving == "a click on the total")
            click(w.total);
        else if (leaving == "a click on Save")
            click(w.save);
        else if (leaving == "a click on a closed cell")
            click(w.grid->viewport(), w.grid->cellRect(1, 3, w.grid->viewport()).center());
        else
            QTest::keyClick(w.entry, leaving.startsWith("Up") ? Qt::Key_Up : Qt::Key_Down);
        const bool taken = message.isEmpty();
        QCOMPARE(box.texts(), taken ? QStringList() : QStringList{message});
        QCOMPARE(QStringList({w.grid->TextMatrix(1, 1), w.grid->TextMatrix(1, 5), w.grid->TextMatrix(1, 6), w.total->text()}).join(' '),
                 taken ? QString("LB 5 50 50.00") : QString("LB 1 10 "));
        QVERIFY(!w.editor->hasOpenEntry());
        QCOMPARE(saved, taken && leaving == "a click on Save" ? QStringList{"5 50 50.00"} : QStringList());
        QWidget* expected = !taken || focus == "box" ? static_cast<QWidget*>(w.entry) : focus == "total" ? static_cast<QWidget*>(w.total) : w.save;
        QCOMPARE(QApplication::focusWidget(), expected);
        if (!taken || leaving != "a click on a closed cell") {
            QCOMPARE((QList<int>{w.editor->row(), w.editor->column()}), (QList<int>{1, 5}));
            QCOMPARE(w.entry->text(), w.grid->TextMatrix(1, 5));
        }
        // The click dropped was that one: the next one acts, on the line as it shows.
        if (!taken && leaving == "a click on Save") {
            click(w.save);
            QCOMPARE(saved, QStringList{"1 10 "});
        }
        box.clear();
    }

    // A refusal puts back the line as it showed just before the refused text was typed, also
    // where the entry before it was taken as the box left its cell and the box stayed over it
    // (Tab, Shift+Tab, an arrow that moves nowhere, a click on a closed cell): the quantity
    // entered then, its amount and the total, and the box with that quantity selected, whichever
    // way the refusal came.
    void aRefusalPutsBackTheLineAsItShowedJustBefore_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("entered");   // how the box left "5"
        QTest::addColumn<QString>("refused");   // how "2+3" typed after it is left
        for (const char* g : {"entry", "builder", "older"})
            for (const char* entered : {"Tab", "Shift+Tab", "Down on the last row", "Up on the first row", "a click on a closed cell"})
                for (const char* refused : {"Enter", "Tab", "Down on the last row"})
                    QTest::addRow("%s: 5 left by %s, 2+3 by %s", g, entered, refused) << g << entered << refused;
    }
    void aRefusalPutsBackTheLineAsItShowedJustBefore()
    {
        QFETCH(QString, grid);
        QFETCH(QString, entered);
        QFETCH(QString, refused);
        const std::unique_ptr<Window> made = oneRowWindow(box, grid);
        QVERIFY(made);
        Window& w = *made;
        w.grid->setTextMatrix(1, 3, "Complete Blood Count");
        const auto leave = [&w](const QString& way) { leaveBox(w, way); };
        const auto line = [&w] {
            return QStringList({w.grid->TextMatrix(1, 1), w.grid->TextMatrix(1, 5), w.grid->TextMatrix(1, 6), w.total->text()}).join(' ');
        };
        w.typeOver(5, "5");
        leave(entered);
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(line(), QString("LB 5 50 50.00"));
        // Back in the box, still over the quantity: "2+3" typed over what it shows.
        w.entry->setFocus();
        w.entry->selectAll();
        w.type("2+3");
        const QString refusal = "Row 1: \"2+3\" is not a quantity. Please type the number only.";
        box.expect(refusal);
        leave(refused);
        QCOMPARE(box.texts(), QStringList{refusal});
        QCOMPARE(line(), QString("LB 5 50 50.00"));
        QCOMPARE((QList<int>{w.editor->row(), w.editor->column()}), (QList<int>{1, 5}));
        QVERIFY(w.entry->isVisible());
        QCOMPARE(w.entry->text(), QString("5"));
        QCOMPARE(w.entry->selectedText(), QString("5"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.entry));
        QVERIFY(!w.editor->hasOpenEntry());
        // The next digit replaces it, and is entered for the same line.
        w.type("3");
        w.enter();
        QCOMPARE(line(), QString("LB 3 30 30.00"));
        box.clear();
    }

    // The total is put back as it showed when the entry began, also where the window showed none
    // beside its lines: a refused amount typed over a line's amount (the grids whose cell shows
    // what is typed) does not total the lines.
    void aRefusalPutsBackTheTotalAsItShowed_data()
    {
        QTest::addColumn<QString>("grid");
        for (const char* g : {"builder", "older"})
            QTest::addRow("%s", g) << g;
    }
    void aRefusalPutsBackTheTotalAsItShowed()
    {
        QFETCH(QString, grid);
        const std::unique_ptr<Window> made = oneRowWindow(box, grid);
        QVERIFY(made);
        Window& w = *made;
        // (The window reads an amount entered as it reads a quantity.)
        const auto commit = w.editor->onEnter;
        w.editor->onEnter = [&w, commit](int c) {
            if (c == 6 && !w.editor->ReadNumber(6, w.entry->text()))
                return FloatingBoxEditor::After::End;
            return commit(c);
        };
        w.total->clear();
        w.typeOver(6, "2+3");
        const QString refusal = "Row 1: \"2+3\" is not an amount. Please type the number only.";
        box.expect(refusal);
        w.enter();
        QCOMPARE(box.texts(), QStringList{refusal});
        QCOMPARE(QStringList({w.grid->TextMatrix(1, 5), w.grid->TextMatrix(1, 6), w.total->text()}).join('|'), QString("1|10|"));
        box.clear();
    }

    // A department emptied on a line that holds nothing else is no entry: left any way that keeps
    // the box over it (Tab, Shift+Tab, an arrow that moves nowhere), it shows as it was left, and
    // a department typed next and refused puts back the emptied cell, not the department the line
    // showed before the emptying.
    void anEmptiedDepartmentLeftIsWhatARefusalPutsBack_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("left");   // how the emptied box is left
        for (const char* g : {"builder", "older"})
            for (const char* left : {"Tab", "Shift+Tab", "Down on the last row", "Up on the first row"})
                QTest::addRow("%s: emptied, left by %s", g, left) << g << left;
    }
    void anEmptiedDepartmentLeftIsWhatARefusalPutsBack()
    {
        QFETCH(QString, grid);
        QFETCH(QString, left);
        const std::unique_ptr<Window> made = oneRowWindow(box, grid);
        QVERIFY(made);
        Window& w = *made;
        w.grid->setTextMatrix(1, 5, QString());
        w.grid->setTextMatrix(1, 6, QString());
        w.typeOver(1, QString());
        QCOMPARE(w.grid->TextMatrix(1, 1), QString());
        QVERIFY(!w.editor->hasOpenEntry());
        leaveBox(w, left);
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(w.grid->TextMatrix(1, 1), QString());
        // Back in the box, still over the department: "ZZ" typed and refused.
        w.entry->setFocus();
        w.entry->selectAll();
        w.type("ZZ");
        box.expect("No such department.");
        w.enter();
        QCOMPARE(box.texts(), QStringList{"No such department."});
        QCOMPARE(QStringList({w.grid->TextMatrix(1, 1), w.grid->TextMatrix(1, 5), w.grid->TextMatrix(1, 6)}).join('|'), QString("||"));
        QCOMPARE((QList<int>{w.editor->row(), w.editor->column()}), (QList<int>{1, 1}));
        QVERIFY(w.entry->isVisible());
        box.clear();
    }

    // Ctrl+V in the box pastes what the clipboard holds, through the column's key rule (a code
    // column upper-cases it, a quantity column reads it): the shortcut's own letter is never typed,
    // whatever character the platform sends with it.
    void aShortcutInTheBoxIsNoTypedKey_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        for (const char* g : {"entry", "builder", "older"}) {
            QTest::addRow("%s: a department", g) << g << 1 << "xr" << "XR";
            QTest::addRow("%s: a quantity", g) << g << 5 << "12" << "12";
        }
    }
    void aShortcutInTheBoxIsNoTypedKey()
    {
        QFETCH(QString, grid);
        QFETCH(int, column);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        box.clear();
        FloatingBoxSettings s = namedGridSettings(grid);
        s.upperCaseColumns = {1, 2};
        s.digitColumns = {5};
        Window w(box, s);
        QVERIFY(w.activate());
        w.grid->setRows(2);
        w.editor->setCell(1, column);
        w.editor->ShowEntryBox();
        w.entry->setFocus();
        w.entry->clear();
        QApplication::clipboard()->setText(pasted);
        QTest::keySequence(w.entry, QKeySequence::Paste);
        QCOMPARE(w.entry->text(), shown);
        QCOMPARE(box.texts(), QStringList());
    }

    // What is typed goes into the cell the box is over and nowhere else: after a click on a closed
    // cell (the box staying over its own cell, or the cursor kept there), the keys typed back in
    // the box change only the box's cell, and Enter enters it for that cell.
    void typingReachesOnlyTheBoxCell_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("typedInCell");   // the quantity cell while the box holds "6"
        QTest::addColumn<QList<int>>("cursor");     // after Enter
        QTest::newRow("entry") << "entry" << "1" << QList<int>{2, 1};
        QTest::newRow("builder") << "builder" << "6" << QList<int>{1, 6};
        QTest::newRow("older") << "older" << "6" << QList<int>{1, 6};
    }
    void typingReachesOnlyTheBoxCell()
    {
        QFETCH(QString, grid);
        QFETCH(QString, typedInCell);
        QFETCH(QList<int>, cursor);
        box.clear();
        Window w(box, namedGridSettings(grid));
        QVERIFY(w.activate());
        w.grid->setRows(3);
        quantityCommit(w, box);
        w.grid->setTextMatrix(1, 3, "Complete Blood Count");
        w.editor->setCell(1, 5);
        w.editor->ShowEntryBox();
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->cellRect(1, 3, w.grid->viewport()).center());
        QVERIFY(w.entry->isVisible());
        QTest::mouseClick(w.entry, Qt::LeftButton);
        w.entry->selectAll();
        w.type("6");
        QCOMPARE(w.grid->TextMatrix(1, 3), QString("Complete Blood Count"));
        QCOMPARE(w.grid->TextMatrix(1, 5), typedInCell);
        w.enter();
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(QStringList({w.grid->TextMatrix(1, 3), w.grid->TextMatrix(1, 5), w.grid->TextMatrix(1, 6), w.total->text()}).join('|'),
                 QString("Complete Blood Count|6|60|60.00"));
        QCOMPARE((QList<int>{w.editor->row(), w.editor->column()}), cursor);
    }

    // A code retyped and left otherwise than by Enter (a click on another cell, Up, Down, Tab,
    // Shift+Tab, a click on a closed cell) is looked up as Enter looks it up: found, the line
    // shows the item and the box goes where the user sent it; refused by the look-up (no such
    // code, an emptied one, one already on another line), it is told once, the line shows again
    // the code looked up before, the box stays over it with that code selected, and the move
    // does not happen. One refused by Enter is still open: a command reading the grid refuses
    // it naming the row.
    void aTextCellLeftAnyWayIsLookedUpOrRefused_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("typed");     // over the code "CBC" of row 1; "FBS" is row 2's
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("message");
        for (const char* g : {"entry", "builder", "older"})
            for (const char* leaving : {"a click on another cell", "Down", "Up", "Tab", "Shift+Tab", "a click on a closed cell"}) {
                QTest::addRow("%s: UA left by %s", g, leaving) << g << "UA" << leaving << "";
                QTest::addRow("%s: ZZ999 left by %s", g, leaving) << g << "ZZ999" << leaving << "Invalid Code";
                QTest::addRow("%s: emptied, left by %s", g, leaving) << g << "" << leaving << "Invalid Code";
                QTest::addRow("%s: FBS left by %s", g, leaving) << g << "FBS" << leaving << "Exam already selected.";
            }
    }
    void aTextCellLeftAnyWayIsLookedUpOrRefused()
    {
        QFETCH(QString, grid);
        QFETCH(QString, typed);
        QFETCH(QString, leaving);
        QFETCH(QString, message);
        box.clear();
        Window w(box, namedGridSettings(grid));
        QVERIFY(w.activate());
        w.grid->setRows(4);
        quantityCommit(w, box);
        // The code's look-up: a code on another line is refused and its cell emptied; one that is
        // no item is refused as typed; an item fills the line and the entry moves on.
        const QMap<QString, QString> items{{"CBC", "Complete Blood Count"}, {"FBS", "Fasting Blood Sugar"}, {"UA", "Urinalysis"}};
        w.editor->onEnter = [&](int c) {
            FloatingBoxEditor& e = *w.editor;
            if (c != 2) {
                e.MoveOn();
                return FloatingBoxEditor::After::End;
            }
            const QString code = w.entry->text();
            if (!items.contains(code)) {
                box.show("Invalid Code", ui::Icon::None, ui::Buttons::Ok, QString());
            } else if (!e.IsItemUnique("LB", code, e.row())) {
                box.show("Exam already selected.", ui::Icon::None, ui::Buttons::Ok, QString());
                e.setCellText(2, QString());
                e.ShowEntryBox();
            } else {
                e.setCellText(2, code);
                e.setCellText(3, items.value(code));
                e.MoveOn();
            }
            return FloatingBoxEditor::After::End;
        };
        for (int r : {1, 2}) {
            w.grid->setTextMatrix(r, 1, "LB");
            w.grid->setTextMatrix(r, 2, r == 1 ? "CBC" : "FBS");
            w.grid->setTextMatrix(r, 3, r == 1 ? "Complete Blood Count" : "Fasting Blood Sugar");
        }
        w.typeOver(2, typed);
        if (!message.isEmpty())
            box.expect(message);
        if (leaving == "Tab")
            QTest::keyClick(w.entry, Qt::Key_Tab);
        else if (leaving == "Shift+Tab")
            QTest::keyClick(w.entry, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (leaving == "a click on a closed cell")
            QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->cellRect(1, 3, w.grid->viewport()).center());
        else if (leaving == "a click on another cell")
            QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->cellRect(2, 5, w.grid->viewport()).center());
        else
            QTest::keyClick(w.entry, leaving == "Up" ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        const bool taken = message.isEmpty();
        QCOMPARE(QStringList({w.grid->TextMatrix(1, 2), w.grid->TextMatrix(1, 3), w.grid->TextMatrix(2, 2)}).join('|'),
                 taken ? QString("UA|Urinalysis|FBS") : QString("CBC|Complete Blood Count|FBS"));
        QVERIFY(!w.editor->hasOpenEntry());
        QVERIFY(w.editor->TakeOpenEntry());
        if (!taken) {
            QCOMPARE((QList<int>{w.editor->row(), w.editor->column()}), (QList<int>{1, 2}));
            QCOMPARE(w.entry->text(), QString("CBC"));
            QCOMPARE(w.entry->selectedText(), QString("CBC"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.entry));
        }
        box.clear();
    }

    // A code its look-up refused by Enter (emptied, as a code already on another line is) is still
    // open: a command reading the grid refuses it naming the row.
    void aCodeRefusedByItsLookupIsStillOpen()
    {
        FloatingBoxSettings s = builderSettings();
        s.headers = {QString(), "Department", "Code"};
        Window w(box, s);
        w.editor->onEnter = [&w](int) {
            w.editor->setCellText(2, QString());
            w.editor->ShowEntryBox();
            return FloatingBoxEditor::After::End;
        };
        w.grid->setTextMatrix(1, 1, "LB");
        w.grid->setTextMatrix(1, 2, "CBC");
        w.grid->setTextMatrix(1, 3, "Complete Blood Count");
        w.typeOver(2, "FBS");
        w.enter();
        QCOMPARE(w.grid->TextMatrix(1, 2), QString());
        QVERIFY(w.editor->hasOpenEntry());
        const QString refusal = "Row 1: the Code typed is not entered yet. Press Enter in the cell to enter it.";
        box.expect(refusal);
        QVERIFY(!w.editor->TakeOpenEntry());
        QCOMPARE(box.texts(), QStringList{refusal});
        box.clear();
    }

    void enterHookAndLookup()
    {
        Window w(box, entrySettings());
        QList<int> entered;
        QString lookedUp;
        bool fee = false;
        w.editor->onEnter = [&](int column) {
            entered << column;
            if (column == 1)
                return FloatingBoxEditor::After::End;
            w.editor->setCellText(column, w.entry->text());
            w.editor->GeneralContinuation();
            return FloatingBoxEditor::After::Filter;
        };
        w.editor->onLookup = [&](const QString& text, bool doctorsFee) {
            lookedUp = text;
            fee = doctorsFee;
        };
        int afterKeys = 0;
        w.editor->afterKey = [&] { ++afterKeys; };
        w.grid->setTextMatrix(1, 1, "MD");
        w.editor->ShowEntryBox();
        w.enter();
        QCOMPARE(afterKeys, 0);   // ended early
        w.editor->setCell(1, 2);
        w.editor->ShowEntryBox();
        w.type("d01");
        w.enter();
        QCOMPARE(entered, (QList<int>{1, 2}));
        QCOMPARE(lookedUp, QString("D01"));
        QVERIFY(fee);
        QCOMPARE(afterKeys, 4);
    }

    // The box getting the focus from elsewhere runs the arrival hook once; moves while it
    // keeps the focus do not.
    void arrivalHook()
    {
        Window w(box, entrySettings());
        QList<int> arrivals;
        w.editor->onBoxFocus = [&](int column) { arrivals << column; };
        w.editor->ShowEntryBox();
        w.editor->setCell(1, 2);
        w.editor->ShowEntryBox();
        QCOMPARE(arrivals, (QList<int>{1}));
        w.editor->HideEntryBox();
        w.editor->setCell(1, 5);
        w.editor->EnterCell();
        QCOMPARE(arrivals, (QList<int>{1, 5}));
    }

    // Deletion: refused on an empty row, asked otherwise; more than one row removes, a single
    // row is cleared; the assessment renumbers; the total follows.
    void deleteRow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<QString>("total");
        QTest::newRow("empty row refused") << 2 << 2 << false << -1 << 2 << "100.00";
        QTest::newRow("yes removes") << 3 << 2 << true << int(ui::Answer::Yes) << 2 << "400.00";
        QTest::newRow("no keeps") << 3 << 2 << true << int(ui::Answer::No) << 3 << "600.00";
        QTest::newRow("only row cleared") << 1 << 1 << true << int(ui::Answer::Yes) << 1 << "0.00";
    }
    void deleteRow()
    {
        QFETCH(int, rows);
        QFETCH(int, current);
        QFETCH(bool, filled);
        QFETCH(int, answer);
        QFETCH(int, rowsAfter);
        QFETCH(QString, total);
        Window w(box, entrySettings());
        w.grid->setRows(rows + 1);
        for (int r = 1; r <= rows; ++r)
            if (filled || r != current) {
                w.grid->setTextMatrix(r, 1, "LB");
                w.grid->setTextMatrix(r, 6, QString::number(r * 100) + ".00");
            }
        w.editor->setCell(current, 1);
        if (answer < 0)
            box.expect("Row cannot be deleted because there are no entries yet.");
        else
            box.answer("Are you sure to delete the request?", ui::Answer(answer));
        w.editor->DeleteEntryRow();
        QCOMPARE(box.shown.last().title, QString("MESSAGE"));
        QCOMPARE(w.grid->Rows() - 1, rowsAfter);
        QCOMPARE(w.total->text(), total);
        if (answer >= 0)
            for (int r = 1; r <= rowsAfter; ++r)
                QCOMPARE(w.grid->TextMatrix(r, 0), QString::number(r));
        if (rows == 1)
            QVERIFY(!w.editor->QualifiedRow(1));
    }

    // What a line keeps beside its cells (the stored row a package's line was loaded from) goes
    // with the line: a line deleted among others takes its own away and the lines below keep
    // theirs; the only line emptied keeps none; a refusal puts back what the line kept as the entry
    // began, whatever the window's commit gave it since; a grid laid out anew keeps none.
    void aLineKeepsItsDataWithIt_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("after");   // each line's data afterwards, from row 1
        QTest::newRow("the second of three deleted") << "delete 2" << QStringList{"A", "C"};
        QTest::newRow("the only line deleted") << "delete 1" << QStringList{""};
        QTest::newRow("an entry refused") << "refuse" << QStringList{"A", "B", "C"};
        QTest::newRow("laid out anew") << "init" << QStringList{""};
    }
    void aLineKeepsItsDataWithIt()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, after);
        box.clear();
        Window w(box, entrySettings());
        const int lines = action == QLatin1String("delete 1") ? 1 : 3;
        w.grid->setRows(lines + 1);
        for (int r = 1; r <= lines; ++r) {
            w.grid->setTextMatrix(r, 1, "LB");
            w.grid->setTextMatrix(r, 6, "100.00");
            w.grid->setRowData(r, QString(QChar(u'A' + (r - 1))));
        }
        if (action.startsWith(QLatin1String("delete"))) {
            w.editor->setCell(action.back().digitValue(), 1);
            box.answer("Are you sure to delete the request?", ui::Answer::Yes);
            w.editor->DeleteEntryRow();
        } else if (action == QLatin1String("refuse")) {
            w.editor->onEnter = [&w](int) {
                w.grid->setRowData(2, "X");
                w.editor->RefuseEntry("No such department.");
                return FloatingBoxEditor::After::End;
            };
            w.editor->setCell(2, 1);
            w.editor->ShowEntryBox();
            w.entry->selectAll();
            w.type("ZZ");
            box.expect("No such department.");
            w.enter();
        } else {
            w.editor->InitEntryGrid();
        }
        QStringList data;
        for (int r = 1; r < w.grid->Rows(); ++r)
            data << w.grid->RowData(r).toString();
        QCOMPARE(data, after);
        box.clear();
    }

    void rowTests()
    {
        Window w(box, entrySettings());
        w.grid->setRows(5);
        const QStringList depts{"LB", "LB", "XR", "LB"};
        const QStringList codes{"CBC", "FBS", "CBC", "UA"};
        for (int r = 1; r <= 4; ++r) {
            w.grid->setTextMatrix(r, 1, depts[r - 1]);
            w.grid->setTextMatrix(r, 2, codes[r - 1]);
        }
        QVERIFY(w.editor->IsDuplicateItem(2, "LB", "CBC"));
        QVERIFY(!w.editor->IsDuplicateItem(1, "LB", "CBC"));
        QVERIFY(!w.editor->IsDuplicateItem(0, "LB", "cbc"));   // exact text
        QVERIFY(!w.editor->IsItemUnique("XR", "CBC", 1));
        QVERIFY(w.editor->IsItemUnique("XR", "CBC", 3));
        w.editor->setCell(2, 2);
        QVERIFY(w.editor->Check_Code(" CBC "));
        QVERIFY(!w.editor->Check_Code("UA"));   // the last row is not examined
    }

    void totals()
    {
        Window w(box, builderSettings());
        w.grid->setTextMatrix(1, 4, "12.5");
        // A quantity that is not one number is refused: it is not what would be stored.
        w.grid->setTextMatrix(1, 5, "2x");
        w.editor->setCell(1, 5);
        box.expect("Row 1: \"2x\" is not a quantity. Please type the number only.");
        QVERIFY(!w.editor->ComputeLineAmount());
        QCOMPARE(w.grid->TextMatrix(1, 6), QString());
        w.grid->setTextMatrix(1, 5, "2");
        QVERIFY(w.editor->ComputeLineAmount());
        QCOMPARE(w.grid->TextMatrix(1, 6), QString("25.00"));
        w.grid->setTextMatrix(2, 6, "abc");
        w.grid->setTextMatrix(3, 6, "100");
        QCOMPARE(w.editor->ComputeGrandTotal(), 125.0);
        QCOMPARE(w.total->text(), QString("125.00"));
    }
};

QTEST_MAIN(TestFloatingBoxEditor)
#include "tst_floatingboxeditor.moc"
