// The statement log: what a connection hands to its backend, as the server would receive it.
#include "hospitaldb/Registry.h"
#include "platform/components/HemoMain.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/PrefixSearch.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlLog.h"
#include "platform/db/Transaction.h"
#include "platform/numbering/Numbering.h"
#include "support/Fixture.h"
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <thread>

using namespace testing;

namespace {

// A procedure whose body reads a table: the body is the server's work, not a statement sent.
const hospitaldb::RegisterProcedure readsInside(u"CLINICAL_AREA..spTest_LogReadsInside", {"@Code", "@Other"},
                                                [](hospitaldb::ProcedureCall& c) {
    // The procedure's body sends its own query through the connection it is handed. The alias
    // InsideTheBody appears only in this text, so procedureBodiesAndSchemaAreNotLogged can search
    // the log for it to show that statements run inside a procedure are not logged as statements
    // sent.
    c.connection.openRecordset(QStringLiteral("select count(*) as InsideTheBody from BILLING..tbAssessmentNum"));
    // The result is empty: the tests need the call to run and be logged, not rows back.
    return db::Result{};
});

// One log line read back: the first four tab-separated fields, then the statement text, which may
// hold tabs of its own.
struct LogLine {
    QString program, origin, kind, types, text;
};

using Action = std::function<void(db::Connection&)>;

} // namespace

// Registers the std::function alias with Qt's meta-type system, so a data row can carry an Action
// in a column and QFETCH can read it back.
Q_DECLARE_METATYPE(Action)

class tst_sqllog : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Set once in initTestCase. It is a file in m_dir for this program, or the parent's log when
    // this process is a copy started by one of the tests below.
    QString m_path;

    // Reads the whole file again on each call, so every check sees all that this process, its
    // threads and its copies have written so far. A file that is missing or cannot be opened gives
    // an empty list, not a failure.
    QList<LogLine> lines() const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<LogLine> out;
        // Splitting on '\n' leaves an empty piece after the last newline; it is skipped below.
        for (const QByteArray& raw : file.readAll().split('\n')) {
            if (raw.isEmpty())
                continue;
            // A line with five or more fields takes the first four as they are and joins the rest
            // with tabs again. For example "p\to\tk\tt\ta\tb" gives the text "a\tb". A shorter
            // line is kept whole as text with empty fields, so a torn line shows up as an empty
            // program field.
            const QStringList f = QString::fromUtf8(raw).split(QLatin1Char('\t'));
            if (f.size() >= 5)
                out.append({f[0], f[1], f[2], f[3], f.mid(4).join(QLatin1Char('\t'))});
            else
                out.append({QString(), QString(), QString(), QString(), QString::fromUtf8(raw)});
        }
        return out;
    }
    bool logged(const QString& origin, const QString& kind, const QString& text) const
    {
        // True even for a statement sent with no bindings: its entry is an empty types string, but
        // the list still holds it.
        return !typesLogged(origin, kind, text).isEmpty();
    }
    // The argument types logged with a statement, one entry a binding that it was sent with.
    QStringList typesLogged(const QString& origin, const QString& kind, const QString& text) const
    {
        // A line matches only on origin, kind, exact text and this program's name, so lines other
        // programs append to a shared log are left out. There is one entry per matching line, so a
        // statement sent twice gives two.
        QStringList out;
        for (const LogLine& l : lines())
            if (l.origin == origin && l.kind == kind && l.text == text && l.program == QLatin1String("tst_sqllog"))
                out << l.types;
        return out;
    }
    bool anyLineContains(const QString& fragment) const
    {
        // Searches the text field only. The tests use it to show that bound values and procedure
        // bodies never reach the log.
        for (const LogLine& l : lines())
            if (l.text.contains(fragment))
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        // This program's own log, whatever CTest set for the suite (a copy of this program
        // started by concurrentProcessesKeepWholeLines writes to the log it is given).
        if (qEnvironmentVariableIsSet("VELMOR_SQLLOG_WRITER")) {
            // A copy appends to the log its parent passed in, so the parent can read all the
            // copies' lines from one file.
            m_path = qEnvironmentVariable("VELMOR_SQL_LOG");
        } else {
            // Set before any statement is sent, so the log writes to this temporary file and not
            // to whatever the environment named.
            m_path = m_dir.filePath(QStringLiteral("statements.log"));
            qputenv("VELMOR_SQL_LOG", m_path.toLocal8Bit());
        }
        QVERIFY(db::sqllog::enabled());
    }

    // The log holds the program's statements (no values): readable by its owner only, as every
    // file the program writes.
    void theLogIsTheOwnersOnly()
    {
        // Only a log this process created is checked here; a copy shares its parent's file and
        // would check it again.
        if (qEnvironmentVariableIsSet("VELMOR_SQLLOG_WRITER"))
            QSKIP("a copy writing to its parent's log");
        // All group and other bits. The owner's bits are not looked at; only these must all be
        // cleared.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(QFileInfo::exists(m_path));
        QCOMPARE(QFileInfo(m_path).permissions() & others, QFileDevice::Permissions());
    }

    // A log that is already there, made by another program or an earlier run with a mode that
    // lets the group or others read it, is made the owner's only as the program opens it.
    void anExistingLogBecomesTheOwnersOnly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("readable by all") << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther);
        QTest::newRow("writable by all") << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
        QTest::newRow("the owner's already") << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    void anExistingLogBecomesTheOwnersOnly()
    {
        if (qEnvironmentVariableIsSet("VELMOR_SQLLOG_WRITER"))
            QSKIP("a copy writing to its parent's log");
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("existing.log"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("an earlier line\n");
        }
        // The file gets the row's mode before any program opens it for logging, so the mode change
        // under test can only happen when the copy opens it.
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(mode)));
        // A copy of this program opens the existing log and writes to it. The change of mode has
        // to come from that process's open, not from this one.
        QProcess copy;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMOR_SQL_LOG"), path);
        env.insert(QStringLiteral("VELMOR_SQLLOG_WRITER"), QStringLiteral("0"));
        copy.setProcessEnvironment(env);
        // The last argument names the one test function the copy runs.
        copy.start(QCoreApplication::applicationFilePath(), testing::rerunArguments() + QStringList{QStringLiteral("writeAsAnotherProcess")});
        // -1 waits with no limit: a copy that hangs makes this test hang instead of fail.
        QVERIFY(copy.waitForFinished(-1));
        QCOMPARE(copy.exitCode(), 0);
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(path).permissions() & others, QFileDevice::Permissions());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // The earlier line is still there: opening the log changes its mode but does not truncate
        // it.
        QVERIFY(written.startsWith("an earlier line\n"));
        QVERIFY(written.contains("/* process 0 */"));
    }

    void programStatementsAsSent_data()
    {
        // Each row gives a call and the kind and text of one line that it must log. The
        // transaction rows repeat the same call so that each checks a different line it sends.
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        // The text expected is exactly the text the program passes in, with "top 1" and "..", not
        // any rewritten form a backend runs.
        QTest::newRow("statement before the stand-in's rewrite")
            << Action([](db::Connection& c) { c.openRecordset(QStringLiteral("select top 1 AssessmentNum from BILLING..tbAssessmentNum where AssessmentNum > ?"), {0}); })
            << "sql" << "select top 1 AssessmentNum from BILLING..tbAssessmentNum where AssessmentNum > ?";
        QTest::newRow("write")
            << Action([](db::Connection& c) { c.execute(QStringLiteral("update BILLING..tbAssessmentNum set AssessmentNum = isnull(AssessmentNum, 0) where 1 = ?"), {2}); })
            << "sql" << "update BILLING..tbAssessmentNum set AssessmentNum = isnull(AssessmentNum, 0) where 1 = ?";
        // A procedure call is logged as an EXEC with one marker for each argument, so two
        // arguments give "?, ?".
        QTest::newRow("procedure: the server's call with a marker an argument")
            << Action([](db::Connection& c) { c.callProcedure(QStringLiteral("CLINICAL_AREA..spTest_LogReadsInside"), {QStringLiteral("A"), 2}); })
            << "exec" << "EXEC CLINICAL_AREA..spTest_LogReadsInside ?, ?";
        QTest::newRow("transaction begun")
            << Action([](db::Connection& c) { db::Transaction t(c); t.commit(); })
            << "batch" << "BEGIN TRANSACTION";
        QTest::newRow("transaction committed")
            << Action([](db::Connection& c) { db::Transaction t(c); t.commit(); })
            << "batch" << "COMMIT TRANSACTION";
        // The rollback is logged in its guarded form, with the transaction-count test in the same
        // batch.
        QTest::newRow("transaction rolled back")
            << Action([](db::Connection& c) { db::Transaction t(c); t.rollback(); })
            << "batch" << "IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION";
        // An inner transaction inside an outer one is sent as a savepoint, and its rollback goes
        // back to that savepoint only when XACT_STATE() is 1. Both rows run the same nested call.
        QTest::newRow("nested part saved")
            << Action([](db::Connection& c) { db::Transaction outer(c); db::Transaction inner(c); inner.rollback(); })
            << "batch" << "SAVE TRANSACTION velmor_sp1";
        QTest::newRow("nested part rolled back")
            << Action([](db::Connection& c) { db::Transaction outer(c); db::Transaction inner(c); inner.rollback(); })
            << "batch" << "IF XACT_STATE() = 1 ROLLBACK TRANSACTION velmor_sp1";
        // The counter is one batch: it updates, captures the new value through OUTPUT into a table
        // variable, and selects it. The increment and the condition's argument are both markers.
        QTest::newRow("counter")
            << Action([](db::Connection& c) { c.advanceCounter(QStringLiteral("BILLING..tbAssessmentNum"), QStringLiteral("AssessmentNum"), QStringLiteral("AssessmentNum > ?"), {0}); })
            << "counter" << "DECLARE @counter TABLE (Value bigint); UPDATE BILLING..tbAssessmentNum SET AssessmentNum = isnull(AssessmentNum, 0) + ?"
                            " OUTPUT inserted.AssessmentNum INTO @counter WHERE AssessmentNum > ?; SELECT Value FROM @counter";
        // The condition comes from db::startsWith, so this row fixes the exact like, cast and
        // escape form it builds for this connection.
        QTest::newRow("prefix search in the server's like form")
            << Action([](db::Connection& c) {
                   const db::Condition name = db::startsWith(c, QStringLiteral("LastName"), QStringLiteral("SAN"));
                   c.openRecordset(QStringLiteral("select HospNum from PATIENT_DATA..tbMaster where ") + name.sql, name.params);
               })
            << "sql" << "select HospNum from PATIENT_DATA..tbMaster where LastName like cast(? as varchar(8000)) escape '\\\\'";
        QTest::newRow("default database")
            << Action([](db::Connection& c) { c.setDefaultDatabase(QStringLiteral("CLINICAL_AREA")); })
            << "batch" << "USE [CLINICAL_AREA]";
        // Newlines and tabs inside a statement are written as backslash-n and backslash-t. That
        // keeps each statement on one line and keeps the tab split in lines() correct.
        QTest::newRow("line breaks and tabs kept on one line")
            << Action([](db::Connection& c) { c.openRecordset(QStringLiteral("select AssessmentNum\n\tfrom BILLING..tbAssessmentNum")); })
            << "sql" << "select AssessmentNum\\n\\tfrom BILLING..tbAssessmentNum";
    }
    void programStatementsAsSent()
    {
        QFETCH(Action, action);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        Fixture f(true);
        // A connection opened through db::Connection::open, not the fixture's own, so its
        // statements are expected under the origin "program".
        db::ConnectionPtr connection = db::Connection::open(f.connectionString());
        action(*connection);
        QVERIFY2(logged(QStringLiteral("program"), kind, text), qPrintable(text));
    }

    // Each marker's value is logged by the type it is bound with, never by its value.
    void argumentTypesNotValues()
    {
        Fixture f(true);
        db::ConnectionPtr connection = db::Connection::open(f.connectionString());
        // Five markers, bound with text, a 32-bit int, a 64-bit int, a date-time and a null value.
        const QString sql = QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum"
                                           " where ? is not null or ? is not null or ? is not null or ? is not null or ? is not null");
        connection->openRecordset(sql, {QStringLiteral("SECRET-TEXT"), 12, qlonglong(34), QDateTime(QDate(2026, 3, 4), QTime(5, 6)), QVariant()});
        // All five types go on one line, in marker order and comma-separated: QString is logged as
        // nvarchar and an invalid QVariant as null.
        QCOMPARE(typesLogged(QStringLiteral("program"), QStringLiteral("sql"), sql), QStringList{QStringLiteral("nvarchar,int,bigint,datetime,null")});
        connection->callProcedure(QStringLiteral("CLINICAL_AREA..spTest_LogReadsInside"), {2.5, true});
        // A double is logged as float and a bool as int. The check uses contains, not equality,
        // because other rows in this run may call the same procedure with other types.
        QVERIFY(typesLogged(QStringLiteral("program"), QStringLiteral("exec"), QStringLiteral("EXEC CLINICAL_AREA..spTest_LogReadsInside ?, ?"))
                    .contains(QStringLiteral("float,int")));
        // The bound text must appear in no line at all, and the next check does the same for the
        // year of the bound date-time.
        QVERIFY(!anyLineContains(QStringLiteral("SECRET-TEXT")));
        QVERIFY(!anyLineContains(QStringLiteral("2026")));
    }

    void procedureBodiesAndSchemaAreNotLogged()
    {
        Fixture f(true);
        db::ConnectionPtr connection = db::Connection::open(f.connectionString());
        connection->callProcedure(QStringLiteral("CLINICAL_AREA..spTest_LogReadsInside"), {1, 2});
        QVERIFY(!lines().isEmpty());
        // The alias exists only in the procedure's body, so its absence shows the body's query
        // went unlogged while the EXEC itself was logged.
        QVERIFY(!anyLineContains(QStringLiteral("InsideTheBody")));
        // The stand-in's own schema (prepared in this process for the fixture's template).
        QVERIFY(!anyLineContains(QStringLiteral("CREATE TABLE IF NOT EXISTS")));
    }

    void testsOwnStatementsAreMarked()
    {
        Fixture f(true);
        // A statement sent through the fixture's own connection is logged as the test's with no
        // scope needed.
        f.db().openRecordset(QStringLiteral("select name from sqlite_master where rowid = ?"), {1});
        QVERIFY(logged(QStringLiteral("test"), QStringLiteral("sql"), QStringLiteral("select name from sqlite_master where rowid = ?")));
        db::ConnectionPtr connection = db::Connection::open(f.connectionString());
        {
            // While this Origin lives, which is up to the closing brace, what the test sends on a
            // program connection is logged as "test".
            const db::sqllog::Origin seeding(db::sqllog::Test);
            connection->execute(QStringLiteral("delete from BILLING.tbAssessmentNum where rowid = ?"), {99});
        }
        QVERIFY(logged(QStringLiteral("test"), QStringLiteral("sql"), QStringLiteral("delete from BILLING.tbAssessmentNum where rowid = ?")));
        QVERIFY(!logged(QStringLiteral("program"), QStringLiteral("sql"), QStringLiteral("delete from BILLING.tbAssessmentNum where rowid = ?")));
        // A second connection of the test's own (another station holding a lock).
        db::ConnectionPtr other = f.openOwnConnection();
        const QString hold = QStringLiteral("update CLINICAL_AREA..tbUserLogs set Remarks = Remarks where 1 = ?");
        // The begin, update and rollback all go through the test's second connection; only the
        // update's text is checked, under "test" and not under "program".
        other->beginTrans();
        other->execute(hold, {0});
        other->rollbackTrans();
        QVERIFY(logged(QStringLiteral("test"), QStringLiteral("sql"), hold));
        QVERIFY(!logged(QStringLiteral("program"), QStringLiteral("sql"), hold));
    }

    // The program's code sends the program's statements on whatever connection it is handed and
    // in whatever scope it runs: a rules test's own connection, a test's seeding scope. Only what
    // the test's own code sends there is the test's.
    void programCodeOnATestsConnection_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<bool>("inScope");
        // A numbering rule that sends a counter statement on tbAssessmentNum through the
        // connection it is given.
        const Action rule([](db::Connection& c) { numbering::takeAssessmentNumber(c); });
        const Action window([](db::Connection& c) {
            // A window's component built with a default environment. Its save call is expected to
            // throw here and is caught below; the exec line is written first.
            components::HemoMain main{components::HemoMain::Environment{}};
            try {
                main.SaveHemodialysisSheet(c, {});
            } catch (const db::DbError&) {
                // The statement is logged before the stand-in runs it.
            }
        });
        // Each action runs twice: once on a connection the test opened itself, and once on a
        // program connection inside a test Origin. Both times its lines must be "program".
        QTest::newRow("a rule, on the test's connection") << rule << "counter" << "tbAssessmentNum" << false;
        QTest::newRow("a rule, in the test's scope") << rule << "counter" << "tbAssessmentNum" << true;
        QTest::newRow("a window's component, on the test's connection") << window << "exec" << "spDorvan_SaveDialysisSheet" << false;
        QTest::newRow("a window's component, in the test's scope") << window << "exec" << "spDorvan_SaveDialysisSheet" << true;
    }
    void programCodeOnATestsConnection()
    {
        QFETCH(Action, action);
        QFETCH(QString, kind);
        QFETCH(QString, fragment);
        QFETCH(bool, inScope);
        Fixture f(true);
        db::ConnectionPtr own = f.openOwnConnection();
        {
            // Optional, so the Origin is made only for the in-scope rows, and it ends at the brace
            // before the log is read.
            std::optional<db::sqllog::Origin> seeding;
            if (inScope)
                seeding.emplace(db::sqllog::Test);
            // For in-scope rows the connection opened here is a temporary that lives until the end
            // of this statement.
            action(inScope ? *db::Connection::open(f.connectionString()) : *own);
        }
        QStringList origins;
        for (const LogLine& l : lines())
            if (l.kind == kind && l.text.contains(fragment))
                origins << l.origin;
        QVERIFY2(origins.contains(QStringLiteral("program")), qPrintable(origins.join(QLatin1Char(' '))));
        // No line of that kind and fragment is the test's: the origin follows the code that sends,
        // not the connection or the scope it runs in.
        QVERIFY2(!origins.contains(QStringLiteral("test")), qPrintable(origins.join(QLatin1Char(' '))));
        // What the test sends itself on that connection stays the test's.
        own->openRecordset(QStringLiteral("select count(*) from BILLING..tbAssessmentNum where 2 = ?"), {2});
        QVERIFY(logged(QStringLiteral("test"), QStringLiteral("sql"), QStringLiteral("select count(*) from BILLING..tbAssessmentNum where 2 = ?")));
    }

    // Several writers at once (threads here; test programs are processes, the same file
    // opened for appending): every line arrives whole.
    void concurrentWritersKeepWholeLines()
    {
        // 4 writers of 300 lines give 1200 distinct texts. Each is padded with 200 spaces so that
        // the lines are long.
        const int writers = 4, each = 300;
        std::vector<std::thread> threads;
        for (int w = 0; w < writers; ++w)
            threads.emplace_back([w] {
                for (int i = 0; i < each; ++i)
                    db::sqllog::write(QStringLiteral("program"), QStringLiteral("sql"),
                                      QStringLiteral("select %1 /* writer %2 */ from BILLING..tbAssessmentNum %3").arg(i).arg(w).arg(QString(200, QLatin1Char(' '))));
            });
        for (auto& t : threads)
            t.join();
        QSet<QString> seen;
        for (const LogLine& l : lines()) {
            // A torn or merged line would have fewer than five fields and, as lines() parses it,
            // an empty program field.
            QVERIFY2(!l.program.isEmpty(), qPrintable(l.text));
            if (l.text.contains(QLatin1String("/* writer")))
                seen.insert(l.text);
        }
        // The texts are distinct, so any lost or garbled line brings the count below 1200.
        QCOMPARE(seen.size(), writers * each);
    }

    // Test programs run side by side and append to one log: copies of this program write
    // long lines at the same time, and every line arrives whole.
    void concurrentProcessesKeepWholeLines()
    {
        // Four copies of this program each run writeAsAnotherProcess and append 300 lines of more
        // than 3000 characters to this process's log at the same time.
        const int processes = 4;
        std::vector<std::unique_ptr<QProcess>> copies;
        for (int w = 0; w < processes; ++w) {
            auto copy = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("VELMOR_SQL_LOG"), m_path);
            // The writer number becomes the process number written in each of that copy's lines.
            env.insert(QStringLiteral("VELMOR_SQLLOG_WRITER"), QString::number(w));
            copy->setProcessEnvironment(env);
            copy->start(QCoreApplication::applicationFilePath(),
                        testing::rerunArguments() + QStringList{QStringLiteral("writeAsAnotherProcess")});
            copies.push_back(std::move(copy));
        }
        // Every copy is started before any is waited for, so they write concurrently.
        for (auto& copy : copies) {
            QVERIFY(copy->waitForFinished(-1));
            QCOMPARE(copy->exitCode(), 0);
        }
        // Built with the same processLine the copies use, so the expected texts match what they
        // wrote.
        QSet<QString> expected, seen;
        for (int w = 0; w < processes; ++w)
            for (int i = 0; i < linesPerProcess; ++i)
                expected.insert(processLine(w, i));
        for (const LogLine& l : lines()) {
            QVERIFY2(!l.program.isEmpty() && !l.kind.isEmpty(), qPrintable(l.text.left(80)));
            if (l.text.contains(QLatin1String("/* process")))
                seen.insert(l.text);
        }
        QCOMPARE(seen.size(), expected.size());
        // Equal sets mean no line is missing and no garbled text took the place of one.
        QVERIFY(seen == expected);
    }
    // What each copy does (skipped when this program runs on its own).
    void writeAsAnotherProcess()
    {
        // Empty when this program runs on its own. A parent sets it to the writer number for the
        // copies it starts.
        const QString writer = qEnvironmentVariable("VELMOR_SQLLOG_WRITER");
        if (writer.isEmpty())
            QSKIP("run by concurrentProcessesKeepWholeLines");
        for (int i = 0; i < linesPerProcess; ++i)
            db::sqllog::write(QStringLiteral("program"), QStringLiteral("sql"), processLine(writer.toInt(), i));
    }

private:
    // Used by both the parent and its copies, so the expected count and the lines written agree.
    static constexpr int linesPerProcess = 300;
    static QString processLine(int writer, int i)
    {
        // 3000 'x' characters make each line long enough that a write split in parts would
        // interleave with other processes' lines.
        return QStringLiteral("select %1 /* process %2 */ from BILLING..tbAssessmentNum %3").arg(i).arg(writer).arg(QString(3000, QLatin1Char('x')));
    }
};

// QTEST_MAIN runs every private slot in order. A copy started with a function name as its last
// argument runs only that one.
QTEST_MAIN(tst_sqllog)
#include "tst_sqllog.moc"
