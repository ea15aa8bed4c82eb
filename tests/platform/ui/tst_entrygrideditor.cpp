// The Post Charges and request grids' editor on its widgets: the window's keys that belong to
// the grid.
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "support/Scripted.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

using testing::ScriptedMessageBox;
using ui::EntryGridEditor;
using ui::EntryGridSettings;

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
        QWidget window;
        auto* grid = new ui::FlexGrid(&window);
        auto* box = new QLineEdit(&window);
        auto* hint = new QLabel(&window);
        ScriptedMessageBox messages;
        EntryGridSettings settings;
        settings.cols = 4;
        settings.windowIgnoresEnterEsc = ignoresEnterEsc;
        EntryGridEditor editor(grid, box, hint, messages, settings);
        grid->setCols(4);
        grid->setRows(4);
        grid->setRow(2);
        const QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCOMPARE(editor.windowKey(press, fromControl), taken);
        QCOMPARE(grid->Rows(), rows);
    }
};

QTEST_MAIN(TestEntryGridEditor)
#include "tst_entrygrideditor.moc"
