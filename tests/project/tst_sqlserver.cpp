// The DBA's scripts and the program's statements on a real SQL Server, for the hospital's IT: opt in with an
// ODBC connection string in VELMOR_TEST_SQLSERVER (a server of its own: it makes the eleven databases when they
// are missing and a test hospital in them), after a full ./test, whose statement log it replays. Without it the
// test is skipped, and CTest reports it skipped (sql/README.md, "A server check the hospital's IT can run").
#include "assessment/rules/AssessmentSave.h"
#include "charges/rules/BatchSample.h"
#include "charges/rules/ChargePosting.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/security/ScrambleCode.h"
#include "receivables/rules/ReceivableRevoke.h"
#include "support/Scripted.h"
#include "support/core/ServerScripts.h"
#include "support/core/ServerSession.h"
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QDebug>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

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

// A failure of the program's own path: the server's text, its number and the statement it refused.
QString serverFailure(const db::DbError& e)
{
    return QStringLiteral("%1 (error %2)\n    statement: %3").arg(e.description()).arg(e.number()).arg(e.statement().simplified());
}

// The README's settings block for SQL Server, as it stands, with the test server's connection string on its
// ConnectionString line: what an installer writes into user-component.ini.
QString sqlServerSettingsBlock(const QString& connectionString)
{
    QFile readme(QDir(QString::fromLocal8Bit(qgetenv("VELMOR_SOURCE_DIR"))).filePath(QStringLiteral("README.md")));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    QStringList block;
    bool inBlock = false;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("    ")) && (inBlock || line.trimmed() == QLatin1String("[Database]"))) {
            inBlock = true;
            block << line.mid(4);
            continue;
        }
        if (inBlock && block.join(QLatin1Char('\n')).contains(QLatin1String("Backend=SqlServer")))
            break;
        inBlock = false;
        block.clear();
    }
    for (QString& line : block)
        if (line.startsWith(QLatin1String("ConnectionString=")))
            line = QStringLiteral("ConnectionString=") + connectionString;
    return block.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The program's connection to the test server, opened as a station opens it: the settings file the README
// shows, read by the user component's settings reading, through the ODBC backend.
struct ProgramPath {
    QTemporaryDir dir;
    QString settingsFile;
    components::UserSettings settings;
    db::ConnectionPtr connection;
    QString failure;

    ProgramPath()
    {
        settingsFile = QDir(dir.path()).filePath(QStringLiteral("user-component.ini"));
        QFile file(settingsFile);
        const QString block = sqlServerSettingsBlock(QString::fromLocal8Bit(qgetenv("VELMOR_TEST_SQLSERVER")));
        if (block.trimmed().isEmpty() || !file.open(QIODevice::WriteOnly)) {
            failure = QStringLiteral("the README's settings block for SQL Server cannot be read or written");
            return;
        }
        file.write(block.toUtf8());
        file.close();
        settings = components::UserSettings::load(settingsFile, dir.path());
        try {
            connection = db::Connection::open(settings.effectiveConnectionString());
        } catch (const db::DbError& e) {
            failure = QStringLiteral("connecting through the settings file:\n") + serverFailure(e);
        }
    }
};

// The first value of the first row a statement answers on the program's connection, or the failure.
QString firstValue(db::Connection& c, const QString& sql, QString* failure)
{
    try {
        const db::Recordset rs = c.openRecordset(sql);
        return rs.eof() ? QStringLiteral("<no row>") : rs.value(0).toString();
    } catch (const db::DbError& e) {
        *failure += serverFailure(e) + QLatin1Char('\n');
        return {};
    }
}

// A parameter's type as a procedure of the test server declares it.
QString declaredType(const QString& contractType)
{
    const QString t = contractType.trimmed().toLower();
    if (t.isEmpty() || t == QLatin1String("-"))
        return QStringLiteral("sql_variant");
    if (t == QLatin1String("varchar") || t == QLatin1String("char"))
        return QStringLiteral("varchar(8000)");
    if (t == QLatin1String("nvarchar") || t == QLatin1String("nchar"))
        return QStringLiteral("nvarchar(4000)");
    return contractType;
}

// A hospital procedure that records each call (its name and its arguments as the server received them, as
// text) in CLINICAL_AREA.dbo.tbVelmorTestCalls and answers nothing, as the stubs do.
QString recordingProcedure(const ContractProcedure& p)
{
    QStringList params, values;
    for (qsizetype i = 0; i < p.parameters.size(); ++i) {
        params << QStringLiteral("@Arg%1 %2%3").arg(i + 1).arg(declaredType(p.parameters[i].type),
                                                              p.parameters[i].optional ? QStringLiteral(" = NULL") : QString());
        values << QStringLiteral("isnull(cast(@Arg%1 as nvarchar(4000)), N'<null>')").arg(i + 1);
    }
    return QStringLiteral("CREATE OR ALTER PROCEDURE dbo.[%1] %2 AS INSERT INTO CLINICAL_AREA.dbo.tbVelmorTestCalls "
                          "(ProcedureName, Arguments) VALUES (N'%3..%1', %4)")
        .arg(p.name, params.join(QStringLiteral(", ")), p.database,
             values.isEmpty() ? QStringLiteral("N''") : QStringLiteral("concat(N'', ") + values.join(QStringLiteral(", N'|', ")) + QLatin1Char(')'));
}

} // namespace

class tst_sqlserver : public QObject {
    Q_OBJECT

    QString m_stubs;   // the hospital's procedures, with parameter names that are not the stand-in's
    QList<ReplayStep> m_replay;
    std::unique_ptr<ServerSession> m_replaySession;   // one session for every step of the replay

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

    void cleanupTestCase()
    {
        m_replaySession.reset();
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
        QTest::newRow("the charge line's cancellation without its refusal") << QStringLiteral("refusal");
    }
    void refusesABrokenCopy()
    {
        QFETCH(QString, breakage);
        const Contract contract = readContract(readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("contract.tsv"))));
        ServerSession s;
        QVERIFY(s.run(QStringLiteral("BEGIN TRANSACTION")).error.isEmpty());
        QString expected;
        QString stopsWith;   // the words that stop the run, where the row names them
        QStringList tried;   // what was tried on the way, with the server's own text, for a row that finds nothing
        QVERIFY2(!contract.tables.isEmpty() && !contract.procedures.isEmpty(),
                 qPrintable(QStringLiteral("the contract holds no table or procedure: %1").arg(QDir(serverSqlDir()).filePath(QStringLiteral("contract.tsv")))));
        if (breakage == QLatin1String("column")) {
            // Renamed rather than dropped: a column under a key, an index or a default cannot be dropped.
            for (const ContractTable& t : contract.tables) {
                if (t.owner != QLatin1String("hospital") || !expected.isEmpty())
                    continue;
                for (const QString& c : t.columns) {
                    if (!expected.isEmpty())
                        break;
                    const QString rename = QStringLiteral("EXEC [%1].sys.sp_rename N'dbo.%2.%3', N'%3_gone', N'COLUMN'").arg(t.database, t.name, c);
                    const ServerOutcome o = s.run(rename);
                    if (o.error.isEmpty())
                        expected = QStringLiteral("missing column %1..%2.%3").arg(t.database, t.name, c);
                    else
                        tried << rename + QStringLiteral(": ") + o.error;
                }
            }
        } else if (breakage == QLatin1String("refusal")) {
            // Version 4's mapping point: the worked example without the refusal of a line that no longer stands (a
            // comment and a message that name it are none).
            QString revoke;
            for (const QString& b : sqlBatches(readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("test-server/mapping.sql")))))
                if (b.contains(QLatin1String("CREATE OR ALTER PROCEDURE dbo.spVelmor_RevokeChargeLine\n")))
                    revoke = b;
            static const QRegularExpression refusal(QStringLiteral("^[^\\n]*\\n\\s*THROW 50001,[^\\n]*\\n"), QRegularExpression::MultilineOption);
            const QRegularExpressionMatch m = refusal.match(revoke);
            QVERIFY2(m.hasMatch(), qPrintable(revoke));
            revoke.replace(m.capturedStart(), m.capturedLength(),
                           QStringLiteral("    -- THROW 50001 where the line no longer stands: not written yet.\n    PRINT 'THROW 50001';\n"));
            const ServerOutcome o = s.run(QStringLiteral("EXEC BILLING.sys.sp_executesql ?"), {revoke});
            QVERIFY2(o.error.isEmpty(), qPrintable(o.error + QLatin1Char('\n') + revoke));
            expected = QStringLiteral("procedure BILLING..spVelmor_RevokeChargeLine does not refuse what it must");
            // The run stops naming it as there but not refusing, not as an object the server lacks.
            stopsWith = QStringLiteral("The procedure BILLING..spVelmor_RevokeChargeLine is there but does not refuse as the program needs "
                                       "(listed above): nothing was changed.");
        } else if (breakage == QLatin1String("ledger")) {
            QVERIFY(s.run(QStringLiteral("EXEC CLINICAL_AREA.sys.sp_dropextendedproperty @name = N'VelmorTestServer'")).error.isEmpty());
            expected = QStringLiteral("view BILLING..vwVelmor_ChargeLines still reads the test server's ledger");
        } else {
            for (const ContractProcedure& p : contract.procedures) {
                if (p.owner != QLatin1String("hospital") || p.parameters.isEmpty() || !expected.isEmpty())
                    continue;
                const QString shorter = withOneArgumentShort(m_stubs, p.name);
                if (shorter.isEmpty()) {
                    tried << QStringLiteral("no stub of %1..%2 in test-server/hospital-stubs.sql").arg(p.database, p.name);
                    continue;
                }
                const ServerOutcome o = s.run(QStringLiteral("EXEC [%1].sys.sp_executesql ?").arg(p.database), {shorter});
                QVERIFY2(o.error.isEmpty(), qPrintable(QStringLiteral("%1\n    %2").arg(o.error, shorter.left(400))));
                expected = QStringLiteral("%1..%2").arg(p.database, p.name);
                // Counted among the problems that stop it, not among objects the server lacks.
                stopsWith = QStringLiteral(" the program on this server (listed above): nothing was changed.");
            }
        }
        QVERIFY2(!expected.isEmpty(), qPrintable(QStringLiteral("nothing could be broken for \"%1\":\n").arg(breakage)
                                                 + tried.join(QLatin1Char('\n')).left(4000)));
        QList<QStringList> rows;
        const QString error = s.runScript(QStringLiteral("check.sql"), readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("check.sql"))), &rows);
        QVERIFY2(error.contains(QLatin1String("nothing was changed")), qPrintable(error));
        QVERIFY2(stopsWith.isEmpty() || error.contains(stopsWith), qPrintable(error));
        bool found = false;
        for (const QStringList& row : rows)
            found = found || (row.value(0).contains(expected) && row.value(1) == QLatin1String("stops"));
        QStringList listed;
        for (const QStringList& row : rows)
            listed << row.join(QStringLiteral(" | "));
        QVERIFY2(found, qPrintable(QStringLiteral("check.sql does not stop for %1; it listed:\n").arg(expected) + listed.join(QLatin1Char('\n')).left(4000)));
    }

    // The program's own path to the server: the settings file as the README shows it, read by the user
    // component, the ODBC backend, and the session statements it sends as it connects and saves, each holding
    // for the session (the date format, the default database, an open transaction and its saved points).
    void connectsThroughTheProgramsOwnPath()
    {
        ProgramPath path;
        QVERIFY2(path.failure.isEmpty(), qPrintable(path.failure));
        QCOMPARE(path.settings.connectionString, QString::fromLocal8Bit(qgetenv("VELMOR_TEST_SQLSERVER")));
        QVERIFY(!path.settings.embedded());
        db::Connection& c = *path.connection;
        QString failure;
        QCOMPARE(firstValue(c, QStringLiteral("SELECT date_format FROM sys.dm_exec_sessions WHERE session_id = @@SPID"), &failure),
                 QStringLiteral("mdy"));
        try {
            c.setDefaultDatabase(QStringLiteral("CLINICAL_AREA"));
        } catch (const db::DbError& e) {
            failure += serverFailure(e);
        }
        QCOMPARE(firstValue(c, QStringLiteral("SELECT DB_NAME() AS Name"), &failure), QStringLiteral("CLINICAL_AREA"));
        try {
            db::Transaction outer(c);
            QCOMPARE(firstValue(c, QStringLiteral("SELECT @@TRANCOUNT AS Open"), &failure), QStringLiteral("1"));
            {
                db::Transaction part(c);   // a saved point, rolled back to as it ends uncommitted
                QCOMPARE(firstValue(c, QStringLiteral("SELECT @@TRANCOUNT AS Open"), &failure), QStringLiteral("1"));
            }
            QCOMPARE(firstValue(c, QStringLiteral("SELECT XACT_STATE() AS State"), &failure), QStringLiteral("1"));
        } catch (const db::DbError& e) {
            failure += serverFailure(e);
        }
        QCOMPARE(firstValue(c, QStringLiteral("SELECT @@TRANCOUNT AS Open"), &failure), QStringLiteral("0"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // The sign-in through the access-check procedure, on the program's path. The test server's stub answers
    // nothing; the test gives its own server an access check that knows one test employee (kept there: the
    // next install makes it a stub again).
    void signsInThroughTheAccessCheck()
    {
        const QString code = security::ScrambleCode(QStringLiteral("E"), security::defaultScrambleKey(), QStringLiteral("Vt3st;pw#")).trimmed();
        ServerSession admin;
        const ServerOutcome employee = admin.run(QStringLiteral(
            "IF NOT EXISTS (SELECT 1 FROM PASSWORD.dbo.tbpasswordmaster WHERE EmployeeID = 'VTEST1') "
            "INSERT INTO PASSWORD.dbo.tbpasswordmaster (EmployeeID, LastName, FirstName) VALUES ('VTEST1', 'SERVER', 'TESTER')"));
        QVERIFY2(employee.error.isEmpty(), qPrintable(employee.error));
        const QString check = QStringLiteral(
            "CREATE OR ALTER PROCEDURE dbo.sp_Check_User_Department_Access @Arg1 varchar(20), @Arg2 varchar(100), @Arg3 varchar(10) AS "
            "SELECT FirstName, LastName FROM PASSWORD.dbo.tbpasswordmaster WHERE EmployeeID = @Arg1 AND @Arg2 = N'%1' AND @Arg3 = '9'")
                                  .arg(QString(code).replace(QLatin1Char('\''), QStringLiteral("''")));
        const ServerOutcome made = admin.run(QStringLiteral("EXEC CLINICAL_AREA.sys.sp_executesql ?"), {check});
        QVERIFY2(made.error.isEmpty(), qPrintable(made.error));

        ProgramPath path;
        QVERIFY2(path.failure.isEmpty(), qPrintable(path.failure));
        ScriptedMessageBox box;
        ScriptedWindowHost host;
        components::UserComponent user(box, host);
        user.setEnvironment(path.settingsFile, path.dir.path());
        user.PasswordDeptCode = QStringLiteral("9");
        user.setSignInDelay([](int) {});
        try {
            QCOMPARE(user.signIn(QStringLiteral("VTEST1"), QStringLiteral("wrong")), components::UserComponent::refusedMessage());
            QVERIFY(!user.Connected());
            QCOMPARE(user.signIn(QStringLiteral("vtest1 "), QStringLiteral("Vt3st;pw#")), QString());
        } catch (const db::DbError& e) {
            QFAIL(qPrintable(serverFailure(e)));
        }
        QVERIFY(user.Connected());
        QCOMPARE(user.EmployeeCode(), QStringLiteral("VTEST1"));
        QCOMPARE(user.EmployeeName(), QStringLiteral("TESTER SERVER"));
    }

    // One Post Charges batch and one cash assessment saved through the program's rules on its own connection,
    // inside a transaction rolled back at the end (the test server keeps nothing of them), and read back: the
    // hospital's procedures record each call as the server received it, the counters and the audit lines.
    void savesABatchAndAnAssessment()
    {
        const Contract contract = readContract(readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("contract.tsv"))));
        {
            ServerSession admin;
            const ServerOutcome table = admin.run(QStringLiteral(
                "IF OBJECT_ID('CLINICAL_AREA.dbo.tbVelmorTestCalls', 'U') IS NULL CREATE TABLE CLINICAL_AREA.dbo.tbVelmorTestCalls "
                "(CallID int IDENTITY(1,1) NOT NULL PRIMARY KEY, ProcedureName nvarchar(300) NOT NULL, Arguments nvarchar(max) NOT NULL)"));
            QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
            for (const ContractProcedure& p : contract.procedures) {
                if (p.owner != QLatin1String("hospital"))
                    continue;
                const QString text = recordingProcedure(p);
                const ServerOutcome o = admin.run(QStringLiteral("EXEC [%1].sys.sp_executesql ?").arg(p.database), {text});
                QVERIFY2(o.error.isEmpty(), qPrintable(QStringLiteral("%1\n    %2").arg(o.error, text)));
            }
        }
        // The stubs come back however the test ends.
        const auto restore = qScopeGuard([this] {
            ServerSession s;
            const QString error = s.runScript(QStringLiteral("test-server/hospital-stubs.sql"), m_stubs);
            if (!error.isEmpty())
                qWarning().noquote() << "the hospital's stubs were not restored:" << error;
        });
        ProgramPath path;
        QVERIFY2(path.failure.isEmpty(), qPrintable(path.failure));
        db::Connection& c = *path.connection;
        QStringList calls;
        QString failure;
        QString assessmentNumber;
        qint64 counter = -1;
        try {
            db::Transaction outer(c);
            c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) values (?, ?)"),
                      {QStringLiteral("LB"), QStringLiteral("LABORATORY")});
            c.execute(QStringLiteral("insert into BILLING..tbAssessmentNum (AssessmentNum) values (?)"), {4100});
            charges::BatchHeader header = chargetest::sampleBatchHeader();
            header.userId = QStringLiteral("VTEST1");
            charges::BatchSources sources{QString(), QStringLiteral("PK"), QStringLiteral("VTEST1"), QStringLiteral("G1500C"),
                                          [] { return QStringLiteral("G77C"); },
                                          [](db::Connection& on, const QVariantList& arguments) {
                                              on.callProcedure(QStringLiteral("INVENTORY..spInv_AppendStockCard"), arguments);
                                          }};
            const charges::BatchLine line{QStringLiteral("LB"), QStringLiteral("LB0001"), QStringLiteral("Complete Blood Count"),
                                          QStringLiteral("2"),  QStringLiteral("12,345.67"), QStringLiteral("24,691.34"),
                                          QStringLiteral("N"),  QString(), QString(), QString()};
            QCOMPARE(charges::PostBatchLines(c, {line}, header, sources), 1);
            assessment::AssessmentDraft draft;
            draft.PatientName = QStringLiteral("DELA CRUZ, JUAN");
            draft.IdNum = QStringLiteral("240101");
            draft.HospNum = QStringLiteral("000123");
            draft.DoctorCode = QStringLiteral("0");
            draft.EmployeeCode = QStringLiteral("VTEST1");
            draft.Remarks = QStringLiteral("server test");
            draft.Lines << assessment::AssessmentLine{QStringLiteral("LB"), QStringLiteral("LB0001"), QStringLiteral("Complete Blood Count"),
                                                      QStringLiteral("12,345.67"), QStringLiteral("1"), QStringLiteral("12,345.67"),
                                                      QStringLiteral("N"), QString(), QString()};
            assessmentNumber = assessment::SaveAssessmentLines(c, draft, false);
            counter = qint64(c.openRecordset(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")).number(QStringLiteral("AssessmentNum")));
            const db::Recordset rs = c.openRecordset(QStringLiteral(
                "select ProcedureName, Arguments from CLINICAL_AREA..tbVelmorTestCalls order by CallID"));
            for (const QVariantList& row : rs.rows())
                calls << row.value(0).toString() + QStringLiteral(" ") + row.value(1).toString();
        } catch (const db::DbError& e) {
            failure = serverFailure(e);
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QString received = calls.join(QLatin1Char('\n'));
        // The batch: the line posted under its number with its quantity and amount as numbers, and its audit line.
        QVERIFY2(received.contains(QLatin1String("G77C")) && received.contains(QLatin1String("LB0001")), qPrintable(received));
        QVERIFY2(received.contains(QLatin1String("24691.34")), qPrintable(received));
        QVERIFY2(received.contains(QLatin1String("Charge Patient :G77C")), qPrintable(received));
        // The assessment: its number from the counter, its line and its audit line.
        QCOMPARE(counter, qint64(4101));
        QVERIFY2(!assessmentNumber.isEmpty() && received.contains(assessmentNumber), qPrintable(assessmentNumber + QLatin1Char('\n') + received));
        QVERIFY2(received.contains(QLatin1String("Saved Assessment for Patient: ")), qPrintable(received));
        QVERIFY2(received.contains(QLatin1String("12345.67")), qPrintable(received));
        // Nothing stays on the server.
        ServerSession after;
        const ServerOutcome left = after.run(QStringLiteral("SELECT count(*) FROM CLINICAL_AREA.dbo.tbVelmorTestCalls"));
        QVERIFY2(left.error.isEmpty() && left.rows.value(0).value(0) == QLatin1String("0"), qPrintable(left.error));
    }

    // The receivables revoke through the program's rules on its own connection, with a hospital charging update
    // that revokes every live line agreeing with the values passed (a plain UPDATE, as a hospital's may be) and a
    // list of the admission's live lines: of one late charge XR0010 1 x 450.00 under a slip the revoke stands; of
    // two equal ones it is refused in its words and rolled back, both lines live. Everything runs inside a
    // transaction rolled back at the end, and the stubs come back. What only the hospital's own server decides is
    // what its list and its update do (a list that keeps returned stock lines refuses every stock revoke), and,
    // with READ_COMMITTED_SNAPSHOT on, two stations revoking one charge at the same instant.
    void aReceivableRevokeStandsOnlyForTheLineSelected_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("stands");
        QTest::newRow("one line") << 1 << true;
        QTest::newRow("two equal lines") << 2 << false;
    }
    void aReceivableRevokeStandsOnlyForTheLineSelected()
    {
        QFETCH(int, lines);
        QFETCH(bool, stands);
        {
            ServerSession admin;
            const QString update = QStringLiteral(
                "CREATE OR ALTER PROCEDURE dbo.spHemo_UpdateCharging @HospNum varchar(20), @IdNum varchar(20), @ItemID varchar(20),"
                " @Amount numeric(18,4), @Quantity numeric(18,4), @TransDate datetime, @RevenueID varchar(2), @UserID varchar(20),"
                " @PatientType varchar(1), @Flag varchar(1), @Reference varchar(20) = NULL, @RefNum varchar(20),"
                " @Remarks varchar(200) = NULL AS BEGIN SET NOCOUNT ON;"
                " UPDATE BILLING.dbo.tbBillCharges SET Status = 'R', RevokeDate = @TransDate, RevokeUserID = @UserID"
                " WHERE IdNum = @IdNum AND ItemID = @ItemID AND RefNum = @RefNum AND RevenueID = @RevenueID"
                " AND Quantity = @Quantity AND Amount = @Amount AND Status IS NULL; END");
            const QString list = QStringLiteral(
                "CREATE OR ALTER PROCEDURE dbo.spHemo_ShowRecievable @IdNum varchar(20) AS BEGIN SET NOCOUNT ON;"
                " SELECT RevenueID AS Department, RefNum AS ChargeSlip, Description, ItemID AS ItemCode, TransDate, Quantity, Amount"
                " FROM BILLING.dbo.tbBillCharges WHERE IdNum = @IdNum AND Status IS NULL ORDER BY ChargeID; END");
            for (const auto& [database, text] : {std::pair{QStringLiteral("HEMODIALYSIS"), update}, std::pair{QStringLiteral("CLINICAL_AREA"), list}}) {
                const ServerOutcome o = admin.run(QStringLiteral("EXEC [%1].sys.sp_executesql ?").arg(database), {text});
                QVERIFY2(o.error.isEmpty(), qPrintable(QStringLiteral("%1\n    %2").arg(o.error, text)));
            }
        }
        const auto restore = qScopeGuard([this] {
            ServerSession s;
            const QString error = s.runScript(QStringLiteral("test-server/hospital-stubs.sql"), m_stubs);
            if (!error.isEmpty())
                qWarning().noquote() << "the hospital's stubs were not restored:" << error;
        });
        ProgramPath path;
        QVERIFY2(path.failure.isEmpty(), qPrintable(path.failure));
        db::Connection& c = *path.connection;
        QString failure;
        QString refused;
        qint64 revoked = -1;
        qint64 live = -1;
        try {
            db::Transaction outer(c);
            for (int i = 0; i < lines; ++i)
                c.execute(QStringLiteral("insert into BILLING..tbBillCharges (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID,"
                                         " Description, Quantity, Amount, ChargeType, RoomID, UserID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {QStringLiteral("VT7001C"), QDateTime(QDate(2026, 3, 4), QTime(10, 0)), QStringLiteral("VT0001"),
                           QStringLiteral("VT2401"), QStringLiteral("XR"), QStringLiteral("XR0010"), QStringLiteral("Chest PA"), 1, 450,
                           QStringLiteral("D"), QStringLiteral("320"), QStringLiteral("VTEST1")});
            receivables::RevokeContext context;
            context.EmployeeCode = QStringLiteral("VTEST1");
            context.ServerDateTime = QDateTime(QDate(2026, 3, 5), QTime(9, 4, 5));
            context.inventoryType = [](const QString&) { return QString(); };
            context.AppendStockCard = [](db::Connection&, const QVariantList&) {};
            try {
                db::Transaction revoke(c);
                receivables::RevokeListedCharge(c, c, context, {QStringLiteral("VT0001"), QStringLiteral("VT2401"), QStringLiteral("320"), false},
                                                {QStringLiteral("XR"), QStringLiteral("VT7001C"), QStringLiteral("XR0010"), QStringLiteral("1"),
                                                 QStringLiteral("450.00")});
                revoke.commit();
            } catch (const receivables::ChargeNotRevoked& e) {
                refused = e.description();
            }
            const auto count = [&](const QString& status) {
                return qint64(c.openRecordset(QStringLiteral("select count(*) as n from BILLING..tbBillCharges where RefNum = ? and %1").arg(status),
                                              {QStringLiteral("VT7001C")})
                                  .number(QStringLiteral("n")));
            };
            revoked = count(QStringLiteral("Status = 'R'"));
            live = count(QStringLiteral("Status is null"));
        } catch (const db::DbError& e) {
            failure = serverFailure(e);
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(refused.isEmpty() == stands, qPrintable(refused));
        if (!stands)
            QVERIFY2(refused.contains(QLatin1String("took 2 listed lines of it, not the one selected")), qPrintable(refused));
        QCOMPARE(revoked, qint64(stands ? 1 : 0));
        QCOMPARE(live, qint64(stands ? 0 : lines));
    }

    // Each script of test-server/ on a server that is not marked as a test server and holds its objects (the
    // installed test server with its mark taken away, inside a transaction the session's end rolls back), with -b
    // and without it: it refuses before it changes anything, naming the objects it found. Also mapping.sql on such a
    // server that has not got its mapping points yet (a hospital's before its DBA writes them): it holds the
    // hospital's tables and procedures.
    void testServerScriptsRefuseAHospitalsServer_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("stop");          // sqlcmd -b
        QTest::addColumn<bool>("noMapping");     // the four mapping points dropped first
        for (const QString& s : installOrder(true))
            if (s.startsWith(QLatin1String("test-server/")))
                for (const bool stop : {true, false})
                    QTest::newRow(qPrintable(s + (stop ? QStringLiteral(", -b") : QStringLiteral(", without -b")))) << s << stop << false;
        for (const bool stop : {true, false})
            QTest::newRow(qPrintable(QStringLiteral("test-server/mapping.sql before the mapping points, %1").arg(stop ? QStringLiteral("-b") : QStringLiteral("without -b"))))
                << QStringLiteral("test-server/mapping.sql") << stop << true;
    }
    void testServerScriptsRefuseAHospitalsServer()
    {
        QFETCH(QString, script);
        QFETCH(bool, stop);
        QFETCH(bool, noMapping);
        ServerSession s;
        QVERIFY(s.run(QStringLiteral("BEGIN TRANSACTION")).error.isEmpty());
        const ServerOutcome unmark = s.run(QStringLiteral("EXEC CLINICAL_AREA.sys.sp_dropextendedproperty @name = N'VelmorTestServer'"));
        QVERIFY2(unmark.error.isEmpty(), qPrintable(unmark.error));
        if (noMapping) {
            for (const QString& drop : {QStringLiteral("EXEC BILLING.sys.sp_executesql N'DROP VIEW dbo.vwVelmor_ChargeLines'"),
                                        QStringLiteral("EXEC BILLING.sys.sp_executesql N'DROP VIEW dbo.vwVelmor_PaymentLines'"),
                                        QStringLiteral("EXEC BILLING.sys.sp_executesql N'DROP PROCEDURE dbo.spVelmor_RevokeChargeLine'"),
                                        QStringLiteral("EXEC REPORTS.sys.sp_executesql N'DROP PROCEDURE dbo.spVelmor_StagedChargeSlip'")}) {
                const ServerOutcome dropped = s.run(drop);
                QVERIFY2(dropped.error.isEmpty(), qPrintable(drop + QStringLiteral(": ") + dropped.error));
            }
        }
        const QStringList before = serverFingerprintIn(s);
        const QString text = readServerFile(QDir(serverSqlDir()).filePath(script));
        QList<QStringList> rows;
        const QString error = stop ? s.runScript(script, text, &rows) : s.runScriptThrough(script, text).join(QLatin1Char('\n'));
        QVERIFY2(error.contains(QLatin1String("is for a stand-alone test server only")) && error.contains(QLatin1String("Nothing was changed")),
                 qPrintable(error));
        QVERIFY(!stop || !rows.isEmpty());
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
    // gone, or left as version 5 wrote it (a per-database script whose CREATE OR ALTER failed, and that went on
    // without -b), inside a transaction, rights.sql lists it and refuses, with -b and without, grants nothing and
    // records nothing, and check.sql lists it as not made yet or as of an older version.
    void versionOnlyWhenEveryObjectIsThere_data()
    {
        QTest::addColumn<bool>("older");   // left as an older version's, rather than gone
        QTest::addColumn<bool>("stop");    // sqlcmd -b
        for (const bool older : {false, true})
            for (const bool stop : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(older ? QStringLiteral("a procedure left as an older version's") : QStringLiteral("a procedure gone"),
                                                                      stop ? QStringLiteral("-b") : QStringLiteral("without -b"))))
                    << older << stop;
    }
    void versionOnlyWhenEveryObjectIsThere()
    {
        QFETCH(bool, older);
        QFETCH(bool, stop);
        const Contract contract = readContract(readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("contract.tsv"))));
        QString database, name;
        for (const ContractProcedure& p : contract.procedures)
            if (p.owner == QLatin1String("program") && name.isEmpty())
                database = p.database, name = p.name;
        QVERIFY(!name.isEmpty());
        ServerSession s;
        QVERIFY(s.run(QStringLiteral("BEGIN TRANSACTION")).error.isEmpty());
        QVERIFY(s.run(QStringLiteral("DELETE FROM CLINICAL_AREA.dbo.tbVelmorSchemaVersion")).error.isEmpty());
        if (older) {
            // The stock card's procedure with version 5's line (the program's line without a version), as a CREATE OR
            // ALTER of this version that failed leaves it.
            database = QStringLiteral("INVENTORY");
            name = QStringLiteral("spInv_AppendStockCard");
            QString batch;
            for (const QString& b : sqlBatches(readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("inventory.sql")))))
                if (b.contains(QLatin1String("CREATE OR ALTER PROCEDURE dbo.spInv_AppendStockCard\n")))
                    batch = b;
            static const QRegularExpression line(QStringLiteral("^-- VelmorProgramModule version \\d+:[^\\n]*$"), QRegularExpression::MultilineOption);
            QCOMPARE(batch.count(line), 1);
            batch.replace(line, QStringLiteral("-- VelmorProgramModule: the program's own procedure (its scripts alter no procedure without this line)."));
            const ServerOutcome altered = s.run(QStringLiteral("EXEC INVENTORY.sys.sp_executesql ?"), {batch});
            QVERIFY2(altered.error.isEmpty(), qPrintable(altered.error));
        } else {
            const ServerOutcome dropped = s.run(QStringLiteral("EXEC [%1].sys.sp_executesql N'DROP PROCEDURE dbo.%2'").arg(database, name));
            QVERIFY2(dropped.error.isEmpty(), qPrintable(dropped.error));
        }
        const QString rights = readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("rights.sql")));
        QList<QStringList> rows;
        const QString error = stop ? s.runScript(QStringLiteral("rights.sql"), rights, &rows)
                                   : s.runScriptThrough(QStringLiteral("rights.sql"), rights).join(QLatin1Char('\n'));
        QVERIFY2(error.contains(QLatin1String("of the program's procedures are not on this server")), qPrintable(error));
        if (stop) {
            bool listed = false;
            for (const QStringList& row : rows)
                listed = listed || row.value(0) == QStringLiteral("%1.dbo.%2").arg(database, name);
            QVERIFY(listed);
        }
        // The refusal left NOEXEC on for the rest of the session: no grant ran, and nothing was recorded.
        QCOMPARE(s.run(QStringLiteral("SET NOEXEC OFF")).error, QString());
        QCOMPARE(s.run(QStringLiteral("SELECT count(*) FROM CLINICAL_AREA.dbo.tbVelmorSchemaVersion")).rows.value(0).value(0), QStringLiteral("0"));
        QCOMPARE(s.run(QStringLiteral("SELECT count(*) FROM #VelmorRun WHERE Step <> N''")).rows.value(0).value(0), QStringLiteral("0"));
        rows.clear();
        QVERIFY(s.runScript(QStringLiteral("check.sql"), readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("check.sql"))), &rows).isEmpty());
        const QString said = older ? QStringLiteral("%1..%2 is of an older version").arg(database, name)
                                   : QStringLiteral("%1..%2 is not on this server").arg(database, name);
        bool checkLists = false;
        for (const QStringList& row : rows)
            checkLists = checkLists || (row.value(0).contains(said) && row.value(1) == QLatin1String("listed"));
        QVERIFY(checkLists);
    }

    // Without -b every batch runs, whatever failed before it (inside a transaction the session's end rolls back): a
    // GRANT on a table renamed since the check ends its own statement alone, a CREATE that meets a column renamed
    // since ends its own batch. rights.sql then refuses in its own words and records no version; a per-database
    // script refuses instead of printing its outcome.
    void failedBatchWithoutStopReportsNoSuccess_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("a GRANT on a renamed table") << QStringLiteral("rights.sql");
        QTest::newRow("a CREATE over a renamed column") << QStringLiteral("radiology.sql");
    }
    void failedBatchWithoutStopReportsNoSuccess()
    {
        QFETCH(QString, script);
        const Contract contract = readContract(readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("contract.tsv"))));
        ServerSession s;
        QVERIFY(s.run(QStringLiteral("BEGIN TRANSACTION")).error.isEmpty());
        QString rename, expected;
        if (script == QLatin1String("rights.sql")) {
            QVERIFY(s.run(QStringLiteral("DELETE FROM CLINICAL_AREA.dbo.tbVelmorSchemaVersion")).error.isEmpty());
            for (const ContractTable& t : contract.tables)
                if (t.owner == QLatin1String("hospital") && rename.isEmpty()) {
                    rename = QStringLiteral("EXEC [%1].sys.sp_rename N'dbo.%2', N'%2_gone'").arg(t.database, t.name);
                    expected = QStringLiteral("rights.sql: a grant in %1 failed (error 15151").arg(t.database);
                }
        } else {
            rename = QStringLiteral("EXEC RADIOLOGY.sys.sp_rename N'dbo.tbRadioResult.ExamName', N'ExamName_gone', N'COLUMN'");
            expected = QStringLiteral("radiology.sql: 1 of the program's procedures in RADIOLOGY were not created or altered");
        }
        QVERIFY(!rename.isEmpty());
        const ServerOutcome renamed = s.run(rename);
        QVERIFY2(renamed.error.isEmpty(), qPrintable(rename + QStringLiteral(": ") + renamed.error));
        const QStringList errors = s.runScriptThrough(script, readServerFile(QDir(serverSqlDir()).filePath(script)));
        QVERIFY2(errors.join(QLatin1Char('\n')).contains(expected), qPrintable(errors.join(QLatin1Char('\n'))));
        // The refusal left NOEXEC on for the rest of the session: nothing after it ran.
        QCOMPARE(s.run(QStringLiteral("SET NOEXEC OFF")).error, QString());
        if (script == QLatin1String("rights.sql")) {
            QCOMPARE(s.run(QStringLiteral("SELECT count(*) FROM CLINICAL_AREA.dbo.tbVelmorSchemaVersion")).rows.value(0).value(0), QStringLiteral("0"));
            QCOMPARE(s.run(QStringLiteral("SELECT count(*) FROM #VelmorRun WHERE Step = N'version'")).rows.value(0).value(0), QStringLiteral("0"));
        }
    }

    // A check batch that the server refuses to compile (a variable declared twice, error 134) runs nothing, neither
    // its refusal nor its NOEXEC. Without -b the batches after it run: they change nothing and do not move the
    // checked mark, since the check did not record in the session that it passed (inside a transaction the session's
    // end rolls back). An earlier check of the same session that passed counts for nothing.
    void aCheckThatDoesNotCompileChangesNothing_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("check.sql") << QStringLiteral("check.sql");
        QTest::newRow("schema.sql after a check that passed") << QStringLiteral("schema.sql");
    }
    void aCheckThatDoesNotCompileChangesNothing()
    {
        QFETCH(QString, script);
        ServerSession s;
        QVERIFY(s.run(QStringLiteral("BEGIN TRANSACTION")).error.isEmpty());
        const QString mark = QStringLiteral("SELECT CAST(value AS int) FROM CLINICAL_AREA.sys.extended_properties WHERE class = 0 AND name = N'VelmorCheckedVersion'");
        if (script == QLatin1String("schema.sql")) {
            // The check of check.sql passes in this session first; the mark is an older version's.
            QVERIFY(s.runScript(QStringLiteral("check.sql"), readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("check.sql")))).isEmpty());
            QVERIFY(s.run(QStringLiteral("EXEC CLINICAL_AREA.sys.sp_updateextendedproperty @name = N'VelmorCheckedVersion', @value = 6")).error.isEmpty());
        }
        QString text = readServerFile(QDir(serverSqlDir()).filePath(script));
        const qsizetype at = text.indexOf(QLatin1String("DECLARE @blocking int"));
        QVERIFY(at > 0);
        text.insert(at, QStringLiteral("DECLARE @refusals int\n"));
        const QStringList errors = s.runScriptThrough(script, text);
        const QString said = errors.join(QLatin1Char('\n'));
        QVERIFY2(said.contains(QLatin1String("@refusals")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("%1: the check did not run to its end").arg(script)), qPrintable(said));
        QCOMPARE(s.run(QStringLiteral("SET NOEXEC OFF")).error, QString());
        if (script == QLatin1String("schema.sql"))
            QCOMPARE(s.run(mark).rows.value(0).value(0), QStringLiteral("6"));
    }

    // A client that connected again after the check batch was cut off runs schema.sql's later batches on a session
    // whose check never finished, perhaps each on a session of its own: each batch that changes the server, and the
    // outcome line, refuses there in its own words and changes nothing. Run on one session whose check never ran, NOEXEC
    // taken off after each refusal as a new session would have it, inside a transaction the session's end rolls back:
    // the program's tables dropped, the mark an older version's.
    void batchesAfterACutOffCheckChangeNothing()
    {
        ServerSession s;
        QVERIFY(s.run(QStringLiteral("BEGIN TRANSACTION")).error.isEmpty());
        const QString mark = QStringLiteral("SELECT CAST(value AS int) FROM CLINICAL_AREA.sys.extended_properties WHERE class = 0 AND name = N'VelmorCheckedVersion'");
        QVERIFY(s.run(QStringLiteral("EXEC CLINICAL_AREA.sys.sp_updateextendedproperty @name = N'VelmorCheckedVersion', @value = 6")).error.isEmpty());
        QVERIFY(s.run(QStringLiteral("DROP TABLE INVENTORY.dbo.tbVelmorStockLine")).error.isEmpty());
        QVERIFY(s.run(QStringLiteral("DROP TABLE CLINICAL_AREA.dbo.tbVelmorSchemaVersion")).error.isEmpty());
        const QStringList batches = sqlBatches(readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("schema.sql"))));
        qsizetype gate = -1;
        for (qsizetype i = 0; i < batches.size() && gate < 0; ++i)
            if (batches[i].contains(QLatin1String("-- Nothing below runs unless the check above")))
                gate = i;
        QVERIFY(gate > 0);
        static const QRegularExpression use(QStringLiteral("^\\s*(?:--[^\\n]*\\n\\s*)*USE \\w+\\s*$"));
        int refused = 0;
        for (qsizetype i = gate + 1; i < batches.size(); ++i) {
            const ServerOutcome o = s.run(batches[i]);
            if (use.match(batches[i]).hasMatch()) {
                QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
                continue;
            }
            QVERIFY2(o.error.contains(QLatin1String("schema.sql: the check did not")), qPrintable(QStringLiteral("%1\n    %2").arg(o.error, batches[i].left(300))));
            QVERIFY2(o.error.contains(QLatin1String("run SET NOEXEC OFF (or connect again)")), qPrintable(o.error));
            ++refused;
            QCOMPARE(s.run(QStringLiteral("SET NOEXEC OFF")).error, QString());
        }
        QVERIFY(refused >= 5);
        QCOMPARE(s.run(QStringLiteral("SELECT CASE WHEN OBJECT_ID('INVENTORY.dbo.tbVelmorStockLine') IS NULL"
                                      " AND OBJECT_ID('CLINICAL_AREA.dbo.tbVelmorSchemaVersion') IS NULL THEN 0 ELSE 1 END")).rows.value(0).value(0),
                 QStringLiteral("0"));
        QCOMPARE(s.run(mark).rows.value(0).value(0), QStringLiteral("6"));
        s.run(QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"));
    }

    // Every distinct statement the program sent in the tests' run (VELMOR_SQL_LOG), with values of the types it
    // bound, inside a transaction rolled back: one row a statement, so that every failure is reported whole, with
    // its statement and the test programs that sent it. A call that needs rows of the test server runs after they
    // are seeded, and once more without them, where the server must refuse it in the procedure's own words
    // (testing::replayNeeds).
    void replaysTheProgramsStatements_data()
    {
        QTest::addColumn<int>("step");
        const QString log = readServerFile(QString::fromLocal8Bit(qgetenv("VELMOR_SQL_LOG")));
        const Contract contract = readContract(readServerFile(QDir(serverSqlDir()).filePath(QStringLiteral("contract.tsv"))));
        m_replay = replaySteps(programStatements(log), contract);
        if (m_replay.isEmpty())
            QTest::newRow("no statement") << -1;
        for (qsizetype i = 0; i < m_replay.size(); ++i)
            QTest::newRow(qPrintable(m_replay[i].name)) << int(i);
    }
    void replaysTheProgramsStatements()
    {
        QFETCH(int, step);
        if (step < 0)
            QFAIL("the statement log is empty: run ./test first");
        const ReplayStep& r = m_replay[step];
        if (!r.problem.isEmpty())
            QFAIL(qPrintable(r.problem));
        if (!m_replaySession) {
            m_replaySession = std::make_unique<ServerSession>();
            QVERIFY2(m_replaySession->openError().isEmpty(), qPrintable(m_replaySession->openError()));
            QVERIFY(m_replaySession->run(QStringLiteral("SET DATEFORMAT mdy")).error.isEmpty());
        }
        ServerSession& s = *m_replaySession;
        s.run(QStringLiteral("BEGIN TRANSACTION"));
        QString failure;
        for (const auto& [text, values] : r.before)
            if (const ServerOutcome o = s.run(text, values); !o.error.isEmpty() && failure.isEmpty())
                failure = QStringLiteral("what the call needs could not be written: %1\n    %2").arg(o.error, text);
        const ServerOutcome o = failure.isEmpty() ? s.run(r.text, r.values) : ServerOutcome{};
        s.run(QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"));
        if (failure.isEmpty() && r.refusal.isEmpty() && !o.error.isEmpty())
            failure = o.error;
        if (failure.isEmpty() && !r.refusal.isEmpty() && !o.error.contains(r.refusal))
            failure = QStringLiteral("expected the refusal \"%1\", the server answered: %2").arg(r.refusal, o.error.isEmpty() ? QStringLiteral("no error") : o.error);
        if (!failure.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1\n    %2\n    sent by: %3").arg(failure, r.text.simplified(), r.programs.join(QStringLiteral(", ")))));
    }
};

QTEST_MAIN(tst_sqlserver)
#include "tst_sqlserver.moc"
