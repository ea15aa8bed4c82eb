// The Post Charges and request grids' editor on its widgets: the window's keys that belong to
// the grid.
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/text/NumberText.h"
#include "support/Scripted.h"
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QScrollBar>
#include <QTest>
#include <memory>

using testing::ScriptedMessageBox;
using ui::EntryGridEditor;
using ui::EntryGridSettings;

namespace {

// A window with a grid of 4 columns and 3 rows under its header, the second row current, and its editor.
struct GridWindow {
    explicit GridWindow(bool ignoresEnterEsc)
    {
        EntryGridSettings settings;
        settings.cols = 4;
        settings.windowIgnoresEnterEsc = ignoresEnterEsc;
        editor = new EntryGridEditor(grid, box, hint, messages, settings, &window);
        grid->setCols(4);
        grid->setRows(4);
        grid->setRow(2);
    }
    QDialog window;
    ui::FlexGrid* grid = new ui::FlexGrid(&window);
    QLineEdit* box = new QLineEdit(&window);
    QLabel* hint = new QLabel(&window);
    QLineEdit* other = new QLineEdit(&window);
    ScriptedMessageBox messages;
    EntryGridEditor* editor = nullptr;
};

// A window of one line (LB, quantity 1, amount 10) above an empty row, and a box of its own:
// the quantity is read as a number and entered by the window's Enter, which writes a quantity
// from 1 to 8 with its amount at 10 a unit (the total follows) and refuses any other in its own
// words.
struct QuantityWindow {
    QuantityWindow(EntryGridSettings::Style style, int rows, bool skipCols = false)
    {
        grid->setGeometry(0, 0, 600, 200);
        box->hide();
        other->setGeometry(0, 220, 200, 25);
        total->setGeometry(220, 220, 200, 25);
        total->setReadOnly(true);
        EntryGridSettings settings;
        settings.style = style;
        settings.formatString = QStringLiteral("<# |<Code |<Quantity |<Amount");
        settings.cols = 4;
        settings.numberFields = {{2, {text::kQuantityColumn, 0, QStringLiteral("quantity"), false, true}}};
        settings.skipCols = skipCols;
        editor = std::make_unique<EntryGridEditor>(grid, box, nullptr, messages, settings);
        editor->onEnter = [this](int c) {
            if (c == 1) {
                // The code's look-up: LB and XR are found, any other code is refused.
                const QString code = box->text().trimmed();
                if (code != QLatin1String("LB") && code != QLatin1String("XR")) {
                    messages.show(QStringLiteral("No such code."), ui::Icon::None, ui::Buttons::Ok, QString());
                    grid->setTextMatrix(grid->Row(), 1, box->text());
                    return EntryGridEditor::EnterOutcome{EntryGridEditor::Next::Refuse, -1};
                }
                grid->setTextMatrix(grid->Row(), 1, code);
            }
            if (c != 2)
                return EntryGridEditor::EnterOutcome{EntryGridEditor::Next::Complete, -1};
            const double q = box->text().toDouble();
            if (q < 1 || q > 8) {
                // Refused in the window's words, the typed text written over the amount first
                // (as Post Charges' refusal of a quantity of 0 writes it).
                messages.show(QStringLiteral("No more than 8."), ui::Icon::None, ui::Buttons::Ok, QString());
                grid->setTextMatrix(grid->Row(), 3, box->text());
                return EntryGridEditor::EnterOutcome{EntryGridEditor::Next::Refuse, -1};
            }
            grid->setTextMatrix(grid->Row(), 2, box->text());
            grid->setTextMatrix(grid->Row(), 3, QString::number(q * 10));
            return EntryGridEditor::EnterOutcome{EntryGridEditor::Next::Complete, -1};
        };
        editor->grandTotal = [this] {
            double sum = 0;
            for (int r = 1; r < grid->Rows(); ++r)
                sum += grid->TextMatrix(r, 3).toDouble();
            total->setText(QString::number(sum));
        };
        editor->totalBox = total;
        editor->Layout();
        grid->setRows(rows);
        window.show();
        grid->setTextMatrix(1, 1, QStringLiteral("LB"));
        grid->setTextMatrix(1, 2, QStringLiteral("1"));
        grid->setTextMatrix(1, 3, QStringLiteral("10"));
    }
    // The box over the cell (1, col); then its text typed over (an empty text erases it).
    void open(int col)
    {
        editor->setRow(1);
        editor->setCol(col);
        editor->EnterCell();
    }
    void typeOver(int col, const QString& typed)
    {
        open(col);
        box->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, typed);
    }
    // The box left by `way`: a key, the focus taken elsewhere, a click on cell (1, 1), or a
    // command that reads the grid ("Save"); answers what the command's taking answered.
    bool leave(const QString& way, int clickedCol = 1)
    {
        if (way == QLatin1String("Save"))
            return editor->TakeOpenEntry();
        if (way == QLatin1String("Tab"))
            QTest::keyClick(box, Qt::Key_Tab);
        else if (way == QLatin1String("a click on another cell"))
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, clickedCol, grid->viewport()).center());
        else if (way == QLatin1String("Shift+Tab"))
            QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(box, way == QLatin1String("Enter") ? Qt::Key_Return
                                 : way == QLatin1String("Home") ? Qt::Key_Home
                                 : way == QLatin1String("Down") ? Qt::Key_Down
                                                                : Qt::Key_Up);
        return true;
    }
    QDialog window;
    ui::FlexGrid* grid = new ui::FlexGrid(&window);
    QLineEdit* box = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    QLineEdit* total = new QLineEdit(&window);
    ScriptedMessageBox messages;
    std::unique_ptr<EntryGridEditor> editor;
};

} // namespace

class TestEntryGridEditor : public QObject {
    Q_OBJECT
private slots:
    // A window closing destroys its grid before its box: the box's last events (a key on its
    // way, its focus lost) reach an editor whose grid is gone, which leaves them to the box.
    void theBoxOutlivesItsGrid()
    {
        GridWindow w(false);
        w.window.show();
        w.box->setFocus();
        delete w.grid;
        w.grid = nullptr;
        QTest::keyClick(w.box, Qt::Key_A);
        QTest::keyClick(w.box, Qt::Key_Return);
        QCOMPARE(w.box->text(), QStringLiteral("a"));
        delete w.box;
        QCOMPARE(w.messages.texts(), QStringList());
    }

    // The grid scrolled: the box moves with the cell it lies over, and shows only where its cell
    // shows among the grid's cells (never over the header or outside the grid); a key typed then
    // brings its cell back into sight, the box over it with what was typed.
    void theBoxFollowsItsCellWhenTheGridScrolls()
    {
        QuantityWindow w(EntryGridSettings::Style::PostCharges, 40);
        w.open(2);
        QCoreApplication::processEvents();
        const QPoint offset = w.box->geometry().topLeft() - w.grid->cellRect(1, 2, w.box->parentWidget()).topLeft();
        QScrollBar* bar = w.grid->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const QRect cells(w.grid->viewport()->mapTo(w.box->parentWidget(), QPoint(0, 0)), w.grid->viewport()->size());
        QVERIFY(!w.grid->cellRect(1, 2, w.box->parentWidget()).intersects(cells));
        QVERIFY(!w.box->geometry().intersects(cells));
        QVERIFY(w.box->geometry().isEmpty());
        QTest::keyClicks(w.box, QStringLiteral("7"));
        QCOMPARE(w.box->geometry().topLeft() - w.grid->cellRect(1, 2, w.box->parentWidget()).topLeft(), offset);
        QVERIFY(cells.contains(w.box->geometry().center()));
        QCOMPARE(w.box->text().right(1), QStringLiteral("7"));
    }

    void windowKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("fromControl");
        QTest::addColumn<bool>("ignoresEnterEsc");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("rows");   // grid rows after the key (header included)
        QTest::newRow("F3 from a control") << int(Qt::Key_F3) << true << false << true << 3;
        QTest::newRow("F3 to the window") << int(Qt::Key_F3) << false << true << true << 3;
        QTest::newRow("Enter to a window that ignores it") << int(Qt::Key_Return) << false << true << true << 4;
        QTest::newRow("keypad Enter to a window that ignores it") << int(Qt::Key_Enter) << false << true << true << 4;
        QTest::newRow("Esc to a window that ignores it") << int(Qt::Key_Escape) << false << true << true << 4;
        QTest::newRow("Enter from a control") << int(Qt::Key_Return) << true << true << false << 4;
        QTest::newRow("Esc to a window that uses it") << int(Qt::Key_Escape) << false << false << false << 4;
        QTest::newRow("another key") << int(Qt::Key_A) << false << true << false << 4;
    }
    void windowKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, fromControl);
        QFETCH(bool, ignoresEnterEsc);
        QFETCH(bool, taken);
        QFETCH(int, rows);
        GridWindow w(ignoresEnterEsc);
        const QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCOMPARE(w.editor->windowKey(press, fromControl), taken);
        QCOMPARE(w.grid->Rows(), rows);
    }

    // A window that hands its keys to its editor: F3 anywhere deletes the row; Esc, typed in a
    // control that does not use it or to the window itself, closes the window unless the window
    // ignores it.
    void forwardedKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("ignoresEnterEsc");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("closed");
        QTest::newRow("F3 in the box") << int(Qt::Key_F3) << "box" << false << 3 << false;
        QTest::newRow("F3 in another control") << int(Qt::Key_F3) << "other" << false << 3 << false;
        QTest::newRow("F3 to the window") << int(Qt::Key_F3) << "window" << true << 3 << false;
        QTest::newRow("Esc in a control, window ignores it") << int(Qt::Key_Escape) << "other" << true << 4 << false;
        QTest::newRow("Esc in a control, window uses it") << int(Qt::Key_Escape) << "other" << false << 4 << true;
        QTest::newRow("Esc to the window that ignores it") << int(Qt::Key_Escape) << "window" << true << 4 << false;
        QTest::newRow("Esc to the window that uses it") << int(Qt::Key_Escape) << "window" << false << 4 << true;
        QTest::newRow("a typed letter") << int(Qt::Key_A) << "other" << true << 4 << false;
    }
    void forwardedKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, target);
        QFETCH(bool, ignoresEnterEsc);
        QFETCH(int, rows);
        QFETCH(bool, closed);
        GridWindow w(ignoresEnterEsc);
        w.editor->forwardWindowKeys(&w.window);
        QSignalSpy rejected(&w.window, &QDialog::rejected);
        QWidget* to = target == QLatin1String("box") ? w.box : target == QLatin1String("other") ? static_cast<QWidget*>(w.other) : &w.window;
        QTest::keyClick(to, Qt::Key(key));
        QCOMPARE(w.grid->Rows(), rows);
        QCOMPARE(rejected.size() == 1, closed);
    }

    // What is typed in the box and not entered, taken before a command reads the grid: a number
    // is read by the cell's number reader, then entered as Enter enters it (the window's Enter
    // writes the row); one refused, by the reader (naming the row) or by the window's Enter, and
    // any other text typed are refused, the box keeping what was typed over its cell.
    void anOpenEntryIsTakenOrRefused_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");     // over the cell's "1" (quantity) or "LB" (code)
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("quantity");  // the cells afterwards
        QTest::addColumn<QString>("amount");
        QTest::newRow("nothing typed") << 2 << "1" << true << "" << "1" << "10";
        QTest::newRow("5 over 1") << 2 << "5" << true << "" << "5" << "50";
        QTest::newRow("00007 over 1") << 2 << "00007" << true << "" << "7" << "70";
        QTest::newRow("2+3 over 1") << 2 << "2+3" << false << "Row 1: \"2+3\" is not a quantity. Please type the number only." << "1" << "10";
        QTest::newRow("refused by the window") << 2 << "9" << false << "No more than 8." << "1" << "10";
        // An emptied number is refused in the words Enter refuses it with.
        QTest::newRow("emptied") << 2 << "" << false << "No more than 8." << "1" << "10";
        // A code is looked up as Enter looks it up: found, it is entered; not found, refused.
        QTest::newRow("a code typed") << 1 << "XR" << true << "" << "1" << "10";
        QTest::newRow("a code not found") << 1 << "ZZ" << false << "No such code." << "1" << "10";
        QTest::newRow("a code emptied") << 1 << "" << false << "No such code." << "1" << "10";
    }
    void anOpenEntryIsTakenOrRefused()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QString, message);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QuantityWindow w(EntryGridSettings::Style::PostCharges, 2);
        EntryGridEditor& editor = *w.editor;
        ui::FlexGrid* grid = w.grid;
        QLineEdit* box = w.box;
        ScriptedMessageBox& messages = w.messages;
        w.open(col);
        QVERIFY(!editor.hasOpenEntry());
        box->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, typed);
        if (!message.isEmpty())
            messages.expect(message);
        QCOMPARE(editor.TakeOpenEntry(), taken);
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(grid->TextMatrix(1, 2), quantity);
        QCOMPARE(grid->TextMatrix(1, 3), amount);
        if (!taken) {
            QCOMPARE(box->text(), typed);
            QVERIFY(box->isVisible());
            QCOMPARE((QList<int>{grid->Row(), grid->Col()}), (QList<int>{1, col}));
        }
        QCOMPARE(editor.hasOpenEntry(), !taken);
    }

    // A number typed over a cell and left in any way but Enter: the focus taken elsewhere (Tab,
    // Shift+Tab, a click on another box), a click on another cell, a key that moves the cell
    // (also Up on the first row and Down on the last, which move nowhere; in the request style
    // Left and Right too, which reload the box from its cell). Taken, it is entered as Enter
    // enters it (the line and the total show it at once) and the cursor goes where the user sent
    // it; refused, by the reader or by the window, it is told once, the line and the total show
    // what they showed, and the box keeps the focus over its cell, showing what the cell holds.
    void aNumberLeftAnyWayIsEnteredOrRefused_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");      // where the focus is once a number is taken
        QTest::addColumn<QList<int>>("cursor");  // and the current cell
        struct Way {
            const char* leaving;
            const char* focus;
            QList<int> cursor;
        };
        const QList<Way> ways{{"Tab", "other", {1, 2}},          {"Shift+Tab", "grid", {1, 2}},
                              {"a click on another box", "other", {1, 2}}, {"a click on another cell", "box", {1, 1}},
                              {"Up on the first row", "box", {1, 2}},    {"Down on the last row", "box", {1, 2}},
                              {"Home", "box", {1, 1}},                   {"End", "box", {1, 3}}};
        for (const auto& [name, style] : {std::pair{"post charges", EntryGridSettings::Style::PostCharges},
                                          std::pair{"request", EntryGridSettings::Style::Request}}) {
            QList<Way> all = ways;
            if (style == EntryGridSettings::Style::Request)
                all << Way{"Left", "box", {1, 2}} << Way{"Right", "box", {1, 2}};
            for (const Way& way : all) {
                QTest::addRow("%s: 5 left by %s", name, way.leaving) << int(style) << way.leaving << "5" << "" << way.focus << way.cursor;
                QTest::addRow("%s: 9 left by %s", name, way.leaving) << int(style) << way.leaving << "9" << "No more than 8." << way.focus
                                                                    << way.cursor;
                QTest::addRow("%s: 2+3 left by %s", name, way.leaving)
                    << int(style) << way.leaving << "2+3" << "Row 1: \"2+3\" is not a quantity. Please type the number only." << way.focus
                    << way.cursor;
            }
        }
    }
    void aNumberLeftAnyWayIsEnteredOrRefused()
    {
        QFETCH(int, style);
        QFETCH(QString, leaving);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QList<int>, cursor);
        QuantityWindow w(EntryGridSettings::Style(style), leaving == QLatin1String("Down on the last row") ? 2 : 3);
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.typeOver(2, typed);
        if (!message.isEmpty())
            w.messages.expect(message);
        if (leaving == QLatin1String("Tab"))
            QTest::keyClick(w.box, Qt::Key_Tab);
        else if (leaving == QLatin1String("Shift+Tab"))
            QTest::keyClick(w.box, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (leaving == QLatin1String("a click on another box"))
            QTest::mouseClick(w.other, Qt::LeftButton, {}, w.other->rect().center());
        else if (leaving == QLatin1String("a click on another cell"))
            QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->cellRect(1, 1, w.grid->viewport()).center());
        else {
            const QHash<QString, Qt::Key> keys{{QStringLiteral("Up on the first row"), Qt::Key_Up},
                                               {QStringLiteral("Down on the last row"), Qt::Key_Down},
                                               {QStringLiteral("Home"), Qt::Key_Home},
                                               {QStringLiteral("End"), Qt::Key_End},
                                               {QStringLiteral("Left"), Qt::Key_Left},
                                               {QStringLiteral("Right"), Qt::Key_Right}};
            if (leaving == QLatin1String("Left"))
                w.box->setCursorPosition(0);
            QTest::keyClick(w.box, keys.value(leaving));
        }
        const bool taken = message.isEmpty();
        QCOMPARE(w.messages.texts(), taken ? QStringList() : QStringList{message});
        // The total as Enter leaves it (the request windows total their lines themselves).
        const QString total = style == int(EntryGridSettings::Style::PostCharges) ? QStringLiteral("50") : QString();
        QCOMPARE(QStringList({w.grid->TextMatrix(1, 2), w.grid->TextMatrix(1, 3), w.total->text()}).join(' '),
                 taken ? QStringLiteral("5 50 ") + total : QStringLiteral("1 10 "));
        QVERIFY(!w.editor->hasOpenEntry());
        const QList<int> now{w.grid->Row(), w.grid->Col()};
        if (taken) {
            QWidget* expected = focus == QLatin1String("other") ? static_cast<QWidget*>(w.other)
                                : focus == QLatin1String("grid") ? static_cast<QWidget*>(w.grid)
                                                                 : w.box;
            QCOMPARE(QApplication::focusWidget(), expected);
            QCOMPARE(now, cursor);
        } else {
            QCOMPARE(QApplication::focusWidget(), w.box);
            QCOMPARE(now, (QList<int>{1, 2}));
            QCOMPARE(w.box->text(), QStringLiteral("1"));
        }
        if (w.box->isVisible() && w.box->hasFocus())
            QCOMPARE(w.box->text(), w.grid->TextMatrix(now[0], now[1]));
    }

    // A refusal shows the line as it showed just before the refused text was typed, whatever
    // entered the line last (Enter, Tab, a click on another cell, an arrow), and whichever way
    // the refusal comes: the quantity and the amount the earlier entry gave, the total as it
    // showed, one message in the same words, and the box over the quantity showing it, selected
    // (a command that reads the grid keeps what was typed in the box instead, for the user to
    // mend). The open entry is the one state all of them read.
    void aRefusalShowsTheLineAsBeforeItsEntry_data()
    {
        QTest::addColumn<QString>("entered");   // how the quantity 5 was entered
        QTest::addColumn<QString>("refused");   // how the refused text was left
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QStringList entries{"Enter", "Tab", "a click on another cell", "Down"};
        const QStringList refusals{"Enter", "Tab", "a click on another cell", "Home", "Save"};
        for (const QString& entered : entries)
            for (const QString& refused : refusals) {
                QTest::addRow("5 by %s, 9 by %s", qPrintable(entered), qPrintable(refused)) << entered << refused << "9" << "No more than 8.";
                QTest::addRow("5 by %s, 2+3 by %s", qPrintable(entered), qPrintable(refused))
                    << entered << refused << "2+3" << "Row 1: \"2+3\" is not a quantity. Please type the number only.";
            }
        // An emptied quantity is refused in the window's words whichever way it is left.
        for (const QString& refused : refusals)
            QTest::addRow("5 by Enter, emptied by %s", qPrintable(refused)) << "Enter" << refused << "" << "No more than 8.";
    }
    void aRefusalShowsTheLineAsBeforeItsEntry()
    {
        QFETCH(QString, entered);
        QFETCH(QString, refused);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QuantityWindow w(EntryGridSettings::Style::PostCharges, 3);
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.typeOver(2, QStringLiteral("5"));
        w.leave(entered);
        const QString line = QStringLiteral("5 50 50");
        QCOMPARE(QStringList({w.grid->TextMatrix(1, 2), w.grid->TextMatrix(1, 3), w.total->text()}).join(' '), line);
        QVERIFY(w.messages.texts().isEmpty());
        // The box over the quantity again, with what the cell holds.
        w.open(2);
        QCOMPARE(w.editor->entry().row, 1);
        QCOMPARE(w.editor->entry().col, 2);
        QCOMPARE(w.editor->entry().given, QStringLiteral("5"));
        w.box->setFocus();
        w.box->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(w.box, Qt::Key_Backspace);
        else
            QTest::keyClicks(w.box, typed);
        w.messages.expect(message);
        const bool taken = w.leave(refused);
        QCOMPARE(w.messages.texts(), QStringList{message});
        QCOMPARE(QStringList({w.grid->TextMatrix(1, 2), w.grid->TextMatrix(1, 3), w.total->text()}).join(' '), line);
        QCOMPARE((QList<int>{w.grid->Row(), w.grid->Col()}), (QList<int>{1, 2}));
        QVERIFY(w.box->isVisible());
        const bool command = refused == QLatin1String("Save");
        if (command)
            QVERIFY(!taken);
        QCOMPARE(w.box->text(), command ? typed : QStringLiteral("5"));
        QCOMPARE(w.box->selectedText(), w.box->text());
        QCOMPARE(w.editor->hasOpenEntry(), command && w.box->text() != QStringLiteral("5"));
        if (!command) {
            // The next digit typed replaces what the box shows, and is entered.
            QTest::keyClicks(w.box, QStringLiteral("3"));
            QTest::keyClick(w.box, Qt::Key_Return);
            QCOMPARE(QStringList({w.grid->TextMatrix(1, 2), w.grid->TextMatrix(1, 3), w.total->text()}).join(' '),
                     QStringLiteral("3 30 30"));
        }
    }

    // A code retyped and left any way is looked up as Enter looks it up (found: the line shows
    // it, and the move goes on) or refused in the look-up's words, once, the line showing the
    // code it showed and the box over it showing that code, selected.
    void aCodeLeftAnyWayIsLookedUpOrRefused_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("cursor");   // where the cursor is once the code is taken
        const QList<std::pair<const char*, QList<int>>> ways{
            {"Enter", {1, 2}}, {"Tab", {1, 1}}, {"Shift+Tab", {1, 1}}, {"a click on another cell", {1, 3}},
            {"Down", {2, 1}},  {"Home", {1, 1}}, {"Save", {1, 2}}};
        for (const auto& [way, cursor] : ways) {
            QTest::addRow("XR left by %s", way) << way << "XR" << "" << cursor;
            QTest::addRow("ZZ left by %s", way) << way << "ZZ" << "No such code." << QList<int>{1, 1};
            QTest::addRow("emptied, left by %s", way) << way << "" << "No such code." << QList<int>{1, 1};
        }
    }
    void aCodeLeftAnyWayIsLookedUpOrRefused()
    {
        QFETCH(QString, leaving);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QList<int>, cursor);
        QuantityWindow w(EntryGridSettings::Style::PostCharges, 3);
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.typeOver(1, typed);
        if (!message.isEmpty())
            w.messages.expect(message);
        const bool taken = w.leave(leaving, 3);
        QCOMPARE(w.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w.grid->TextMatrix(1, 1), message.isEmpty() ? typed : QStringLiteral("LB"));
        QCOMPARE(QStringList({w.grid->TextMatrix(1, 2), w.grid->TextMatrix(1, 3)}).join(' '), QStringLiteral("1 10"));
        QCOMPARE((QList<int>{w.grid->Row(), w.grid->Col()}), cursor);
        if (leaving == QLatin1String("Save")) {
            QCOMPARE(taken, message.isEmpty());
            if (!taken)
                QCOMPARE(w.box->text(), typed);
            return;
        }
        if (!message.isEmpty()) {
            QCOMPARE(w.box->text(), QStringLiteral("LB"));
            QCOMPARE(w.box->selectedText(), QStringLiteral("LB"));
            QCOMPARE(QApplication::focusWidget(), w.box);
            QVERIFY(!w.editor->hasOpenEntry());
        }
    }

    // The user lays the box over the current cell: a click on it (the view makes no cell current
    // anew, so no cell entry runs) or Enter on the grid itself, the box put away by the window
    // (a package loaded) or already over the cell. The box shows the cell's text with the focus,
    // nothing is entered, and what is typed next is entered into that cell.
    void theCurrentCellClickedOrEnteredTakesTheBox_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("shown");
        for (const auto& [name, style] : {std::pair{"post charges", EntryGridSettings::Style::PostCharges},
                                          std::pair{"request", EntryGridSettings::Style::Request}}) {
            QTest::addRow("%s: click, the box put away", name) << int(style) << "click" << false;
            QTest::addRow("%s: Enter on the grid, the box put away", name) << int(style) << "Enter on the grid" << false;
            QTest::addRow("%s: click, the box over the cell", name) << int(style) << "click" << true;
        }
    }
    void theCurrentCellClickedOrEnteredTakesTheBox()
    {
        QFETCH(int, style);
        QFETCH(QString, way);
        QFETCH(bool, shown);
        QuantityWindow w(EntryGridSettings::Style(style), 3);
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QStringList entered;
        const auto enter = w.editor->onEnter;
        w.editor->onEnter = [&](int c) {
            entered << w.box->text();
            return enter(c);
        };
        w.open(2);
        if (!shown) {
            w.box->hide();
            w.grid->setFocus();
        }
        if (way == QLatin1String("click"))
            QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->cellRect(1, 2, w.grid->viewport()).center());
        else
            QTest::keyClick(w.grid, Qt::Key_Return);
        QCOMPARE(w.messages.texts(), QStringList());
        QCOMPARE(entered, QStringList());
        QCOMPARE((QList<int>{w.grid->Row(), w.grid->Col()}), (QList<int>{1, 2}));
        QVERIFY(w.box->isVisible());
        QVERIFY(w.grid->cellRect(1, 2, &w.window).contains(w.box->geometry().topLeft()));
        QCOMPARE(QApplication::focusWidget(), w.box);
        QCOMPARE(w.box->text(), QStringLiteral("1"));
        w.box->selectAll();
        QTest::keyClicks(w.box, QStringLiteral("4"));
        QTest::keyClick(w.box, Qt::Key_Return);
        QCOMPARE(entered, QStringList{QStringLiteral("4")});
        QCOMPARE(QStringList({w.grid->TextMatrix(1, 2), w.grid->TextMatrix(1, 3)}).join(' '), QStringLiteral("4 40"));
    }

    // What is typed reaches only the cell under the box: Enter that moves on to a cell the box
    // passes over leaves no box over the cell before, where typing and Enter would reach the
    // closed cell.
    // What a line keeps beside its cells (the stored row a package's line was loaded from) goes
    // with the line: F3 on a line among others takes its own away and the lines below keep theirs;
    // the first line and the entry row emptied keep none; a refusal puts back what the line kept as
    // the entry began, whatever the window's Enter gave it before it refused.
    void aLineKeepsItsDataWithIt_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("after");   // each row's data afterwards, from row 1
        QTest::newRow("F3 on the second line") << "F3 2" << QStringList{"A", "C"};
        QTest::newRow("F3 on the first line") << "F3 1" << QStringList{"", "B", "C"};
        QTest::newRow("F3 on the entry row") << "F3 3" << QStringList{"A", "B", ""};
        QTest::newRow("a quantity refused") << "refuse" << QStringList{"A", "B", "C"};
    }
    void aLineKeepsItsDataWithIt()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, after);
        QuantityWindow w(EntryGridSettings::Style::PostCharges, 4);
        for (int r = 1; r < w.grid->Rows(); ++r)
            w.grid->setRowData(r, QString(QChar(u'A' + (r - 1))));
        if (action.startsWith(QLatin1String("F3"))) {
            w.editor->DeleteRow(action.back().digitValue());
        } else {
            const auto enter = w.editor->onEnter;
            w.editor->onEnter = [&w, enter](int c) {
                w.grid->setRowData(1, QStringLiteral("X"));
                return enter(c);
            };
            w.typeOver(2, QStringLiteral("9"));
            w.messages.expect(QStringLiteral("No more than 8."));
            w.leave(QStringLiteral("Enter"));
            QCOMPARE(w.messages.texts(), QStringList{QStringLiteral("No more than 8.")});
        }
        QStringList data;
        for (int r = 1; r < w.grid->Rows(); ++r)
            data << w.grid->RowData(r).toString();
        QCOMPARE(data, after);
    }

    void theBoxOpensOverNoClosedCell()
    {
        QuantityWindow w(EntryGridSettings::Style::PostCharges, 3, true);
        w.editor->SetSkipCols({3});
        w.typeOver(2, QStringLiteral("5"));
        QTest::keyClick(w.box, Qt::Key_Return);
        // The box passes over the closed cell to the next one it lies over, with the focus.
        QVERIFY(w.grid->Col() != 3);
        QVERIFY(!w.box->isHidden());
        QVERIFY(w.grid->cellRect(w.grid->Row(), w.grid->Col(), w.box->parentWidget()).contains(w.box->geometry().center()));
        QVERIFY(!w.editor->hasOpenEntry());
        QCOMPARE(QStringList({w.grid->TextMatrix(1, 2), w.grid->TextMatrix(1, 3)}).join(' '), QStringLiteral("5 50"));
    }
};

QTEST_MAIN(TestEntryGridEditor)
#include "tst_entrygrideditor.moc"
