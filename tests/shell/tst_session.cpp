// Session helpers, the guard for unhandled errors, and the splash and about windows.
#include "platform/db/DbError.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToldError.h"
#include "platform/program/Flash.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/Session.h"
#include "shell/frmAbout.h"
#include "shell/frmSplash.h"
#include "support/Fixture.h"
#include <QProcess>
#include <QTimer>
#include <QTest>
#include <cstdio>
#include <stdexcept>

using namespace testing;

namespace {
// Starts this program as the guard's child (guardChild) in the given mode.
void runGuardChild(QProcess& child, const QString& mode)
{
    // The child inherits this process's environment plus the mode variable; main checks that
    // variable and runs guardChild in place of the test suite, so the child is this same
    // executable.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMOR_GUARD_CHILD"), mode);
    child.setProcessEnvironment(env);
    // No arguments are passed, so the mode travels only through the environment; callers must wait
    // for the child to finish before reading its exit code and output.
    child.start(QCoreApplication::applicationFilePath(), {});
}
} // namespace

class TestSession : public QObject {
    Q_OBJECT
private slots:
    // The rows separate a null variant, typed or untyped, which becomes a single space, from a
    // non-null empty string, which stays empty.
    void nullToString_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null") << QVariant() << " ";
        QTest::newRow("typed null") << QVariant(QMetaType(QMetaType::QString)) << " ";
        QTest::newRow("empty text") << QVariant(QString()) << "";
        QTest::newRow("text") << QVariant("ABC ") << "ABC ";
        QTest::newRow("number") << QVariant(12) << "12";
    }
    void nullToString()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QVariant v = value;
        QCOMPARE(program::NullToString(v), expected);
        // NullToString also writes its result back into the variant it is given, so the copy v
        // must hold the same text afterwards.
        QCOMPARE(v.toString(), expected);   // stored back into the argument
    }

    // In the noon row 12:00:59 shows as 12:00 PM, so seconds are dropped, not rounded; an invalid
    // QDateTime formats as midnight, 30 December 1899.
    void clockFormats_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("after midnight") << QDateTime(QDate(2026, 1, 5), QTime(0, 5)) << "Monday, January 05, 2026" << "12:05 AM";
        QTest::newRow("noon") << QDateTime(QDate(2026, 7, 4), QTime(12, 0, 59)) << "Saturday, July 04, 2026" << "12:00 PM";
        QTest::newRow("afternoon") << QDateTime(QDate(2026, 12, 31), QTime(13, 7)) << "Thursday, December 31, 2026" << "01:07 PM";
        QTest::newRow("never read") << QDateTime() << "Saturday, December 30, 1899" << "12:00 AM";
    }
    void clockFormats()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QCOMPARE(program::longDate(at), date);
        QCOMPARE(program::shortTime(at), time);
    }

    // Only the code "8" sets the system codes: after "7" the flag stays false and SystemCode stays
    // empty, and after "8" the password department code is "9".
    void systemCodesOnlyForEight()
    {
        Fixture f;
        program::SetSystemCodes(*f.program, QStringLiteral("7"));
        QVERIFY(!program::codes(*f.program).SystemCodeSet);
        QVERIFY(program::codes(*f.program).SystemCode.isEmpty());
        program::SetSystemCodes(*f.program, QStringLiteral("8"));
        QVERIFY(program::codes(*f.program).SystemCodeSet);
        QCOMPARE(program::codes(*f.program).PasswordDeptCode, QStringLiteral("9"));
    }

    void sharedConnectionIsTheFirstSignInsOrTheUsers()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        Program& p = *f.program;
        const db::ConnectionPtr first = db::Connection::open(f.connectionString());
        // A shared connection set on the session is what sharedConnection returns; once it is
        // reset, the program's own connection is returned.
        program::session(p).SharedConnection = first;
        QCOMPARE(&program::sharedConnection(p), first.get());
        program::session(p).SharedConnection.reset();
        QCOMPARE(&program::sharedConnection(p), &program::connection(p));
    }

    void fileExistsOnlyForFiles()
    {
        QTemporaryDir dir;
        // A directory that exists still counts as no file, just as a missing path does.
        QVERIFY(!program::FileExists(dir.path()));
        QVERIFY(!program::FileExists(dir.filePath(QStringLiteral("none"))));
        QFile file(dir.filePath(QStringLiteral("x")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(program::FileExists(file.fileName()));
    }

    void unhandledErrorShowsItsTextAndEnds()
    {
        Fixture f;
        QString text;
        try {
            throw db::DbError(QStringLiteral("Invalid object name 'tbNoSuch'."));
        } catch (...) {
            // The text is taken inside the catch block, while the thrown DbError is the exception
            // being handled.
            text = ui::Guard::currentExceptionText();
        }
        f.box.expect(QStringLiteral("Invalid object name 'tbNoSuch'."));
        ui::Guard::reportUnhandled(f.box, text);
        QCOMPARE(f.box.shown.size(), 1);
        QCOMPARE(f.box.shown[0].text, QStringLiteral("Invalid object name 'tbNoSuch'."));
        QCOMPARE(f.box.shown[0].icon, ui::Icon::Critical);
        // The unhandled-error report is shown once, with a critical icon and the program's word as
        // title.
        QCOMPARE(f.box.shown[0].title, QStringLiteral("VELMOR"));
    }

    // An error that no routine handles meets the guard around event handling. A database error
    // ends nothing: it is told in words a nurse can act on, and the events after it run; so does
    // a report that cannot be loaded, told in its own words. Any other error is the program's own
    // fault: its text is shown once and nothing runs after it.
    void errorInAnEvent_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::newRow("a statement the server refused") << "refused" << 0
                                                        << "shown: Invalid column name 'Nope'.\nstill running\n";
        QTest::newRow("another station's lock past the time-out") << "locked" << 0
                                                                  << "shown: Another station is saving; try again.\nstill running\n";
        QTest::newRow("a report file that cannot be loaded")
            << "report" << 0 << "shown: Load report failed: the report file /opt/velmor/Reports/DataSheet.rpt does not exist.\nstill running\n";
        // For an error that is not a database or told error, the child exits with 1 and never
        // prints "still running", so the queued second timer never runs.
        QTest::newRow("the program's own fault") << "fault" << 1 << "shown: The grid has no row 7.\n";
    }
    void errorInAnEvent()
    {
        QFETCH(QString, mode);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QProcess child;
        runGuardChild(child, mode);
        // -1 waits with no time limit; the whole standard output is compared, so each message must
        // appear exactly once.
        QVERIFY(child.waitForFinished(-1));
        QCOMPARE(child.exitCode(), exitCode);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), out);
    }

    // A database file that cannot be read ends nothing: the events that meet it say so once,
    // naming the file, and the program goes on.
    void aDamagedFileEndsNothing()
    {
        QProcess child;
        runGuardChild(child, QStringLiteral("damaged"));
        QVERIFY(child.waitForFinished(-1));
        QCOMPARE(child.exitCode(), 0);
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // The child throws the damaged-file error twice, yet a single "shown" line is expected:
        // the same damage is told only once.
        QCOMPARE(out, QStringLiteral("shown: The database file /data/BILLING.db is damaged.\nstill running\n"));
    }

    void opacity_data()
    {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<int>("opacity");
        QTest::addColumn<int>("result");
        // Without translucency an in-range value gives 2, but 300 gives 1, so the range is checked
        // before support; success returns 0.
        QTest::newRow("below") << true << -1 << 1;
        QTest::newRow("above") << true << 256 << 1;
        QTest::newRow("transparent") << true << 0 << 0;
        QTest::newRow("opaque") << true << 255 << 0;
        QTest::newRow("no translucency") << false << 100 << 2;
        QTest::newRow("no translucency, out of range") << false << 300 << 1;
    }
    void opacity()
    {
        QFETCH(bool, supported);
        QFETCH(int, opacity);
        QFETCH(int, result);
        program::Flash::overrideSupport(supported);
        QWidget w;
        // The property is preset to 128 so a write can be detected: only a result of 0 may replace
        // it with the requested opacity.
        w.setProperty("velmorOpacity", 128);
        QCOMPARE(program::Flash::SetWindowOpacity(&w, opacity), result);
        QCOMPARE(w.property("velmorOpacity").toInt(), result == 0 ? opacity : 128);
        program::Flash::clearSupportOverride();
    }

    void splashFadesTo198AndClosesAtItsFirstTick_data()
    {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<int>("steps");
        // With fading, the splash records 67 steps from 0 up to 198; without support it records
        // none.
        QTest::newRow("fading") << true << 67;
        QTest::newRow("no fading") << false << 0;
    }
    void splashFadesTo198AndClosesAtItsFirstTick()
    {
        QFETCH(bool, supported);
        QFETCH(int, steps);
        program::Flash::overrideSupport(supported);
        shell::frmSplash splash;
        splash.show();
        QCOMPARE(splash.fadeSteps.size(), steps);
        if (steps) {
            QCOMPARE(splash.fadeSteps.first(), 0);
            QCOMPARE(splash.fadeSteps.last(), 198);
        }
        QVERIFY(splash.isEnabled());
        QVERIFY(splash.Timer1->isActive());
        QCOMPARE(splash.Timer1->interval(), 5);
        // The tick is called directly: the first tick alone must hide the splash and stop its 5 ms
        // timer.
        splash.Timer1_Timer();
        QVERIFY(!splash.isVisible());
        QVERIFY(!splash.Timer1->isActive());
        program::Flash::clearSupportOverride();
    }

    void aboutFadesInAndOut_data()
    {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<int>("steps");
        QTest::newRow("fading") << true << 86;
        QTest::newRow("no fading") << false << 0;
    }
    void aboutFadesInAndOut()
    {
        QFETCH(bool, supported);
        QFETCH(int, steps);
        program::Flash::overrideSupport(supported);
        shell::frmAbout about;
        about.show();
        about.fadeIn();
        QCOMPARE(about.fadeSteps.size(), steps);
        if (steps)
            QCOMPARE(about.fadeSteps.last(), 255);
        // Clearing between fade-in and close makes the second count cover only the fade-out, 255
        // down to 0 in the same 86 steps.
        about.fadeSteps.clear();
        about.close();
        QCOMPARE(about.fadeSteps.size(), steps);
        if (steps) {
            QCOMPARE(about.fadeSteps.first(), 255);
            QCOMPARE(about.fadeSteps.last(), 0);
        }
        QVERIFY(!about.isVisible());
        program::Flash::clearSupportOverride();
    }
};

namespace {
// The box of the child program: prints what it would show.
class PrintingBox : public ui::MessageBox {
public:
    // Icon, buttons and title are ignored; only the text is printed, prefixed with "shown: ",
    // which the parent test matches.
    ui::Answer show(const QString& text, ui::Icon, ui::Buttons, const QString&) override
    {
        std::printf("shown: %s\n", qPrintable(text));
        // Flushing puts the line into the parent's pipe before the child goes on or ends.
        std::fflush(stdout);
        return ui::Answer::Ok;
    }
};

// A program whose timer event fails with an error that nothing handles (VELMOR_GUARD_CHILD:
// "refused" a database error, "locked" another station's lock, "report" a report file that cannot
// be loaded, "fault" an error of the program),
// then a timer that says it still runs and ends it; with "damaged", two timers that meet a
// damaged database file, then that one.
int guardChild(int argc, char** argv)
{
    ui::GuardedApplication app(argc, argv);
    PrintingBox box;
    // The printing box is installed before the event loop starts, so the first failing timer
    // already reports through it.
    app.setMessageBox(&box);
    if (qEnvironmentVariable("VELMOR_GUARD_CHILD") == QLatin1String("damaged")) {
        // Two zero-delay timers throw the same damaged-file error; the timer after them proves the
        // loop kept running.
        for (int i = 0; i < 2; ++i)
            QTimer::singleShot(0, [] {
                throw db::DbError(db::errors::DamagedFile, QStringLiteral("The database file /data/BILLING.db is damaged."));
            });
        QTimer::singleShot(0, [] {
            std::printf("still running\n");
            QCoreApplication::exit(0);
        });
        return app.exec();
    }
    const QString mode = qEnvironmentVariable("VELMOR_GUARD_CHILD");
    QTimer::singleShot(0, [mode] {
        if (mode == QLatin1String("locked"))
            throw db::DbError(db::errors::LockTimeout, QStringLiteral("database is locked"));
        if (mode == QLatin1String("refused"))
            throw db::DbError(QStringLiteral("Invalid column name 'Nope'."));
        if (mode == QLatin1String("report"))
            throw ui::ToldError(QStringLiteral("Load report failed: the report file /opt/velmor/Reports/DataSheet.rpt does not exist."));
        // Every other mode, "fault" included, throws std::logic_error, which the parent expects to
        // end the child with exit code 1.
        throw std::logic_error("The grid has no row 7.");
    });
    // Zero-delay single shots run in the order they were queued, so this one runs only after the
    // throwing timer has been handled.
    QTimer::singleShot(0, [] {
        std::printf("still running\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}
} // namespace

int main(int argc, char** argv)
{
    // The variable is checked before any QApplication exists, because the child builds its own
    // GuardedApplication instead.
    if (qEnvironmentVariableIsSet("VELMOR_GUARD_CHILD"))
        return guardChild(argc, argv);
    QApplication app(argc, argv);
    TestSession test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_session.moc"
