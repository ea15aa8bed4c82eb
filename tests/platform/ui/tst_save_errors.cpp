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
#include <QTest>

using namespace testing;

namespace {

QStringList g_log;

void keepLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_log << message;
}

const QString kStatement = QStringLiteral("insert into CLINICAL_AREA..tbUserLogs (ModuleCode, UserID, Remarks, TransDate) values (?, ?, ?, getdate())");

} // namespace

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
