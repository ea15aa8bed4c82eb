// A save that waits for another station: the windows stay painted all along, after about a
// second a notice says why, and the wait ends when the other station commits or, at the latest,
// at the command time-out with the window's error.
#include "charges/ChargeSession.h"
#include "charges/frmChargeSlipVerification.h"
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
#include <future>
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

// A window that asks to be painted again each time it is painted, noting what was on screen.
class Probe : public QWidget {
public:
    int paints = 0;
    bool noticeSeen = false;
    QString noticeText;
    QElapsedTimer clock;
    qint64 firstNoticeMs = -1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        ++paints;
        if (QLabel* notice = noticeOnScreen()) {
            noticeSeen = true;
            noticeText = notice->text();
            if (firstNoticeMs < 0)
                firstNoticeMs = clock.elapsed();
        }
        update();
    }
};

// When an event of one type reached one object, on the test's clock (-1 until it does).
class Arrival : public QObject {
public:
    Arrival(QObject* watched, QEvent::Type type) : m_watched(watched), m_type(type)
    {
        clock.start();
        qApp->installEventFilter(this);
    }
    ~Arrival() override { qApp->removeEventFilter(this); }
    QElapsedTimer clock;
    qint64 at = -1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_watched && e->type() == m_type && at < 0)
            at = clock.elapsed();
        return false;
    }

private:
    QObject* m_watched;
    QEvent::Type m_type;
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

} // namespace

Q_DECLARE_METATYPE(WaitOpener)

class TestLockWait : public QObject {
    Q_OBJECT
private slots:
    void aSaveWaitingForAnotherStation_data()
    {
        QTest::addColumn<int>("holdMs");        // how long the other station keeps its write open
        QTest::addColumn<int>("timeoutSeconds");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a short wait: painted, no notice") << 250 << 5 << false << true;
        QTest::newRow("a long wait: the notice, then the save") << 1800 << 5 << true << true;
        QTest::newRow("longer than the time-out: the notice, then the window's error") << 6000 << 2 << true << false;
    }
    void aSaveWaitingForAnotherStation()
    {
        QFETCH(int, holdMs);
        QFETCH(int, timeoutSeconds);
        QFETCH(bool, notice);
        QFETCH(bool, saved);
        Fixture f;
        QVERIFY(f.startAsNurse());
        db::Connection& c = program::connection(*f.program);
        c.setCommandTimeout(timeoutSeconds);

        // The other station: its own connection, a write held open, then committed.
        std::promise<void> holding;
        std::promise<void> release;
        std::thread station([&, holdMs] {
            auto other = f.openOwnConnection();
            other->beginTrans();
            other->execute(QStringLiteral("update CLINICAL_AREA..tbUserLogs set Remarks = Remarks"));
            holding.set_value();
            release.get_future().wait_for(std::chrono::milliseconds(holdMs));
            other->commitTrans();
        });
        holding.get_future().wait();

        Probe probe;
        probe.resize(200, 100);
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        QCoreApplication::processEvents();
        const int paintsBefore = probe.paints;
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
        release.set_value();
        station.join();

        QCOMPARE(committed, saved);
        // Nothing else ran on the program's thread while it waited: every paint came from the wait.
        QVERIFY2(probe.paints - paintsBefore >= 3, qPrintable(QString::number(probe.paints - paintsBefore)));
        QCOMPARE(probe.noticeSeen, notice);
        if (notice) {
            QCOMPARE(probe.noticeText, ui::LockWaitNotice::text());
            QVERIFY2(probe.firstNoticeMs >= 900 && probe.firstNoticeMs < 2000, qPrintable(QString::number(probe.firstNoticeMs)));
        }
        QVERIFY(!noticeOnScreen());
        // The wait is bounded by the command time-out.
        if (saved)
            QVERIFY2(ms >= holdMs - 100 && ms < holdMs + 2500, qPrintable(QString::number(ms)));
        else
            QVERIFY2(ms >= timeoutSeconds * 1000 - 100 && ms < timeoutSeconds * 1000 + 2500, qPrintable(QString::number(ms)));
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
        Arrival arrival(w.watched, w.type);
        w.window->activateWindow();   // as a dialog closing over it gives it back the activation
        QVERIFY(saveALine(f));
        const qint64 saved = arrival.clock.elapsed();
        station.release();
        QTRY_VERIFY(arrival.at >= 0);
        QVERIFY2(arrival.at >= saved, qPrintable(QStringLiteral("%1 < %2").arg(arrival.at).arg(saved)));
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
        QElapsedTimer clock;
        clock.start();
        qint64 ranAt = -1;
        ui::runLater(&window, [&] { ranAt = clock.elapsed(); });
        QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent);   // the title bar's close
        QVERIFY(saveALine(f));
        const qint64 saved = clock.elapsed();
        station.release();
        QTRY_VERIFY(ranAt >= 0);
        QVERIFY2(ranAt >= saved, qPrintable(QStringLiteral("%1 < %2").arg(ranAt).arg(saved)));
        QVERIFY(window.isVisible());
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
