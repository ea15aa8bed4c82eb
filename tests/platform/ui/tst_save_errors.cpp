// What a nurse is told when the database refuses a save: a full disk, a read-only data folder and
// another station's lock in words of their own, anything else in the server's own message; never
// the statement, which goes to the log. The same words whether a window's save or the program's
// guard shows the error.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlLog.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Save.h"
#include "platform/program/ProgramAccess.h"
#include "support/Fixture.h"
#include "support/core/DbHelpers.h"
#include "support/core/HeldWrite.h"
#include "assessment/frmAssessStatus.h"
#include "cash/CashWindows.h"
#include "cash/frmPendingList.h"
#include "discharge/frmDischargeNotice.h"
#include "patients/frmWalkIn.h"
#include "platform/program/ProgramWindows.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <QTest>

using namespace testing;

namespace {

QStringList g_log;

void keepLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_log << message;
}

const QString kStatement = QStringLiteral("insert into CLINICAL_AREA..tbUserLogs (ModuleCode, UserID, Remarks, TransDate) values (?, ?, ?, getdate())");

// A window's save or command as a user starts it: the window is made ready on the fixture;
// `save` presses its button, `kept` tells whether the window is as the user left it (still there
// with what it holds; closed, where the command is a close).
struct WindowSave {
    std::function<void()> save;
    std::function<bool()> kept;
};
using SaveOpener = std::function<WindowSave(Fixture&)>;

} // namespace

Q_DECLARE_METATYPE(SaveOpener)

class TestSaveErrors : public QObject {
    Q_OBJECT
private slots:
    void databaseErrorsInWordsANurseCanActOn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("failed");   // the statement that failed, as the log keeps it
        const QString insert = QStringLiteral("tbUserLogs (ModuleCode, UserID, Remarks, TransDate)");
        QTest::newRow("disk full") << "full" << "The disk holding the data folder is full." << insert;
        // A save on a read-only file fails as it takes the write lock.
        QTest::newRow("read-only data folder") << "readonly" << "The data folder is read-only." << "BEGIN IMMEDIATE";
        QTest::newRow("another station's lock outlasts the time-out")
            << "locked" << "Another station is saving; try again." << "BEGIN IMMEDIATE";
        QTest::newRow("anything else: the server's own message") << "raised" << "The slip is held by billing." << insert;
    }
    void databaseErrorsInWordsANurseCanActOn()
    {
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        QFETCH(QString, failed);
        Fixture f;
        QVERIFY(f.startAsNurse());
        db::Connection& c = program::connection(*f.program);
        db::ConnectionPtr other;
        int attempts = 1;
        {
            // The conditions are the test's own doing, not statements of the program.
            const db::sqllog::Origin own(db::sqllog::Test);
            if (kind == QLatin1String("full")) {
                // The file may not grow: the first row that needs a new page finds the disk full.
                c.execute(QStringLiteral("PRAGMA CLINICAL_AREA.max_page_count = 1"));
                attempts = 100000;
            } else if (kind == QLatin1String("readonly")) {
                c.execute(QStringLiteral("PRAGMA query_only = 1"));
            } else if (kind == QLatin1String("locked")) {
                other = f.openOwnConnection();
                other->beginTrans();
                other->execute(QStringLiteral("update CLINICAL_AREA..tbUserLogs set Remarks = Remarks"));
                c.setCommandTimeout(1);
            } else {
                f.db().execute(QStringLiteral("CREATE TRIGGER CLINICAL_AREA.hold_line BEFORE INSERT ON tbUserLogs"
                                              " BEGIN SELECT server_error(50000, 'The slip is held by billing.'); END"));
            }
        }
        const auto save = [&] {
            // The save's body is the test's own statement (on the program's connection).
            const db::sqllog::Origin own(db::sqllog::Test);
            for (int i = 0; i < attempts; ++i)
                c.execute(kStatement, {QStringLiteral("OC"), QStringLiteral("TEST01"), QStringLiteral("Charge Patient :G%1C").arg(i)});
        };

        g_log.clear();
        const QtMessageHandler before = qInstallMessageHandler(keepLog);
        const QString prefix = QStringLiteral("The charges were not saved: ");
        f.box.expect(prefix + shown);
        const bool saved = ui::runSave(f.box, c, save, {prefix, ui::Icon::Critical});
        QString guarded;
        try {
            db::Transaction transaction(c);
            save();
        } catch (...) {
            guarded = ui::Guard::currentExceptionText();
        }
        qInstallMessageHandler(before);
        if (other)
            other->rollbackTrans();

        QVERIFY(!saved);
        QCOMPARE(f.box.texts(), QStringList{prefix + shown});
        QCOMPARE(guarded, shown);
        // The statement is not shown; the log holds it, once for each time the error was shown.
        QVERIFY(!f.box.lastText().contains(QLatin1String("tbUserLogs"), Qt::CaseInsensitive));
        QCOMPARE(g_log.filter(failed).size(), 2);
        QCOMPARE(f.db().openRecordset(QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs")).value(0).toLongLong(), 0);
    }

    // A window's save or command that meets another station's write past the command time-out
    // tells it in words, keeps nothing and keeps the window with what was typed: it never reaches
    // the program's guard, which would end the program.
    void aSaveWaitingOutAnotherStationKeepsItsWindow_data()
    {
        QTest::addColumn<SaveOpener>("open");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("written");   // counts what the save would write
        QTest::newRow("cash patient's examinations") << SaveOpener([](Fixture& f) {
            cash::frmCash& w = program::window<cash::frmCash>(*f.program);
            const QStringList boxes{"001819", "CS24-0001", "", "OPD", "OR-100021"};
            for (int i = 0; i < boxes.size(); ++i)
                w.txtHospital[i]->setText(boxes[i]);
            const QStringList line{"LB0001", "Complete Blood Count", "1", "350", "350"};
            for (int c = 0; c < line.size(); ++c)
                w.MSHFlexPosted->setTextMatrix(1, c + 1, line[c]);
            return WindowSave{[&w] { w.cmdSave->click(); }, [&f] { return program::isLoaded<cash::frmCash>(*f.program); }};
        }) << "The examinations were not saved: " << "select count(*) from HEMODIALYSIS..tbHemoCashPatient";
        QTest::newRow("cash patient registration") << SaveOpener([](Fixture& f) {
            cash::frmCashWalkInPatient& w = program::window<cash::frmCashWalkInPatient>(*f.program);
            w.txtInfo[0]->setText(QStringLiteral("REYES"));
            w.txtInfo[1]->setText(QStringLiteral("ANA"));
            return WindowSave{[&w] { w.cmdOption[0]->click(); },
                              [&f, &w] { return program::isLoaded<cash::frmCashWalkInPatient>(*f.program) && w.txtInfo[0]->text() == QLatin1String("REYES"); }};
        }) << "The patient was not registered: " << "select count(*) from PATIENT_DATA..tbMaster";
        QTest::newRow("nurse pending request") << SaveOpener([](Fixture& f) {
            cash::frmPendingList& w = program::window<cash::frmPendingList>(*f.program);
            w.Search();
            for (int r = 1; r < w.grdPendingList->Rows(); ++r)
                if (w.rowValues(r).value(5) == QLatin1String("HD001"))
                    w.grdPendingList->setRow(r);
            return WindowSave{[&w] { w.cmdPending[0]->click(); }, [&f] { return program::isLoaded<cash::frmPendingList>(*f.program); }};
        }) << "The request was not processed: " << "select count(*) from BILLING..tbBillCharges";
        QTest::newRow("walk-in patient entry") << SaveOpener([](Fixture& f) {
            patients::frmWalkIn& w = program::window<patients::frmWalkIn>(*f.program);
            QTest::keyClicks(w.txtSname, QStringLiteral("cruz"));
            return WindowSave{[&w] { w.cmdSave->click(); },
                              [&f, &w] { return program::isLoaded<patients::frmWalkIn>(*f.program) && w.txtSname->text() == QLatin1String("CRUZ"); }};
        }) << "The patient was not registered: " << "select count(*) from PATIENT_DATA..tbMaster";
        QTest::newRow("clearing for discharge") << SaveOpener([](Fixture& f) {
            insertRow(f.db(), QStringLiteral("HEMODIALYSIS..tbDorvanDischargeNotice"),
                      {{QStringLiteral("IdNum"), QStringLiteral("249901")}, {QStringLiteral("PatientName"), QStringLiteral("DELA CRUZ, MARIA")},
                       {QStringLiteral("HospNum"), QStringLiteral("000123")}, {QStringLiteral("RoomID"), QStringLiteral("301")},
                       {QStringLiteral("noticedate"), QStringLiteral("2026-03-03 16:45:00.000")}});
            auto w = std::make_shared<discharge::frmClearPatient>(*f.program, QStringLiteral("249901"));
            w->txtClearRemarks->setText(QStringLiteral("BILL SETTLED"));
            return WindowSave{[w] { w->cmdSave->click(); }, [w] { return !w->unloaded() && w->txtClearRemarks->text() == QLatin1String("BILL SETTLED"); }};
        }) << "The patient was not cleared for discharge: "
           << "select count(*) from HEMODIALYSIS..tbDorvanDischargeNotice where ClearRemarks is not null";
        // A command whose only write is its audit line: the window closes as asked.
        QTest::newRow("closing the assessment status") << SaveOpener([](Fixture& f) {
            assessment::frmAssessStatus& w = program::window<assessment::frmAssessStatus>(*f.program);
            f.box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Ok);
            return WindowSave{[&w] { w.cmdClose_Click(); }, [&f] { return !program::isLoaded<assessment::frmAssessStatus>(*f.program); }};
        }) << "The audit trail line was not written: "
           << "select count(*) from CLINICAL_AREA..tbUserLogs where Remarks = 'Closed Assessment Status.'";
    }
    void aSaveWaitingOutAnotherStationKeepsItsWindow()
    {
        QFETCH(SaveOpener, open);
        QFETCH(QString, prefix);
        QFETCH(QString, written);
        Fixture f(true);
        QVERIFY(f.startAsNurse());
        const WindowSave window = open(f);
        auto count = [&] { return f.db().openRecordset(written).value(0).toLongLong(); };
        const qint64 before = count();
        for (db::Connection* c : {&program::connection(*f.program), &program::sharedConnection(*f.program)})
            c->setCommandTimeout(1);
        const QString message = prefix + QStringLiteral("Another station is saving; try again.");
        f.box.expect(message);
        {
            HeldWrite station(f, HeldWrite::kUntilReleased);
            window.save();
        }
        QCOMPARE(f.box.texts().filter(QStringLiteral("Another station")), QStringList{message});
        QCOMPARE(f.box.lastText(), message);
        QVERIFY(window.kept());
        QCOMPARE(count(), before);
    }

    // A read the database refuses (here, a table gone from the data folder) is told in the
    // server's words; the statement is kept for the log, whichever path ran it.
    void aRefusedReadShowsNoStatement_data()
    {
        QTest::addColumn<bool>("search");
        QTest::newRow("a statement of the program") << false;
        QTest::newRow("the patient search's own reading") << true;
    }
    void aRefusedReadShowsNoStatement()
    {
        QFETCH(bool, search);
        Fixture f;
        db::Connection& c = f.db();
        const db::sqllog::Origin own(db::sqllog::Test);
        c.execute(QStringLiteral("DROP TABLE PATIENT_DATA.tbMaster"));
        try {
            if (search)
                c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_GetPatient"),
                                {QStringLiteral("I"), QStringLiteral("DELA"), QString(), QString()});
            else
                c.openRecordset(QStringLiteral("select HospNum from PATIENT_DATA..tbMaster where LastName = ?"),
                                {QStringLiteral("DELA")});
            QFAIL("the read went through");
        } catch (const db::DbError& e) {
            QVERIFY2(e.userText().contains(QLatin1String("tbMaster")), qPrintable(e.userText()));
            QVERIFY2(!e.userText().contains(QLatin1String("select"), Qt::CaseInsensitive), qPrintable(e.userText()));
            QVERIFY2(e.statement().contains(QLatin1String("select"), Qt::CaseInsensitive), qPrintable(e.statement()));
        }
    }

    // The reads and checks before a save's question hold no transaction, and their failure is
    // told as the save's would be.
    void checksRunOutsideATransaction()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        db::Connection& c = program::connection(*f.program);
        bool held = true;
        QVERIFY(ui::runChecked(f.box, [&] { held = c.inTransaction(); }));
        QVERIFY(!held);
        QVERIFY(f.box.shown.isEmpty());

        const QString prefix = QStringLiteral("Error While Discharging Patient  ");
        f.box.expect(prefix + QStringLiteral("The stay is held by billing."));
        QVERIFY(!ui::runChecked(f.box, [] { throw db::DbError(QStringLiteral("The stay is held by billing.")); }, {prefix}));
        QCOMPARE(f.box.texts(), QStringList{prefix + QStringLiteral("The stay is held by billing.")});
        QVERIFY(!c.inTransaction());
    }
};

QTEST_MAIN(TestSaveErrors)
#include "tst_save_errors.moc"
