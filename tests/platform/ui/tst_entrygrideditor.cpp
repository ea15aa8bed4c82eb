// The Post Charges and request grids' editor on its widgets: the window's keys that belong to
// the grid.
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "support/Scripted.h"
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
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

} // namespace

class TestEntryGridEditor : public QObject {
    Q_OBJECT
private slots:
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
};

QTEST_MAIN(TestEntryGridEditor)
#include "tst_entrygrideditor.moc"
