// Every window and list of the program while another station holds the data files past the
// command time-out: a load, list or command that meets the lock says so in words, and the program
// goes on. The windows and commands run as events of an application with the program's guard,
// as they do in the program; each error is told at its handler's boundary, and none reaches the
// application's last net under Qt's event delivery.
#include "hospitaldb/EmbeddedBackend.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/CurrentPatient.h"
#include "platform/program/Program.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/SharedState.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/WindowHost.h"
#include "patients/frmSearchPatient.h"
#include "receivables/frmReceivableEntry.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/ProgramWindows.h"
#include "support/ReportSupport.h"
#include "support/core/HeldWrite.h"
#include <QAbstractButton>
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace testing;

namespace {

const QString kLocked = QStringLiteral("Another station is saving; try again.");

ui::GuardedApplication* g_app = nullptr;

// Runs `work` as an event of the program, as the user's click or key press comes: what the work
// lets through meets the application's last net. A guard that ends the program ends this test's
// process. It returns once the program is back in its event loop, however long a busy machine
// makes the work take (the test's own time-out ends work that hangs).
bool runAsUsersEvent(const std::function<void()>& work)
{
    bool after = false;
    QTimer::singleShot(0, g_app, work);
    QTimer::singleShot(0, g_app, [&after] { after = true; });
    while (!after)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return after;
}

// Runs `work` as a handler of the program (the command that opens a window or runs a list): its
// error is told at the handler's boundary. What else it sets off runs as the program's own events.
bool runAsEvent(const std::function<void()>& work)
{
    return runAsUsersEvent([&work] { ui::handle(work); });
}

// The texts of `now` that `before` does not hold (a window's own messages, said with or
// without the lock, are not the lock's).
QStringList added(const QStringList& now, QStringList before)
{
    QStringList more;
    for (const QString& text : now)
        if (!before.removeOne(text))
            more << text;
    return more;
}

// Child windows of the main window's workspace that lost their window: an empty frame.
QStringList emptyFrames(Program& p)
{
    QStringList empty;
    if (QMdiArea* area = program::host(p).workspace())
        for (QMdiSubWindow* frame : area->subWindowList())
            if (!frame->widget())
                empty << frame->objectName();
    return empty;
}

} // namespace

class TestEveryWindowLocked : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    std::vector<std::unique_ptr<QWidget>> keep;
    int m_caughtBefore = 0;

    // Statements of the program wait 40 ms (two of the wait's turns) for another station's lock:
    // the test's station holds it far longer, so every wait ends as a second's would.
    void shortWaits()
    {
        for (db::Connection* c : {&program::connection(*f->program), &program::sharedConnection(*f->program)}) {
            c->setCommandTimeout(1);
            dynamic_cast<hospitaldb::EmbeddedBackend&>(c->backend()).setLockTimeoutMs(40);
        }
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>(true);
        f->host.onModal<QWidget>([](QWidget* w) { w->close(); });
        QVERIFY(f->startAsNurse());
        f->box.expectAnyMessage();
        g_app->setMessageBox(&f->box);
        shortWaits();
        m_caughtBefore = ui::GuardedApplication::caughtByTheNet();
    }
    void cleanup()
    {
        keep.clear();
        g_app->setMessageBox(nullptr);
        f.reset();
        // No error of a window, a list or a command crossed Qt's event delivery to the last net.
        QCOMPARE(ui::GuardedApplication::caughtByTheNet() - m_caughtBefore, 0);
    }

    // Each window opened while another station holds the files: whatever its load could not read
    // is said in words, and once the station lets go the same window opens without it.
    void everyWindowOpensOrSaysWhy_data()
    {
        QTest::addColumn<QString>("name");
        for (const ProgramWindow& w : programWindows())
            QTest::newRow(qPrintable(w.name)) << w.name;
    }
    void everyWindowOpensOrSaysWhy()
    {
        QFETCH(QString, name);
        {
            HeldWrite station(*f, HeldWrite::kUntilReleased, HeldWrite::Hold::Files);
            QVERIFY(runAsEvent([&] { openProgramWindow(*f, name, keep); }));
        }
        const QStringList locked = f->box.texts();
        f->box.clear();
        QVERIFY(!f->program->ended());
        // Opened afresh: whatever loaded is unloaded first.
        shell::mainWindow(*f->program)->UnloadChildWindows();
        keep.clear();
        QVERIFY(runAsEvent([&] { openProgramWindow(*f, name, keep); }));
        const QStringList free = f->box.texts();
        QVERIFY2(!free.join(u'\n').contains(kLocked), qPrintable(free.join(u'\n')));
        for (const QString& text : added(locked, free))
            QVERIFY2(text.contains(kLocked), qPrintable(text));
        QVERIFY(!f->program->ended());
        QCOMPARE(emptyFrames(*f->program), QStringList());
    }

    // Every command the user can reach from the main window (its tool bar's buttons and its menus'
    // entries, with a patient chosen) while another station holds the files: each meets the lock
    // at its handler, and the program goes on.
    void everyCommandOfTheMainWindowStopsAtItsHandler()
    {
        Program& p = *f->program;
        shell::frmMain* main = shell::mainWindow(p);
        QVERIFY(main);
        const db::Recordset stay = f->db().openRecordset(QStringLiteral(
            "select top 1 A.IdNum, A.HospNum from PATIENT_DATA..tbPatient A where A.DcrDate is null and A.BillingDate is null"));
        QVERIFY(!stay.eof());
        setPatient(main, &program::CurrentPatient::HospNum, stay.text(QStringLiteral("HospNum")));
        setPatient(main, &program::CurrentPatient::IdNum, stay.text(QStringLiteral("IdNum")));
        setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
        main->setBannerVisible(true);
        placeReportFiles(*f);   // the reports the commands print, as the program's folder holds them
        QList<QPointer<QObject>> commands;
        for (QAbstractButton* b : main->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(main) && b->isEnabled() && !b->objectName().isEmpty())
                commands << b;
        for (QAction* a : main->actions())
            if (a->isVisible() && a->isEnabled() && !a->menu() && !a->isSeparator() && a != main->mnuExit2)
                commands << a;
        HeldWrite station(*f, HeldWrite::kUntilReleased, HeldWrite::Hold::Files);
        QVERIFY(commands.contains(main->cmdPostCharge) && commands.contains(main->mnuDischargeNotice));
        for (const QPointer<QObject>& command : commands) {
            const QString name = command ? command->objectName() : QString();
            QVERIFY2(runAsUsersEvent([command] {
                         if (auto* b = qobject_cast<QAbstractButton*>(command.data()))
                             b->click();
                         else if (auto* a = qobject_cast<QAction*>(command.data()))
                             a->trigger();
                     }),
                     qPrintable(name));
            QVERIFY2(!f->program->ended(), qPrintable(name));
            QVERIFY2(ui::GuardedApplication::caughtByTheNet() == m_caughtBefore, qPrintable(name));
        }
    }

    // The lists the user opens from the main window and the patient search, and the searches of
    // the receivable entry list: refused in words, and nothing is left half open.
    void listsSayWhyAndLeaveNothingHalfOpen_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("discharge notices, from the Maintenance menu") << "notices";
        QTest::newRow("receivable entry list, from the patient search's link") << "receivables";
        QTest::newRow("receivable entry list, a search by last name") << "by name";
        QTest::newRow("receivable entry list, a search by number") << "by number";
        QTest::newRow("patient search, Enter in its last-name box") << "patients";
    }
    void listsSayWhyAndLeaveNothingHalfOpen()
    {
        QFETCH(QString, list);
        Program& p = *f->program;
        shell::frmMain* main = shell::mainWindow(p);
        QVERIFY(main);
        auto& search = program::window<patients::frmSearchPatient>(p);
        const bool inList = list == QLatin1String("by name") || list == QLatin1String("by number");
        if (inList)
            QVERIFY(runAsUsersEvent([&] { QTest::mouseClick(search.lblReceivableEntry, Qt::LeftButton); }));
        QVERIFY(f->box.texts().isEmpty());
        const std::function<void()> command = [&] {
            if (list == QLatin1String("notices"))
                main->mnuDischargeNotice->trigger();
            else if (list == QLatin1String("receivables"))
                QTest::mouseClick(search.lblReceivableEntry, Qt::LeftButton);
            else if (list == QLatin1String("by name"))
                program::window<receivables::frmReceivableEntry>(p).cmdSearch->click();
            else if (list == QLatin1String("by number"))
                program::window<receivables::frmReceivableEntry>(p).cmdSearchIdnum->click();
            else
                QTest::keyClick(search.txtSearch[0], Qt::Key_Return);
        };
        {
            HeldWrite station(*f, HeldWrite::kUntilReleased, HeldWrite::Hold::Files);
            QVERIFY(runAsUsersEvent(command));
        }
        QCOMPARE(f->box.texts(), QStringList{kLocked});
        QVERIFY(!f->program->ended());
        QCOMPARE(emptyFrames(p), QStringList());
        // Receivable entry is on only while its list is open.
        const bool listOpen = program::isLoaded<receivables::frmReceivableEntry>(p);
        QCOMPARE(listOpen, inList);
        QCOMPARE(program::state<ChargeContext>(p).ReceivableMode, listOpen);
        QCOMPARE(main->cmdPostCharge->text() == QLatin1String("Receivable Entry"), listOpen);
        QCOMPARE(main->cmdPharmacy->isEnabled(), !listOpen);
        // The notice check goes on.
        if (list == QLatin1String("notices"))
            QVERIFY(main->tmrNotice->Enabled);

        // The station has let go: the same command works.
        f->box.clear();
        QVERIFY(runAsUsersEvent(command));
        QCOMPARE(f->box.texts(), QStringList());
        if (list == QLatin1String("receivables"))
            QVERIFY(program::isLoaded<receivables::frmReceivableEntry>(p));
    }
};

int main(int argc, char** argv)
{
    ui::GuardedApplication app(argc, argv);
    g_app = &app;
    TestEveryWindowLocked test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_every_window_locked.moc"
