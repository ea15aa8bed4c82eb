// A save that waits for another station: the windows stay painted all along, after about a
// second a notice says why, and the wait ends when the other station commits or, at the latest,
// at the command time-out with the window's error.
#include "charges/ChargeSession.h"
#include "charges/frmChargeSlipVerification.h"
#include "platform/db/ApplicationLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlLog.h"
#include "platform/ui/LockWaitNotice.h"
#include "platform/ui/Save.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramWindows.h"
#include "shell/frmMain.h"
#include "platform/program/frmSearcher.h"
#include "platform/ui/QueuedWork.h"
#include "reporting/frmReprint.h"
#include "reporting/ReportRoutines.h"
#include "support/Fixture.h"
#include "support/core/DbHelpers.h"
#include "support/core/HeldWrite.h"
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <thread>

using namespace testing;

namespace {

QLabel* noticeOnScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("LockWaitNotice") && w->isVisible())
            return qobject_cast<QLabel*>(w);
    return nullptr;
}

// Stands between the program's connection and its notice: passes each call of a wait on, notes
// where the wait is, and lets the test act from inside it once the notice has had its say (the
// other station commits there, say).
class WaitWatch : public db::LockWaitListener {
public:
    explicit WaitWatch(std::shared_ptr<db::LockWaitListener> notice) : m_notice(std::move(notice)) {}
    std::function<void()> during;   // after each call, while the statement waits
    bool inWait = false;            // from the wait's first call to its end
    int calls = 0;
    int callsSinceRelease = -1;     // calls since markReleased() (-1 until then)
    int ended = 0;
    void markReleased() { callsSinceRelease = 0; }

    void waiting(qint64 waitedMs, db::WaitFor what) override
    {
        inWait = true;
        ++calls;
        if (callsSinceRelease >= 0)
            ++callsSinceRelease;
        m_notice->waiting(waitedMs, what);
        if (during)
            during();
    }
    void waitEnded() override
    {
        m_notice->waitEnded();
        inWait = false;
        ++ended;
    }

private:
    std::shared_ptr<db::LockWaitListener> m_notice;
};

// A window that asks to be painted again each time it is painted, noting what happened while
// the statement waited and what was on screen then.
class Probe : public QWidget {
public:
    explicit Probe(const WaitWatch& watch) : m_watch(watch) {}
    // Shows it, narrower than the notice's line, as the active window, and whether it came on
    // screen so; the events its showing posted are handled.
    bool showExposed()
    {
        resize(200, 100);
        show();
        activateWindow();
        const bool exposed = QTest::qWaitForWindowExposed(this) && QTest::qWaitForWindowActive(this);
        QCoreApplication::processEvents();
        return exposed;
    }
    bool paintedWhileWaiting = false;
    bool noticeSeen = false;
    QString noticeText;
    bool noticeInside = true;   // the notice lay inside this window whenever it was seen
    QElapsedTimer clock;
    qint64 firstNoticeMs = -1;   // on the test's clock

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        if (m_watch.inWait)
            paintedWhileWaiting = true;
        if (QLabel* notice = noticeOnScreen()) {
            noticeSeen = true;
            noticeText = notice->text();
            noticeInside = noticeInside && geometry().contains(notice->geometry());
            if (firstNoticeMs < 0)
                firstNoticeMs = clock.elapsed();
        }
        update();
    }

private:
    const WaitWatch& m_watch;
};

// The notice on `c`, watched; its statements wait up to `timeoutSeconds` for another station's lock.
std::shared_ptr<WaitWatch> watchWaits(db::Connection& c, int timeoutSeconds)
{
    c.setCommandTimeout(timeoutSeconds);
    auto watch = std::make_shared<WaitWatch>(std::make_shared<ui::LockWaitNotice>());
    c.setLockWaitListener(watch);
    return watch;
}

// Whether an event of one type reached one object, and whether `after` was already true then.
class Arrival : public QObject {
public:
    Arrival(QObject* watched, QEvent::Type type, const bool& after) : m_watched(watched), m_type(type), m_after(after)
    {
        qApp->installEventFilter(this);
    }
    ~Arrival() override { qApp->removeEventFilter(this); }
    bool arrived = false;
    bool arrivedAfter = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_watched && e->type() == m_type && !arrived) {
            arrived = true;
            arrivedAfter = m_after;
        }
        return false;
    }

private:
    QObject* m_watched;
    QEvent::Type m_type;
    const bool& m_after;
};

// A save of one audit line on the program's connection, the way every window saves.
bool saveALine(Fixture& f)
{
    db::Connection& c = program::connection(*f.program);
    return ui::runSave(f.box, c, [&] {
        // The save's body is the test's own statement (on the program's connection).
        const db::sqllog::Origin own(db::sqllog::Test);
        c.execute(QStringLiteral("insert into CLINICAL_AREA..tbUserLogs (ModuleCode, UserID, Remarks, TransDate) values (?, ?, ?, getdate())"),
                  {QStringLiteral("OC"), QStringLiteral("TEST01"), QStringLiteral("Charge Patient :G1C")});
    }, {QStringLiteral("The charges were not saved: "), ui::Icon::Critical});
}

// A window as it ships, made inactive; `watched` is what reads the database when the window is
// activated again (the window itself, or the box that then takes the focus) and `type` the event.
struct Opened {
    QWidget* window = nullptr;
    QObject* watched = nullptr;
    QEvent::Type type = QEvent::WindowActivate;
    std::function<void()> close;
};
using WaitOpener = std::function<Opened(Fixture&, shell::frmMain*)>;

// When the other station commits: in the wait, once a window has been painted in it; once the
// notice is on screen; or not before the save has given up.
enum class Release { WhilePainted, OnceNoticeShows, AfterTheSave };

} // namespace

Q_DECLARE_METATYPE(WaitOpener)
Q_DECLARE_METATYPE(Release)

class TestLockWait : public QObject {
    Q_OBJECT
private slots:
    void aSaveWaitingForAnotherStation_data()
    {
        QTest::addColumn<Release>("release");
        QTest::addColumn<int>("timeoutSeconds");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<bool>("saved");
        // A wait that can reach the notice has a minute's time-out: a busy machine shows the
        // notice long before it.
        QTest::newRow("a short wait: painted, no notice") << Release::WhilePainted << 5 << false << true;
        QTest::newRow("a long wait: the notice, then the save") << Release::OnceNoticeShows << 60 << true << true;
        QTest::newRow("longer than the time-out: the notice, then the window's error") << Release::AfterTheSave << 5 << true << false;
    }
    void aSaveWaitingForAnotherStation()
    {
        QFETCH(Release, release);
        QFETCH(int, timeoutSeconds);
        QFETCH(bool, notice);
        QFETCH(bool, saved);
        Fixture f;
        QVERIFY(f.startAsNurse());
        db::Connection& c = program::connection(*f.program);
        const auto watch = watchWaits(c, timeoutSeconds);

        // The other station: its own connection, a write held open until the test lets it commit.
        HeldWrite station(f, HeldWrite::kUntilReleased);
        Probe probe(*watch);
        QVERIFY(probe.showExposed());
        bool released = false;
        watch->during = [&] {
            const bool now = release == Release::WhilePainted ? probe.paintedWhileWaiting
                             : release == Release::OnceNoticeShows ? probe.noticeSeen
                                                                   : false;
            if (now && !released) {
                station.release();   // its commit is done when this returns
                released = true;
                watch->markReleased();
            }
        };
        if (!saved)
            f.box.expect(QStringLiteral("The charges were not saved: Another station is saving; try again."));
        QElapsedTimer waited;
        waited.start();
        probe.clock.start();
        const bool committed = ui::runSave(f.box, c, [&] {
            // The save's body is the test's own statement (on the program's connection).
            const db::sqllog::Origin own(db::sqllog::Test);
            c.execute(QStringLiteral("insert into CLINICAL_AREA..tbUserLogs (ModuleCode, UserID, Remarks, TransDate) values (?, ?, ?, getdate())"),
                      {QStringLiteral("OC"), QStringLiteral("TEST01"), QStringLiteral("Charge Patient :G1C")});
        }, {QStringLiteral("The charges were not saved: "), ui::Icon::Critical});
        const qint64 ms = waited.elapsed();
        const bool releasedInTheWait = released;
        watch->during = nullptr;
        station.release();

        // The window was painted while the save waited: the wait kept it painted.
        QVERIFY(probe.paintedWhileWaiting);
        QCOMPARE(committed, saved);
        QVERIFY(watch->calls > 0);
        QCOMPARE(watch->ended, 1);
        QCOMPARE(probe.noticeSeen, notice);
        if (notice) {
            QCOMPARE(probe.noticeText, ui::LockWaitNotice::text());
            QVERIFY2(probe.noticeInside, "the notice lay beyond the window it covers");
            // After about a second: never before half of one, whatever the machine's load.
            QVERIFY2(probe.firstNoticeMs >= 500, qPrintable(QString::number(probe.firstNoticeMs)));
        }
        QVERIFY(!noticeOnScreen());
        if (saved) {
            // The save waited for the other station and went on at its next try once it committed.
            QVERIFY(releasedInTheWait);
            QCOMPARE(watch->callsSinceRelease, 0);
        } else {
            // The other station still held its write: the save gave up at the command time-out.
            QVERIFY(!releasedInTheWait);
            QVERIFY2(ms >= timeoutSeconds * 1000 - 100, qPrintable(QString::number(ms)));
        }
        QCOMPARE(f.db().openRecordset(QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs")).value(0).toLongLong(),
                 saved ? 1 : 0);
    }

    // While a save waits for another station, a window that reads the database when it is
    // activated (or when its box takes the focus with the activation) is not activated on the
    // waiting connection: the activation comes once the save has gone on, the window still open.
    void aWindowActivatedWhileASaveWaits_data()
    {
        QTest::addColumn<WaitOpener>("open");
        QTest::newRow("Post Charges") << WaitOpener([](Fixture& f, shell::frmMain* main) {
            QWidget* w = chargetest::openPostCharges(f, main, QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
            return Opened{w, w, QEvent::WindowActivate, [w] { w->hide(); }};
        });
        QTest::newRow("charge-slip sequence") << WaitOpener([](Fixture& f, shell::frmMain*) {
            auto* d = new charges::frmChargeSlipVerification(*f.program);
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->show();
            return Opened{d, d, QEvent::WindowActivate, [d] { delete d; }};
        });
        QTest::newRow("ultra exam picker") << WaitOpener([](Fixture& f, shell::frmMain*) {
            auto* picker = new program::frmSearcher(*f.program);
            picker->show();
            return Opened{picker, picker->txtSearchStr, QEvent::FocusIn, [picker] { delete picker; }};
        });
        QTest::newRow("reprint charge slip") << WaitOpener([](Fixture& f, shell::frmMain* main) {
            auto* w = new reporting::frmReprint(*f.program);
            QMdiSubWindow* sub = main->mdiArea()->addSubWindow(w);
            sub->show();
            main->show();
            return Opened{main, w, QEvent::WindowActivate, [sub] { delete sub; }};
        });
    }
    void aWindowActivatedWhileASaveWaits()
    {
        QFETCH(WaitOpener, open);
        Fixture f(true);
        shell::frmMain* main = f.startAsNurse();
        QVERIFY(main);
        const Opened w = open(f, main);
        QVERIFY(w.window && w.window->isVisible());
        QWidget other;
        other.resize(100, 50);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        program::connection(*f.program).setCommandTimeout(10);

        HeldWrite station(f, 1500);
        bool saved = false;
        Arrival arrival(w.watched, w.type, saved);
        w.window->activateWindow();   // as a dialog closing over it gives it back the activation
        QVERIFY(saveALine(f));
        saved = true;
        station.release();
        QTRY_VERIFY(arrival.arrived);
        QVERIFY2(arrival.arrivedAfter, "activated while the save waited");
        QVERIFY(w.window->isVisible());
        QCOMPARE(testing::scalar(f.db(), QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs where Remarks = 'Charge Patient :G1C'")), 1);
        w.close();
    }

    // Work queued for the event loop does not run inside a wait either, and a window asked to close
    // meanwhile stays open.
    void queuedWorkAndClosingWaitForTheSave()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        HeldWrite station(f, 1200);
        bool saved = false;
        bool ran = false;
        bool ranAfterTheSave = false;
        ui::runLater(&window, [&] {
            ran = true;
            ranAfterTheSave = saved;
        });
        QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent);   // the title bar's close
        QVERIFY(saveALine(f));
        saved = true;
        station.release();
        QTRY_VERIFY(ran);
        QVERIFY2(ranAfterTheSave, "the queued work ran while the save waited");
        QVERIFY(window.isVisible());
    }

    // A slip's staging waits for another station of the same employee that holds its staging (a
    // slip staged there and not yet read): with the window painted and the notice, saying that it
    // waits for the other station's printing; once that station's slip has read its lines, the
    // staging goes on.
    void aStagingWaitsForAnotherStationsStagingWithTheNotice()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        const auto watch = watchWaits(program::sharedConnection(*f.program), 60);
        auto elsewhere = std::make_unique<db::ApplicationLock>(f.openOwnConnection(), QStringLiteral("REPORTS"),
                                                               QStringLiteral("VelmorStagedSlip:TEST01"), QStringLiteral("busy"),
                                                               db::WaitFor::Printing);
        Probe probe(*watch);
        QVERIFY(probe.showExposed());
        bool released = false;
        watch->during = [&] {
            if (probe.noticeSeen && !released) {
                elsewhere.reset();
                released = true;
            }
        };
        probe.clock.start();
        const std::unique_ptr<reporting::StagingHold> hold = reporting::holdStagedSlip(*f.program, QStringLiteral(" test01 "));
        watch->during = nullptr;
        QVERIFY(hold->held());
        QVERIFY(released);
        QVERIFY(probe.paintedWhileWaiting);
        QCOMPARE(probe.noticeText, QStringLiteral("Waiting for another station to finish printing..."));
        QVERIFY2(probe.noticeInside, "the notice lay beyond the window it covers");
        QCOMPARE(watch->ended, 1);
    }

    // A connection used on another thread waits as before: nothing is shown from there.
    void aWaitOnAnotherThreadShowsNothing()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        auto holder = f.openOwnConnection();
        holder->beginTrans();
        holder->execute(QStringLiteral("update CLINICAL_AREA..tbUserLogs set Remarks = Remarks"));
        auto listener = std::make_shared<ui::LockWaitNotice>();
        bool failed = false;
        std::thread station([&] {
            auto other = f.openOwnConnection();
            other->setLockWaitListener(listener);
            other->setCommandTimeout(2);
            try {
                other->beginTrans();
            } catch (const db::DbError& e) {
                failed = e.isLockConflict();
            }
        });
        station.join();
        holder->rollbackTrans();
        QVERIFY(failed);
        QVERIFY(!listener->notice());
    }
};

QTEST_MAIN(TestLockWait)
#include "tst_lockwait.moc"
