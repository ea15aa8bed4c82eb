// The DBA's scripts and the program's statements on a real SQL Server, for the hospital's IT: opt in with an
// ODBC connection string in VELMOR_TEST_SQLSERVER (a server of its own: it makes the eleven databases when they
// are missing and a test hospital in them), after a full ./test, whose statement log it replays. Without it the
// test is skipped, and CTest reports it skipped (sql/README.md, "A server check the hospital's IT can run").
#include "support/core/ServerScripts.h"
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

using namespace testing;

namespace {

QString serverSqlDir()
{
    return QDir(QString::fromLocal8Bit(qgetenv("VELMOR_SOURCE_DIR"))).filePath(QStringLiteral("sql"));
}

QString readServerFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

const QStringList serverDatabases{QStringLiteral("PATIENT_DATA"), QStringLiteral("STATION"),      QStringLiteral("BILLING"),
                            QStringLiteral("BUILD_FILE"),   QStringLiteral("CLINICAL_AREA"), QStringLiteral("HEMODIALYSIS"),
                            QStringLiteral("INVENTORY"),    QStringLiteral("LABORATORY"),    QStringLiteral("PASSWORD"),
                            QStringLiteral("RADIOLOGY"),    QStringLiteral("REPORTS")};

// What a batch answered: the rows of its result sets (each row's values as text) and its error, if any.
struct ServerOutcome {
    QList<QStringList> rows;
    QString error;
};

// One connection to the server, as sqlcmd opens one for each script: what one script sets (NOEXEC, an open
// transaction) ends with it.
class ServerSession {
public:
    ServerSession()
        : m_name(QStringLiteral("sqlserver-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
        m_db.setDatabaseName(QString::fromLocal8Bit(qgetenv("VELMOR_TEST_SQLSERVER")));
        if (!m_db.open())
            m_error = m_db.lastError().text();
    }
    ~ServerSession()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    QString openError() const { return m_error; }

    ServerOutcome run(const QString& batch, const QVariantList& values = {})
    {
        ServerOutcome out;
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        bool ok = true;
        if (values.isEmpty()) {
            ok = q.exec(batch);
        } else {
            ok = q.prepare(batch);
            for (const QVariant& v : values)
                q.addBindValue(v);
            ok = ok && q.exec();
        }
        for (bool more = ok; more; more = q.nextResult()) {
            while (q.next()) {
                QStringList row;
                for (int i = 0; i < q.record().count(); ++i)
                    row << q.value(i).toString();
                out.rows << row;
            }
            if (q.lastError().isValid())
                break;
        }
        if (!ok || q.lastError().isValid())
            out.error = q.lastError().text();
        return out;
    }

    // A script as sqlcmd -b runs it: batch by batch, stopping at the first error. Answers the error, naming the
    // script and the batch, or nothing; `rows` gathers the rows every batch answered.
    QString runScript(const QString& name, const QString& text, QList<QStringList>* rows = nullptr)
    {
        const QStringList batches = sqlBatches(text);
        for (qsizetype i = 0; i < batches.size(); ++i) {
            const ServerOutcome o = run(batches[i]);
            if (rows)
                *rows += o.rows;
            if (!o.error.isEmpty())
                return QStringLiteral("%1, batch %2: %3\n%4").arg(name).arg(i + 1).arg(o.error, batches[i].left(400));
        }
        return {};
    }

private:
    QString m_name;
    QSqlDatabase m_db;
    QString m_error;
};

// What the scripts leave on the server: every object of the program's databases with its definition, every
// column, every grant and the recorded version; sorted.
QStringList serverFingerprintIn(ServerSession& s)
{
    QStringList out;
    for (const QString& d : serverDatabases) {
        const QString q = QStringLiteral(
            "SELECT concat('object ', o.type, ' ', o.name, ' ', m.definition) FROM [%1].sys.objects o"
            " LEFT OUTER JOIN [%1].sys.sql_modules m ON m.object_id = o.object_id WHERE o.is_ms_shipped = 0"
            " UNION ALL SELECT concat('column ', o.name, '.', c.name, ' ', c.user_type_id, ' ', c.max_length) FROM [%1].sys.columns c"
            " JOIN [%1].sys.objects o ON o.object_id = c.object_id WHERE o.is_ms_shipped = 0"
            " UNION ALL SELECT concat('grant ', p.state_desc, ' ', p.permission_name, ' ', o.name, ' ', c.name, ' ', u.name)"
            " FROM [%1].sys.database_permissions p JOIN [%1].sys.database_principals u ON u.principal_id = p.grantee_principal_id"
            " LEFT OUTER JOIN [%1].sys.objects o ON o.object_id = p.major_id"
            " LEFT OUTER JOIN [%1].sys.columns c ON c.object_id = p.major_id AND c.column_id = p.minor_id"
            " UNION ALL SELECT concat('property ', class, ' ', major_id, ' ', name) FROM [%1].sys.extended_properties").arg(d);
        for (const QStringList& row : s.run(q).rows)
            out << d + QLatin1Char(' ') + row.value(0);
    }
    for (const QStringList& row : s.run(QStringLiteral("SELECT concat('version ', Version, ' rows ', count(*) OVER ()) FROM CLINICAL_AREA.dbo.tbVelmorSchemaVersion")).rows)
        out << row.value(0);
    out.sort();
    return out;
}

QStringList serverFingerprint()
{
    ServerSession s;
    return serverFingerprintIn(s);
}

} // namespace

class tst_sqlserver : public QObject {
    Q_OBJECT

    QString m_stubs;   // the hospital's procedures, with parameter names that are not the stand-in's

    // The README's order for a test server, each script in a session of its own, stopping at the first error.
    QString install()
    {
        for (const QString& script : installOrder(true)) {
            const QString text = script == QLatin1String("test-server/hospital-stubs.sql") ? m_stubs
                                                                                            : readServerFile(QDir(serverSqlDir()).filePath(script));
            ServerSession s;
            const QString error = s.runScript(script, text);
            if (!error.isEmpty())
                return error;
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("VELMOR_TEST_SQLSERVER"))
            QSKIP("VELMOR_TEST_SQLSERVER names no server (an ODBC connection string): the server test does not run.");
        QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")), "Qt's ODBC driver is not installed");
        ServerSession s;
        QVERIFY2(s.openError().isEmpty(), qPrintable(s.openError()));
        for (const QString& d : serverDatabases) {
            const ServerOutcome o = s.run(QStringLiteral("IF DB_ID('%1') IS NULL CREATE DATABASE [%1]").arg(d));
            QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
        }
        m_stubs = withOtherParameterNames(readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("test-server/hospital-stubs.sql"))));
        QVERIFY(m_stubs.contains(QLatin1String("@Arg1")));
    }

    // The README's sequence with -b, twice: the second run ends as the first and changes nothing.
    void installsTwiceChangingNothing()
    {
        const QString first = install();
        QVERIFY2(first.isEmpty(), qPrintable(first));
        const QStringList after = serverFingerprint();
        QVERIFY(!after.isEmpty());
        const QString second = install();
        QVERIFY2(second.isEmpty(), qPrintable(second));
        const QStringList again = serverFingerprint();
        for (const QString& line : again)
            QVERIFY2(after.contains(line), qPrintable(QStringLiteral("new after the second run: ") + line.left(300)));
        for (const QString& line : after)
            QVERIFY2(again.contains(line), qPrintable(QStringLiteral("gone after the second run: ") + line.left(300)));
    }

    // check.sql against a copy broken on purpose (inside a transaction that the session's end rolls back):
    // it stops, and lists what is broken as what stops it.
    void refusesABrokenCopy_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::newRow("a missing column") << QStringLiteral("column");
        QTest::newRow("a view over the test ledger") << QStringLiteral("ledger");
        QTest::newRow("a procedure one argument short") << QStringLiteral("argument");
    }
    void refusesABrokenCopy()
    {
        QFETCH(QString, breakage);
        const Contract contract = readContract(readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("contract.tsv"))));
        ServerSession s;
        QVERIFY(s.run(QStringLiteral("BEGIN TRANSACTION")).error.isEmpty());
        QString expected;
        if (breakage == QLatin1String("column")) {
            for (const ContractTable& t : contract.tables) {
                if (t.owner != QLatin1String("hospital") || !expected.isEmpty())
                    continue;
                for (const QString& c : t.columns)
                    if (expected.isEmpty()
                        && s.run(QStringLiteral("ALTER TABLE [%1].dbo.[%2] DROP COLUMN [%3]").arg(t.database, t.name, c)).error.isEmpty())
                        expected = QStringLiteral("missing column %1..%2.%3").arg(t.database, t.name, c);
            }
        } else if (breakage == QLatin1String("ledger")) {
            QVERIFY(s.run(QStringLiteral("EXEC CLINICAL_AREA.sys.sp_dropextendedproperty @name = N'VelmorTestServer'")).error.isEmpty());
            expected = QStringLiteral("view BILLING..vwVelmor_ChargeLines still reads the test server's ledger");
        } else {
            for (const ContractProcedure& p : contract.procedures) {
                if (p.owner != QLatin1String("hospital") || p.parameters.isEmpty() || !expected.isEmpty())
                    continue;
                const ServerOutcome o = s.run(QStringLiteral("EXEC [%1].sys.sp_executesql ?").arg(p.database), {withOneArgumentShort(m_stubs, p.name)});
                QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
                expected = QStringLiteral("%1..%2").arg(p.database, p.name);
            }
        }
        QVERIFY2(!expected.isEmpty(), qPrintable(breakage));
        QList<QStringList> rows;
        const QString error = s.runScript(QStringLiteral("check.sql"), readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("check.sql"))), &rows);
        QVERIFY2(error.contains(QLatin1String("nothing was changed")), qPrintable(error));
        bool found = false;
        for (const QStringList& row : rows)
            found = found || (row.value(0).contains(expected) && row.value(1) == QLatin1String("stops"));
        QVERIFY2(found, qPrintable(expected));
    }

    // Each script of test-server/ on a server that is not marked as a test server and holds its objects (the
    // installed test server with its mark taken away, inside a transaction the session's end rolls back): it
    // refuses before it changes anything, naming the objects it found.
    void testServerScriptsRefuseAHospitalsServer_data()
    {
        QTest::addColumn<QString>("script");
        for (const QString& s : installOrder(true))
            if (s.startsWith(QLatin1String("test-server/")))
                QTest::newRow(qPrintable(s)) << s;
    }
    void testServerScriptsRefuseAHospitalsServer()
    {
        QFETCH(QString, script);
        ServerSession s;
        QVERIFY(s.run(QStringLiteral("BEGIN TRANSACTION")).error.isEmpty());
        const ServerOutcome unmark = s.run(QStringLiteral("EXEC CLINICAL_AREA.sys.sp_dropextendedproperty @name = N'VelmorTestServer'"));
        QVERIFY2(unmark.error.isEmpty(), qPrintable(unmark.error));
        const QStringList before = serverFingerprintIn(s);
        QList<QStringList> rows;
        const QString error = s.runScript(script, readServerFile(QDir(serverSqlDir()).filePath(script)), &rows);
        QVERIFY2(error.contains(QLatin1String("is for a stand-alone test server only")) && error.contains(QLatin1String("Nothing was changed")),
                 qPrintable(error));
        QVERIFY(!rows.isEmpty());
        QCOMPARE(s.run(QStringLiteral("SET NOEXEC OFF")).error, QString());   // the refusal left it on for the session
        QCOMPARE(serverFingerprintIn(s), before);
    }

    // Defaults as the server reads them, on a hospital procedure the program calls with fewer arguments than it
    // takes, rewritten inside a transaction: an encrypted one is listed as unknown and never stops the check; a
    // header comment that names the procedure and its parameters, a comment holding "as" before a default, and a
    // comment holding a quote are read as the server reads them.
    void defaultsAsTheServerReadsThem_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::newRow("encrypted") << QStringLiteral("encrypted");
        QTest::newRow("a header comment naming the parameters") << QStringLiteral("header");
        QTest::newRow("a comment holding as before the default") << QStringLiteral("as");
        QTest::newRow("a comment holding a quote, -- and as") << QStringLiteral("quote");
    }
    void defaultsAsTheServerReadsThem()
    {
        QFETCH(QString, variant);
        const Contract contract = readContract(readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("contract.tsv"))));
        QString batch, database, name;
        for (const ContractProcedure& p : contract.procedures) {
            if (p.owner != QLatin1String("hospital") || p.parameters.isEmpty() || !p.parameters.last().optional || !batch.isEmpty())
                continue;
            for (const QString& b : sqlBatches(m_stubs))
                if (b.contains(QStringLiteral("CREATE OR ALTER PROCEDURE dbo.%1\n").arg(p.name)))
                    batch = b, database = p.database, name = p.name;
        }
        QVERIFY2(!batch.isEmpty(), "no hospital procedure whose last argument may be left out");
        const qsizetype as = batch.indexOf(QLatin1String("\nAS\n"));
        const qsizetype lastDefault = batch.lastIndexOf(QLatin1String(" = NULL"), as);
        QVERIFY(as > 0 && lastDefault > 0);
        if (variant == QLatin1String("encrypted"))
            batch.insert(as, QStringLiteral("\nWITH ENCRYPTION"));
        else if (variant == QLatin1String("header"))
            batch.prepend(QStringLiteral("/* dbo.%1 takes @Arg1 and @Arg2 as its callers pass them */\n-- %1 @Arg1 @Arg2 @Arg3\n").arg(name));
        else if (variant == QLatin1String("as"))
            batch.insert(lastDefault, QStringLiteral(" /* kept as before */"));
        else
            batch.replace(lastDefault, 7, QStringLiteral(" = NULL /* ' -- as */"));
        ServerSession s;
        QVERIFY(s.run(QStringLiteral("BEGIN TRANSACTION")).error.isEmpty());
        const ServerOutcome altered = s.run(QStringLiteral("EXEC [%1].sys.sp_executesql ?").arg(database), {batch});
        QVERIFY2(altered.error.isEmpty(), qPrintable(altered.error + QLatin1Char('\n') + batch));
        QList<QStringList> rows;
        const QString error = s.runScript(QStringLiteral("check.sql"), readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("check.sql"))), &rows);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        bool unknown = false;
        for (const QStringList& row : rows) {
            if (!row.value(0).contains(QStringLiteral("%1..%2 ").arg(database, name)))
                continue;
            QVERIFY2(row.value(1) != QLatin1String("stops"), qPrintable(row.join(QLatin1String(" | "))));
            unknown = unknown || row.value(0).contains(QLatin1String("its default cannot be read"));
        }
        QCOMPARE(unknown, variant == QLatin1String("encrypted"));
    }

    // A sequence that stops before the last script records no version: with one of the program's procedures
    // gone (inside a transaction), rights.sql lists it and refuses, grants nothing and records nothing, and
    // check.sql lists it as not made yet.
    void versionOnlyWhenEveryObjectIsThere()
    {
        const Contract contract = readContract(readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("contract.tsv"))));
        QString database, name;
        for (const ContractProcedure& p : contract.procedures)
            if (p.owner == QLatin1String("program") && name.isEmpty())
                database = p.database, name = p.name;
        QVERIFY(!name.isEmpty());
        ServerSession s;
        QVERIFY(s.run(QStringLiteral("BEGIN TRANSACTION")).error.isEmpty());
        QVERIFY(s.run(QStringLiteral("DELETE FROM CLINICAL_AREA.dbo.tbVelmorSchemaVersion")).error.isEmpty());
        const ServerOutcome dropped = s.run(QStringLiteral("EXEC [%1].sys.sp_executesql N'DROP PROCEDURE dbo.%2'").arg(database, name));
        QVERIFY2(dropped.error.isEmpty(), qPrintable(dropped.error));
        QList<QStringList> rows;
        const QString error = s.runScript(QStringLiteral("rights.sql"), readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("rights.sql"))), &rows);
        QVERIFY2(error.contains(QLatin1String("of the program's procedures are not on this server")), qPrintable(error));
        bool listed = false;
        for (const QStringList& row : rows)
            listed = listed || row.value(0) == QStringLiteral("%1.dbo.%2").arg(database, name);
        QVERIFY(listed);
        // The refusal left NOEXEC on for the rest of the session.
        QCOMPARE(s.run(QStringLiteral("SET NOEXEC OFF")).error, QString());
        QCOMPARE(s.run(QStringLiteral("SELECT count(*) FROM CLINICAL_AREA.dbo.tbVelmorSchemaVersion")).rows.value(0).value(0), QStringLiteral("0"));
        rows.clear();
        QVERIFY(s.runScript(QStringLiteral("check.sql"), readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("check.sql"))), &rows).isEmpty());
        bool checkLists = false;
        for (const QStringList& row : rows)
            checkLists = checkLists || (row.value(0).contains(QStringLiteral("%1..%2 is not on this server").arg(database, name)) && row.value(1) == QLatin1String("listed"));
        QVERIFY(checkLists);
    }

    // Every distinct statement the program sent in the tests' run (VELMOR_SQL_LOG), with values of the types it
    // bound, inside a transaction rolled back: each failure is reported with its statement.
    void replaysTheProgramsStatements()
    {
        const QString log = readServerFile(QString::fromLocal8Bit(qgetenv("VELMOR_SQL_LOG")));
        const QList<LoggedStatement> statements = programStatements(log);
        QVERIFY2(!statements.isEmpty(), "the statement log is empty: run ./test first");
        ServerSession s;
        QVERIFY(s.run(QStringLiteral("SET DATEFORMAT mdy")).error.isEmpty());
        QStringList failures;
        for (const LoggedStatement& st : statements) {
            QVariantList values;
            for (const QString& t : st.types)
                values << sampleValue(t);
            s.run(QStringLiteral("BEGIN TRANSACTION"));
            const ServerOutcome o = s.run(st.text, values);
            s.run(QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"));
            if (!o.error.isEmpty())
                failures << QStringLiteral("%1\n    %2\n    sent by: %3").arg(o.error, st.text.simplified(), st.programs.join(QStringLiteral(", ")));
        }
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 of %2 statements failed:\n").arg(failures.size()).arg(statements.size())
                                                + failures.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(tst_sqlserver)
#include "tst_sqlserver.moc"
