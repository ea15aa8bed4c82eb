// The boundary between the program's handlers and Qt's delivery of events: whatever way a handler
// is reached (a button's slot or lambda, a timer's tick, a key hook, an event override, queued
// work), its error stops at the handler. A database error is told in the guard's words and the
// window stays as the handler left it; any other error is shown and ends the program. Nothing
// reaches the application's last net, which would log a program fault.
#include "platform/db/DbError.h"
#include "platform/program/Program.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/QueuedWork.h"
#include "platform/ui/ToldError.h"
#include "support/Scripted.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace testing;

namespace {

// A window of the test's own: each way in runs the failure the test sets, then empties the box
// (what the handler would have gone on to do).
class Sample : public QWidget {
public:
    std::function<void()> fail;
    QLineEdit* typed = new QLineEdit(this);
    QPushButton* slotButton = new QPushButton(this);
    QPushButton* lambdaButton = new QPushButton(this);
    QTimer* timer = new QTimer(this);

    Sample()
    {
        typed->setText(QStringLiteral("typed"));
        ui::connect(slotButton, &QPushButton::clicked, this, &Sample::command);
        ui::connect(lambdaButton, &QPushButton::clicked, this, [this] { command(); });
        timer->setSingleShot(true);
        ui::connect(timer, &QTimer::timeout, this, &Sample::command);
        ui::onKeyPress(typed, [this](QKeyEvent* e) {
            if (e->key() != Qt::Key_F2)
                return false;
            command();
            return true;
        });
    }
    void command()
    {
        fail();
        typed->clear();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    try {
        if (e->key() == Qt::Key_F3)
            command();
    } catch (...) {
        ui::handlerFailed();
    }
};

using Way = std::function<void(Sample&)>;
using Failure = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Failure)

class TestHandlers : public QObject {
    Q_OBJECT
private slots:
    void anErrorStopsAtItsHandler_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("ends");
        const QList<QPair<const char*, Way>> ways{
            {"a button's slot", [](Sample& w) { w.slotButton->click(); }},
            {"a button's lambda", [](Sample& w) { QTest::mouseClick(w.lambdaButton, Qt::LeftButton); }},
            {"a timer's tick", [](Sample& w) {
                 w.timer->start(0);
                 QTRY_VERIFY(!w.timer->isActive());
             }},
            {"a key hook", [](Sample& w) { QTest::keyClick(w.typed, Qt::Key_F2); }},
            {"an event override", [](Sample& w) { QTest::keyClick(&w, Qt::Key_F3); }},
            {"queued work", [](Sample& w) {
                 bool ran = false;
                 ui::runLater(&w, [&w, &ran] {
                     ran = true;
                     w.command();
                 });
                 QTRY_VERIFY(ran);
             }},
        };
        const QList<std::tuple<const char*, Failure, QString, bool>> failures{
            {"another station's lock", [] { throw db::DbError(db::errors::LockTimeout, QStringLiteral("database is locked")); },
             QStringLiteral("Another station is saving; try again."), false},
            {"a statement the server refused", [] { throw db::DbError(QStringLiteral("Invalid column name 'Nope'.")); },
             QStringLiteral("Invalid column name 'Nope'."), false},
            {"a report file that cannot be loaded",
             [] { throw ui::ToldError(QStringLiteral("Load report failed: the report file /opt/velmor/Reports/Nurse_Request.RPT does not exist.")); },
             QStringLiteral("Load report failed: the report file /opt/velmor/Reports/Nurse_Request.RPT does not exist."), false},
            {"the program's own fault", [] { throw std::logic_error("The grid has no row 7."); },
             QStringLiteral("The grid has no row 7."), true},
        };
        for (const auto& [wayName, way] : ways)
            for (const auto& [failureName, failure, shown, ends] : failures)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(wayName), QLatin1String(failureName))))
                    << way << failure << shown << ends;
    }
    void anErrorStopsAtItsHandler()
    {
        QFETCH(Way, way);
        QFETCH(Failure, failure);
        QFETCH(QString, shown);
        QFETCH(bool, ends);
        ScriptedMessageBox box;
        ScriptedWindowHost host;
        Program program(box, host, {});
        box.expect(shown);
        Sample window;
        window.fail = failure;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        window.typed->setFocus();
        const int caught = ui::GuardedApplication::caughtByTheNet();

        way(window);

        QCOMPARE(box.texts(), QStringList{shown});
        QCOMPARE(box.shown.value(0).icon, ui::Icon::Critical);
        QCOMPARE(program.ended(), ends);
        QCOMPARE(program.exitCode(), ends ? 1 : 0);
        // The window stays as the handler left it.
        QVERIFY(window.isVisible());
        QCOMPARE(window.typed->text(), QStringLiteral("typed"));
        QCOMPARE(ui::GuardedApplication::caughtByTheNet(), caught);
        box.verify();
    }

    // A slot takes what it would take from Qt: as many of the signal's arguments as it names.
    void aSlotTakesTheArgumentsItNames()
    {
        QTableWidget grid(2, 3);
        QLineEdit box;
        QStringList heard;
        ui::connect(&box, &QLineEdit::textChanged, &box, [&heard] { heard << QStringLiteral("changed"); });
        ui::connect(&box, &QLineEdit::textChanged, &box, [&heard](const QString& text) { heard << text; });
        ui::connect(&grid, &QTableWidget::cellClicked, &grid, [&heard](int row) { heard << QString::number(row); });
        ui::connect(&grid, &QTableWidget::cellClicked, &grid, [&heard](int row, int column) { heard << QStringLiteral("%1,%2").arg(row).arg(column); });
        box.setText(QStringLiteral("abc"));
        emit grid.cellClicked(1, 2);
        QCOMPARE(heard, (QStringList{"changed", "abc", "1", "1,2"}));
    }
};

int main(int argc, char** argv)
{
    ui::GuardedApplication app(argc, argv);
    TestHandlers test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_handlers.moc"
