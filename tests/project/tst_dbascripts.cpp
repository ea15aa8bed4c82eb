// The DBA's scripts of sql/ as SQL Server runs them with sqlcmd -b -I, read without a server: what a
// statement may name where it runs, how a failed check stops the batches after it, the order in which
// the test server's objects are made, the mapping points, and the program's mark on its procedures.
// What only a server can show is tst_sqlserver's (VELMOR_TEST_SQLSERVER).
#include "platform/hospitaldb/Registry.h"
#include "support/core/ServerScripts.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace testing;

namespace {

QString dbaSqlDir()
{
    return QDir(QString::fromLocal8Bit(qgetenv("VELMOR_SOURCE_DIR"))).filePath(QStringLiteral("sql"));
}

QString readDbaScript(const QString& relative)
{
    QFile file(QDir(dbaSqlDir()).filePath(relative));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every script of sql/, its sub-folders' included, by its path under sql/.
QStringList everyDbaScript()
{
    QStringList out;
    const QDir dir(dbaSqlDir());
    for (QDirIterator it(dir.path(), {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        out << dir.relativeFilePath(it.next());
    out.sort();
    return out;
}

// The scripts that change a hospital's server after the check: they must refuse a server it has not passed.
const QStringList perDatabaseScripts{QStringLiteral("billing.sql"),      QStringLiteral("clinical_area.sql"),
                                     QStringLiteral("hemodialysis.sql"), QStringLiteral("inventory.sql"),
                                     QStringLiteral("patient_data.sql"), QStringLiteral("radiology.sql"),
                                     QStringLiteral("reports.sql"),      QStringLiteral("station.sql")};

// The batches of a script that hold `text`.
QStringList batchesWith(const QString& script, const QString& text)
{
    QStringList out;
    for (const QString& b : sqlBatches(script))
        if (b.contains(text, Qt::CaseInsensitive))
            out << b;
    return out;
}

} // namespace

class tst_dbascripts : public QObject {
    Q_OBJECT

private slots:
    // A statement that tests whether an object exists and reads it as well stops its batch with error 208
    // on a server without it (deferred name resolution compiles the statement whole when it runs).
    void guardThatReadsWhatItTests_data()
    {
        QTest::addColumn<QString>("batch");
        QTest::addColumn<bool>("faulty");
        QTest::newRow("and exists") << QStringLiteral(
            "IF OBJECT_ID('CLINICAL_AREA.dbo.tbVelmorSchemaVersion') IS NOT NULL\n"
            "    AND EXISTS (SELECT 1 FROM CLINICAL_AREA.dbo.tbVelmorSchemaVersion WHERE Version > 2)\n"
            "    PRINT 'newer'") << true;
        QTest::newRow("or not exists, with a type") << QStringLiteral(
            "IF OBJECT_ID('CLINICAL_AREA.dbo.tbVelmorSchemaVersion', 'U') IS NULL\n"
            "    OR NOT EXISTS (SELECT 1 FROM CLINICAL_AREA.dbo.tbVelmorSchemaVersion WHERE Version = 2)\n"
            "BEGIN\n    RAISERROR('x', 16, 1)\nEND") << true;
        QTest::newRow("read in a join, bracketed") << QStringLiteral(
            "IF OBJECT_ID(N'dbo.tbA') IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.tbB b JOIN [dbo].[tbA] a ON a.ID = b.ID)\n"
            "    PRINT 'x'") << true;
        QTest::newRow("while") << QStringLiteral("WHILE OBJECT_ID('dbo.tbA') IS NOT NULL AND (SELECT count(*) FROM dbo.tbA) > 0\n"
                                                 "    DELETE FROM dbo.tbA") << true;
        QTest::newRow("read in the statement it guards") << QStringLiteral(
            "IF OBJECT_ID('dbo.tbA', 'U') IS NOT NULL\n    SELECT count(*) FROM dbo.tbA") << false;
        QTest::newRow("nested if") << QStringLiteral(
            "IF OBJECT_ID('dbo.tbA', 'U') IS NOT NULL\nBEGIN\n    IF EXISTS (SELECT 1 FROM dbo.tbA)\n        PRINT 'x'\nEND") << false;
        QTest::newRow("dynamic SQL") << QStringLiteral(
            "IF OBJECT_ID('CLINICAL_AREA.dbo.tbVelmorSchemaVersion', 'U') IS NOT NULL\n"
            "    EXEC sp_executesql N'SELECT @v = max(Version) FROM CLINICAL_AREA.dbo.tbVelmorSchemaVersion', N'@v int OUTPUT', @v = @x OUTPUT")
                                     << false;
        QTest::newRow("another object") << QStringLiteral(
            "IF OBJECT_ID('dbo.tbA') IS NULL AND EXISTS (SELECT 1 FROM sys.objects WHERE name = 'tbA')\n    PRINT 'x'") << false;
    }
    void guardThatReadsWhatItTests()
    {
        QFETCH(QString, batch);
        QFETCH(bool, faulty);
        QCOMPARE(!conditionsReadingWhatTheyTest(batch).isEmpty(), faulty);
    }

    // Every script: no IF or WHILE reads an object whose existence it tests.
    void noScriptReadsWhatItTests_data()
    {
        QTest::addColumn<QString>("script");
        for (const QString& s : everyDbaScript())
            QTest::newRow(qPrintable(s)) << s;
    }
    void noScriptReadsWhatItTests()
    {
        QFETCH(QString, script);
        const QStringList hits = conditionsReadingWhatTheyTest(readDbaScript(script));
        QVERIFY2(hits.isEmpty(), qPrintable(hits.join(QLatin1String("\n"))));
    }

    // A failed check stops every later batch with sqlcmd -b (an error of severity 16) and without it (SET NOEXEC
    // ON, set when it runs: every later batch is compiled and not run): every refusal of the scripts does both,
    // and whatever fails while check.sql reads the server is caught and refused the same way.
    void everyRefusalStopsTheBatchesAfterIt_data()
    {
        QTest::addColumn<QString>("script");
        for (const QString& s : everyDbaScript())
            if (!s.startsWith(QLatin1String("test-server/")))
                QTest::newRow(qPrintable(s)) << s;
    }
    void everyRefusalStopsTheBatchesAfterIt()
    {
        QFETCH(QString, script);
        static const QRegularExpression refusal(QStringLiteral("RAISERROR\\((?:[^()]|\\([^()]*\\))*?,\\s*16,\\s*1[^)]*\\)\\s*\\n\\s*SET NOEXEC ON\\b"));
        static const QRegularExpression raise(QStringLiteral("RAISERROR\\("));
        const QString text = readDbaScript(script);
        QCOMPARE(text.count(raise), text.count(refusal));
        QVERIFY(!text.contains(QLatin1String("SET NOEXEC OFF")));
        if (script == QLatin1String("check.sql") || script == QLatin1String("schema.sql")) {
            const QStringList check = batchesWith(text, QStringLiteral("DECLARE @expected TABLE"));
            QCOMPARE(check.size(), 1);
            const qsizetype tryAt = check.first().indexOf(QLatin1String("BEGIN TRY"));
            QVERIFY(tryAt > 0 && tryAt < check.first().indexOf(QLatin1String("sys.objects")));
            QVERIFY(check.first().contains(QRegularExpression(QStringLiteral(
                "BEGIN CATCH\\s*\\n\\s*INSERT INTO @problems VALUES \\([^\\n]*ERROR_MESSAGE\\(\\)[^\\n]*, 1\\)\\s*\\nEND CATCH"))));
        }
    }

    // The per-database scripts and rights.sql open with the same refusal of a server where schema.sql has not
    // recorded this version (rights.sql's is generated with the version).
    void everyScriptAfterTheCheckRefusesAnotherVersion_data()
    {
        QTest::addColumn<QString>("script");
        for (const QString& s : perDatabaseScripts)
            QTest::newRow(qPrintable(s)) << s;
    }
    void everyScriptAfterTheCheckRefusesAnotherVersion()
    {
        QFETCH(QString, script);
        const QStringList guard = batchesWith(readDbaScript(QStringLiteral("rights.sql")), QStringLiteral("tbVelmorSchemaVersion"));
        QCOMPARE(guard.size(), 1);
        const QString refusal = guard.first().mid(guard.first().indexOf(QLatin1String("-- Runs only on"))).trimmed();
        QVERIFY(refusal.startsWith(QLatin1String("-- Runs only on")));
        const QStringList batches = sqlBatches(readDbaScript(script));
        QVERIFY(batches.size() > 2);
        // The options, then the refusal, before the first USE.
        QVERIFY2(batches.at(1).trimmed().endsWith(refusal), qPrintable(batches.at(1)));
        QVERIFY(!batches.at(1).contains(QLatin1String("\nUSE ")));
    }

    // schema.sql records the version in one transaction, and only where the program's columns are all there.
    void versionRecordedInOneTransaction()
    {
        const QStringList record = batchesWith(readDbaScript(QStringLiteral("schema.sql")), QStringLiteral("INSERT INTO dbo.tbVelmorSchemaVersion"));
        QCOMPARE(record.size(), 1);
        const QString b = record.first();
        const qsizetype begin = b.indexOf(QLatin1String("BEGIN TRANSACTION"));
        QVERIFY2(begin > 0 && b.indexOf(QLatin1String("SET XACT_ABORT ON")) < begin, qPrintable(b));
        QVERIFY(begin < b.indexOf(QLatin1String("DELETE FROM dbo.tbVelmorSchemaVersion")));
        QVERIFY(b.indexOf(QLatin1String("INSERT INTO dbo.tbVelmorSchemaVersion")) < b.indexOf(QLatin1String("COMMIT TRANSACTION")));
        QVERIFY(b.indexOf(QLatin1String("IF @missing > 0")) < begin);
    }

    // The test server's tables come before the views over them, each view after the views it reads.
    void testServerMakesWhatAViewReadsFirst()
    {
        const QString text = readDbaScript(QStringLiteral("test-server/hospital-tables.sql"));
        static const QRegularExpression made(QStringLiteral("^(?:CREATE TABLE|CREATE OR ALTER VIEW) dbo\\.(\\w+)"),
                                             QRegularExpression::MultilineOption);
        static const QRegularExpression read(QStringLiteral("\\b(?:FROM|JOIN)\\s+(?:\\w+\\.(?:dbo)?\\.)?(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
        QSet<QString> all, before;
        for (auto m = made.globalMatch(text); m.hasNext();)
            all << m.next().captured(1).toLower();
        int views = 0;
        for (auto m = made.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch c = m.next();
            if (c.captured(0).contains(QLatin1String("VIEW"))) {
                ++views;
                const qsizetype end = text.indexOf(QLatin1String("\nGO\n"), c.capturedEnd());
                for (auto r = read.globalMatch(text.mid(c.capturedEnd(), end - c.capturedEnd())); r.hasNext();) {
                    const QString name = r.next().captured(1).toLower();
                    QVERIFY2(!all.contains(name) || before.contains(name),
                             qPrintable(c.captured(1) + QStringLiteral(" is made before ") + name));
                }
            }
            before << c.captured(1).toLower();
        }
        QVERIFY(views > 0);
    }

    // The test server has every hospital procedure and function the contract names, as a stub with the
    // contract's parameters in order (functions: as many as the program passes).
    void testServerHasTheHospitalsProceduresAsStubs()
    {
        const QString stubs = readDbaScript(QStringLiteral("test-server/hospital-stubs.sql"));
        QVERIFY(!stubs.isEmpty());
        const QHash<QString, QStringList> made = createdProcedures(stubs);
        const Contract contract = readContract(readDbaScript(QStringLiteral("contract.tsv")));
        int procedures = 0;
        for (const ContractProcedure& p : contract.procedures) {
            if (p.owner != QLatin1String("hospital"))
                continue;
            ++procedures;
            const QString k = p.database.toUpper() + QStringLiteral("..") + p.name.toLower();
            QVERIFY2(made.contains(k), qPrintable(k));
            QStringList names;
            for (const ContractParameter& a : p.parameters)
                names << a.name.toLower();
            QCOMPARE(made.value(k), names);
        }
        QVERIFY(procedures > 0);
        for (const QString& f : contract.functions) {
            const QString name = f.section(QLatin1String(".."), 1);
            int count = -1;
            for (const hospitaldb::FunctionEntry& e : hospitaldb::Registry::instance().functions())
                if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                    count = e.argCount;
            QVERIFY2(count >= 0, qPrintable(f));
            const QRegularExpression header(QStringLiteral("^CREATE OR ALTER FUNCTION dbo\\.%1 \\(([^)]*)\\)").arg(name),
                                            QRegularExpression::MultilineOption);
            const QRegularExpressionMatch m = header.match(stubs);
            QVERIFY2(m.hasMatch(), qPrintable(f));
            QCOMPARE(m.captured(1).count(QLatin1Char('@')), count);
        }
    }

    // check.sql knows a test server only by the mark that the test server's scripts record, and lists the test
    // ledger there instead of refusing it. No script for a hospital's server records the mark.
    void testServerKnownByItsMarkOnly()
    {
        const QString mark = QStringLiteral("VelmorTestServer");
        for (const QString& s : everyDbaScript()) {
            const QString text = readDbaScript(s);
            const bool records = text.contains(QLatin1String("sp_addextendedproperty @name = N'") + mark);
            QCOMPARE(records, s == QLatin1String("test-server/hospital-tables.sql"));
        }
        const QString check = readDbaScript(QStringLiteral("check.sql"));
        QVERIFY(check.contains(QLatin1String("CLINICAL_AREA.sys.extended_properties WHERE class = 0 AND name = N''") + mark));
        QVERIFY(check.contains(QRegularExpression(QStringLiteral(
            "still reads the test server''s ledger[^\\n]*\\n\\s*CASE WHEN @testServer > 0 THEN 0 ELSE 1 END"))));
    }

    // The refusal of a mapping point that still reads the test ledger reads the module's text in the database
    // that holds it: OBJECT_DEFINITION reads the current database, where the other's object id means another
    // object or none.
    void moduleTextReadInItsOwnDatabase()
    {
        for (const QString& s : everyDbaScript())
            QVERIFY2(!readDbaScript(s).contains(QLatin1String("OBJECT_DEFINITION"), Qt::CaseInsensitive), qPrintable(s));
        const QString check = readDbaScript(QStringLiteral("check.sql"));
        QVERIFY(check.contains(QLatin1String(
            "LEFT OUTER JOIN ' + QUOTENAME(@database) + N'.sys.sql_modules m ON m.object_id = o.object_id")));
        QVERIFY(check.contains(QLatin1String("WHERE f.Definition LIKE '%tbBillCharges%' OR f.Definition LIKE '%tbBillPayments%'")));
        QVERIFY(check.contains(QLatin1String("e.Owner = 'mapping' AND e.Kind IN ('view', 'procedure')")));
    }

    // The cancellation writes the hospital's ledger through a mapping point, a procedure the DBA writes over
    // the hospital's tables as the views are, and so does the staged slip's read of the hospital's staging
    // table; check.sql requires both with their parameters. No script for a hospital's server writes the
    // charge view or names the staging table.
    void ledgerWrittenThroughMappingPoints()
    {
        static const QRegularExpression write(QStringLiteral("\\b(?:UPDATE|INSERT\\s+INTO|DELETE\\s+FROM)\\s+BILLING\\.\\.vwVelmor_ChargeLines\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
        for (const QString& s : everyDbaScript()) {
            if (s.startsWith(QLatin1String("test-server/")))
                continue;
            const QString text = readDbaScript(s);
            QVERIFY2(!write.match(text).hasMatch(), qPrintable(s));
            QVERIFY2(s == QLatin1String("check.sql") || s == QLatin1String("schema.sql")
                         || !text.contains(QLatin1String("tbDumpChargeSlip"), Qt::CaseInsensitive),
                     qPrintable(s));
        }
        QVERIFY(readDbaScript(QStringLiteral("inventory.sql")).contains(QLatin1String("EXEC BILLING..spVelmor_RevokeChargeLine @ChargeID")));
        const Contract contract = readContract(readDbaScript(QStringLiteral("contract.tsv")));
        QStringList mapping;
        for (const ContractProcedure& p : contract.procedures)
            if (p.owner == QLatin1String("mapping"))
                mapping << p.database + QStringLiteral("..") + p.name + QLatin1Char('(') + QString::number(p.parameters.size()) + QLatin1Char(')');
        mapping.sort();
        QCOMPARE(mapping, (QStringList{QStringLiteral("BILLING..spVelmor_RevokeChargeLine(3)"),
                                       QStringLiteral("REPORTS..spVelmor_StagedChargeSlip(1)")}));
        const QString check = readDbaScript(QStringLiteral("check.sql"));
        QVERIFY(check.contains(QLatin1String("('procedure', 'BILLING', 'spVelmor_RevokeChargeLine', NULL, NULL, NULL, 'mapping')")));
        QVERIFY(check.contains(QLatin1String("('parameter', 'BILLING', 'spVelmor_RevokeChargeLine', '@ChargeID', 'int', 1, 'mapping')")));
        QVERIFY(check.contains(QLatin1String("WHERE e.Owner IN ('hospital', 'mapping') AND f.Position <> e.Position")));
    }

    // The program's procedures carry its mark in their definition; each script refuses, before it creates
    // anything, a procedure of one of its names without the mark; check.sql lists such a clash.
    void programProceduresNeverReplaceTheHospitals_data()
    {
        QTest::addColumn<QString>("script");
        for (const QString& s : perDatabaseScripts)
            QTest::newRow(qPrintable(s)) << s;
    }
    void programProceduresNeverReplaceTheHospitals()
    {
        QFETCH(QString, script);
        const QString mark = QStringLiteral("-- VelmorProgramModule");
        const QString text = readDbaScript(script);
        const QStringList batches = sqlBatches(text);
        QStringList names;
        qsizetype guard = -1;
        for (qsizetype i = 0; i < batches.size(); ++i) {
            static const QRegularExpression create(QStringLiteral("^CREATE OR ALTER PROCEDURE dbo\\.(\\w+).*?\\nAS\\n([^\\n]*)"),
                                                   QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch c = create.match(batches[i]);
            if (c.hasMatch()) {
                QVERIFY2(c.captured(2).startsWith(mark), qPrintable(c.captured(1)));
                QVERIFY2(guard >= 0 && guard < i, qPrintable(c.captured(1)));
                names << QStringLiteral("'%1'").arg(c.captured(1));
            } else if (batches[i].contains(QLatin1String("sys.sql_modules"))) {
                guard = i;
            }
        }
        QVERIFY(!names.isEmpty());
        const QString clash = batches.value(guard);
        QVERIFY2(clash.contains(QStringLiteral("o.name IN (%1)").arg(names.join(QStringLiteral(", ")))), qPrintable(clash));
        QVERIFY(clash.contains(QStringLiteral("m.definition NOT LIKE '%%1%'").arg(mark)));
        const QString check = readDbaScript(QStringLiteral("check.sql"));
        QVERIFY(check.contains(QStringLiteral("WHERE f.Definition IS NULL OR f.Definition NOT LIKE '%%1%'").arg(mark)));
    }

    // The README says what CI does with text bound where the contract says date-time, and lists the scripts in
    // the order the server test runs them.
    void readmeSaysWhatTheBuildDoes()
    {
        QFile cmake(QDir(dbaSqlDir()).filePath(QStringLiteral("../tests/CMakeLists.txt")));
        QVERIFY(cmake.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch mode = QRegularExpression(QStringLiteral("--text-dates (\\S+)\\)")).match(QString::fromUtf8(cmake.readAll()));
        QVERIFY(mode.hasMatch());
        const QString readme = readDbaScript(QStringLiteral("README.md"));
        QVERIFY2(readme.contains(QStringLiteral("`--text-dates %1`").arg(mode.captured(1))), qPrintable(mode.captured(1)));
        QCOMPARE(readmeInstallOrder(readme, false), installOrder(false));
        QCOMPARE(readmeInstallOrder(readme, true), installOrder(true));
        for (const QString& s : installOrder(true))
            QVERIFY2(QFile::exists(QDir(dbaSqlDir()).filePath(s)), qPrintable(s));
    }

    // The pieces of the server test that need no server.
    void batchesSplitAtGo()
    {
        QCOMPARE(sqlBatches(QStringLiteral("SET X ON\nGO\nSELECT 'GO'\n  go  \nPRINT 1\n")),
                 (QStringList{QStringLiteral("SET X ON\n"), QStringLiteral("SELECT 'GO'\n"), QStringLiteral("PRINT 1\n")}));
    }
    void valuesOfTheLoggedTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("metaType");
        QTest::newRow("nvarchar") << QStringLiteral("nvarchar") << int(QMetaType::QString);
        QTest::newRow("int") << QStringLiteral("int") << int(QMetaType::Int);
        QTest::newRow("bigint") << QStringLiteral("bigint") << int(QMetaType::LongLong);
        QTest::newRow("float") << QStringLiteral("float") << int(QMetaType::Double);
        QTest::newRow("datetime") << QStringLiteral("datetime") << int(QMetaType::QDateTime);
        QTest::newRow("time") << QStringLiteral("time") << int(QMetaType::QTime);
        QTest::newRow("varbinary") << QStringLiteral("varbinary") << int(QMetaType::QByteArray);
    }
    void valuesOfTheLoggedTypes()
    {
        QFETCH(QString, type);
        QFETCH(int, metaType);
        const QVariant v = sampleValue(type);
        QCOMPARE(v.typeId(), metaType);
        QVERIFY(!v.isNull());
        QVERIFY(sampleValue(QStringLiteral("null")).isNull());
    }
    void programStatementsOfTheLog()
    {
        const QString log = QStringLiteral(
            "tests_a\tprogram\tsql\tnvarchar,int\tselect x from BILLING..t where a = ? and b = ?\n"
            "tests_b\tprogram\tsql\tnvarchar,int\tselect x from BILLING..t where a = ? and b = ?\n"
            "tests_a\ttest\tsql\t\tdelete from BILLING..t\n"
            "tests_a\tprogram\texec\tint\tCLINICAL_AREA..spX\t1\n"
            "tests_a\tprogram\tbatch\t\tBEGIN TRANSACTION\n"
            "tests_a\tprogram\tsql\t\tselect 'a\\tb'\n");
        const QList<LoggedStatement> s = programStatements(log);
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0].text, QStringLiteral("select x from BILLING..t where a = ? and b = ?"));
        QCOMPARE(s[0].types, (QStringList{QStringLiteral("nvarchar"), QStringLiteral("int")}));
        QCOMPARE(s[1].text, QStringLiteral("EXEC CLINICAL_AREA..spX ?"));
        QCOMPARE(s[2].text, QStringLiteral("select 'a\tb'"));
    }
    void stubsWithOtherParameterNames()
    {
        const QString stubs = QStringLiteral("CREATE OR ALTER PROCEDURE dbo.spA\n    @EmployeeID varchar(20),\n    @When datetime = NULL\nAS\n"
                                             "BEGIN\n    SET NOCOUNT ON;\nEND\nGO\n");
        QCOMPARE(withOtherParameterNames(stubs),
                 QStringLiteral("CREATE OR ALTER PROCEDURE dbo.spA\n    @Arg1 varchar(20),\n    @Arg2 datetime = NULL\nAS\n"
                                "BEGIN\n    SET NOCOUNT ON;\nEND\nGO\n"));
        QCOMPARE(withOneArgumentShort(stubs, QStringLiteral("spA")),
                 QStringLiteral("CREATE OR ALTER PROCEDURE dbo.spA\n    @EmployeeID varchar(20)\nAS\nBEGIN\n    SET NOCOUNT ON;\nEND\n"));
    }
};

QTEST_MAIN(tst_dbascripts)
#include "tst_dbascripts.moc"
