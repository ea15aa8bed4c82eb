// The DBA's scripts of sql/ as SQL Server runs them with sqlcmd -b -I, read without a server: what a
// statement may name where it runs, how a failed check stops the batches after it, the order in which
// the test server's objects are made, the mapping points, and the program's mark on its procedures.
// And what velmor_sqlschema decides, run on a small source tree of its own: where each contract item
// comes from and which subsystems use it, what a missing item may stop, the grants each table gets
// (the writes the program sends to it, and only the columns it reads of a password master), and the
// hospital's procedures compared as signatures.
// What only a server can show is tst_sqlserver's (VELMOR_TEST_SQLSERVER).
#include "hospitaldb/Registry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/core/DataFolder.h"
#include "support/core/ServerScripts.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

namespace dbascripts {

QString sourceDir()
{
    return QString::fromLocal8Bit(qgetenv("VELMOR_SOURCE_DIR"));
}

QString dbaSqlDir()
{
    return QDir(sourceDir()).filePath(QStringLiteral("sql"));
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString readDbaScript(const QString& relative)
{
    return fileText(QDir(dbaSqlDir()).filePath(relative));
}

bool put(const QString& path, const QString& text)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    return true;
}

// The lines of a generated file that start with `start`, tabs kept.
QStringList linesStarting(const QString& text, const QString& start)
{
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(start))
            out << line;
    return out;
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

// The objects a script creates (tables, views, procedures, functions), as DATABASE.dbo.name, each in the
// database of the last USE before it.
QStringList objectsMadeBy(const QString& script)
{
    static const QRegularExpression made(
        QStringLiteral("^(?:USE\\s+(\\w+)|(?:CREATE TABLE|CREATE OR ALTER (?:VIEW|PROCEDURE|FUNCTION)) dbo\\.(\\w+))"),
        QRegularExpression::MultilineOption);
    QStringList out;
    QString database;
    for (auto m = made.globalMatch(script); m.hasNext();) {
        const QRegularExpressionMatch c = m.next();
        if (c.capturedLength(1) > 0)
            database = c.captured(1);
        else
            out << database + QStringLiteral(".dbo.") + c.captured(2);
    }
    return out;
}

// The databases a script's batches of grants run in, in order.
QStringList grantedDatabases(const QString& rights)
{
    QStringList out;
    QString database;
    static const QRegularExpression use(QStringLiteral("^USE\\s+(\\w+)"), QRegularExpression::MultilineOption);
    for (const QString& b : sqlBatches(rights)) {
        if (const QRegularExpressionMatch u = use.match(b); u.hasMatch())
            database = u.captured(1);
        else if (b.contains(QLatin1String("\nGRANT ")))
            out << database;
    }
    return out;
}

// A call of `procedure` (DATABASE..name) as the program's statement log records it, one line: every parameter the
// contract gives it passed, each bound with the type the program binds it with (text as nvarchar, numbers as
// float or int, dates as datetime).
QString loggedCall(const Contract& contract, const QString& procedure)
{
    for (const ContractProcedure& p : contract.procedures) {
        if (QStringLiteral("%1..%2").arg(p.database, p.name).compare(procedure, Qt::CaseInsensitive) != 0)
            continue;
        QStringList types;
        for (const ContractParameter& a : p.parameters) {
            const QString t = a.type.toLower();
            types << (t.startsWith(QLatin1String("int")) ? QStringLiteral("int")
                      : t.startsWith(QLatin1String("numeric")) || t.startsWith(QLatin1String("decimal")) ? QStringLiteral("float")
                      : t.startsWith(QLatin1String("datetime")) ? QStringLiteral("datetime")
                                                               : QStringLiteral("nvarchar"));
        }
        return QStringLiteral("tests_a\tprogram\texec\t%1\t%2\t%3\n").arg(types.join(QLatin1Char(',')), procedure).arg(types.size());
    }
    return {};
}

// The program's line as this version's scripts write it after each procedure's AS ("-- VelmorProgramModule version N:"),
// as the committed per-database scripts carry it.
QString programLine()
{
    static const QRegularExpression line(QStringLiteral("^-- VelmorProgramModule version \\d+:"), QRegularExpression::MultilineOption);
    return line.match(readDbaScript(QStringLiteral("radiology.sql"))).captured(0);
}

// The program's line as version 5 and the versions before it wrote it, without a version.
const QString olderProgramLine = QStringLiteral("-- VelmorProgramModule: the program's own procedure (its scripts alter no procedure without this line).");

// The program's procedures that the per-database scripts make, as a server keeps them where every CREATE OR ALTER
// ran: DATABASE.dbo.name -> its definition, the text of the batch that made it (SQL Server keeps the batch's text,
// the comments before the CREATE included).
QMap<QString, QString> definitionsMadeBy(const QStringList& scripts)
{
    QMap<QString, QString> out;
    static const QRegularExpression use(QStringLiteral("^USE\\s+(\\w+)"), QRegularExpression::MultilineOption);
    static const QRegularExpression create(QStringLiteral("^CREATE OR ALTER PROCEDURE dbo\\.(\\w+)"), QRegularExpression::MultilineOption);
    for (const QString& script : scripts) {
        QString database;
        for (const QString& b : sqlBatches(readDbaScript(script))) {
            if (const QRegularExpressionMatch u = use.match(b); u.hasMatch())
                database = u.captured(1);
            if (const QRegularExpressionMatch c = create.match(b); c.hasMatch())
                out.insert(database + QStringLiteral(".dbo.") + c.captured(1), b);
        }
    }
    return out;
}

// The CREATE batch of the test server's mapping point that cancels a charge line: the worked example.
QString revokeMappingPoint()
{
    for (const QString& b : sqlBatches(readDbaScript(QStringLiteral("test-server/mapping.sql"))))
        if (b.contains(QLatin1String("CREATE OR ALTER PROCEDURE dbo.spVelmor_RevokeChargeLine\n")))
            return b;
    return {};
}

} // namespace dbascripts


class tst_dbascripts : public QObject {
    Q_OBJECT
    QTemporaryDir m_source;
    QTemporaryDir m_out;
    QString m_contract, m_check, m_rights;

private slots:
    // A source tree: a charge window that updates a room's description, a sign-in that reads two
    // columns of the password master (and names another column in a statement of its own), a
    // report file over a table that only a hospital procedure fills, and a call of a hospital
    // procedure whose last argument may be left out.
    void initTestCase()
    {
        const QDir src(m_source.path());
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("src/charges/Rooms.cpp")),
                    QStringLiteral("void rename(db::Connection& c) {\n"
                                   "    c.execute(QStringLiteral(\"update BUILD_FILE..tbCoRoom set Description = ? where RoomID = ?\"), {});\n"
                                   "    c.callProcedure(QStringLiteral(\"CLINICAL_AREA..List_All_VelmorCharges\"), {a, b});\n}\n")));
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("src/shell/Names.cpp")),
                    QStringLiteral("QString name(db::Connection& c) {\n"
                                   "    const QString first = c.openRecordset(QStringLiteral(\"select EmployeeID, LastName\"\n"
                                   "        \" from PASSWORD..tbpasswordmaster where EmployeeID = ?\"), {}).text(0);\n"
                                   "    const QString Position = QStringLiteral(\"-\");\n"
                                   "    return first + Position;\n}\n")));
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("Reports/Diet.RPT")),
                    QStringLiteral("velmor-report 1\ntable Diets\n  location CLINICAL_AREA.dbo.tbNurseDietList\n  column Diet text\nend\n")));
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("sql/hospital-objects.txt")),
                    QStringLiteral("BUILD_FILE..tbCoRoom\nPASSWORD..tbpasswordmaster\nCLINICAL_AREA..tbNurseDietList\n"
                                   "CLINICAL_AREA..List_All_VelmorCharges\nINVENTORY..tbinvent\n")));
        // A procedure of the program's that writes a table of its own and one of the hospital's, in its database.
        const QString versionLine = dbascripts::programLine();
        QVERIFY(!versionLine.isEmpty());
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("sql/inventory.sql")),
                    QStringLiteral("USE INVENTORY\nGO\nCREATE OR ALTER PROCEDURE dbo.spVelmor_TieStockLine\n"
                                   "    @ChargeID int,\n    @SequenceNumber int\nAS\n") + versionLine + QStringLiteral(" the program's own procedure.\nBEGIN\n"
                                   "    INSERT INTO INVENTORY..tbVelmorStockLine (ChargeID, SequenceNumber) VALUES (@ChargeID, @SequenceNumber);\n"
                                   "    UPDATE INVENTORY..tbinvent SET OnHand = OnHand WHERE ItemID = '';\nEND\nGO\n")));
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("sql/hospital-procedures.tsv")),
                    QStringLiteral("CLINICAL_AREA..List_All_VelmorCharges\tvarchar varchar(10) datetime\n")));
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("sql/hospital-documented.txt")),
                    QStringLiteral("BUILD_FILE..tbCoRoom\nBUILD_FILE..tbCoRoom.RoomID\nPASSWORD..tbpasswordmaster\n")));
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("sql/test-server/mapping.sql")),
                    dbascripts::readDbaScript(QStringLiteral("test-server/mapping.sql"))));
        QProcess tool;
        tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tool.start(QDir(QString::fromLocal8Bit(qgetenv("VELMOR_BIN_DIR"))).filePath(QStringLiteral("velmor_sqlschema")),
                   {m_source.path(), m_out.path()});
        QVERIFY(tool.waitForFinished(-1));
        QCOMPARE(tool.exitCode(), 0);
        const QDir out(m_out.path());
        m_contract = dbascripts::fileText(out.filePath(QStringLiteral("sql/contract.tsv")));
        m_check = dbascripts::fileText(out.filePath(QStringLiteral("sql/check.sql")));
        m_rights = dbascripts::fileText(out.filePath(QStringLiteral("sql/rights.sql")));
        QVERIFY(!m_contract.isEmpty() && !m_check.isEmpty() && !m_rights.isEmpty());
    }

    // Every table and column says where it comes from and which subsystems use it; a column that no
    // program source names is not the program's need.
    void itemsSayWhereTheyComeFrom_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("line");
        QTest::newRow("documented table") << "table\tBUILD_FILE\ttbCoRoom\t" << "table\tBUILD_FILE\ttbCoRoom\t\t\thospital\tdocumented\tcharges";
        QTest::newRow("documented column") << "column\tBUILD_FILE\ttbCoRoom\tRoomID\t"
                                           << "column\tBUILD_FILE\ttbCoRoom\tRoomID\tvarchar(10)\thospital\tdocumented\tcharges";
        QTest::newRow("column the program needs") << "column\tBUILD_FILE\ttbCoRoom\tDescription\t"
                                                  << "column\tBUILD_FILE\ttbCoRoom\tDescription\tvarchar(50)\thospital\tneeded\tcharges";
        QTest::newRow("column no program source names") << "column\tBUILD_FILE\ttbCoRoom\tRoomClassID\t" << "";
        QTest::newRow("a report's table only the stand-in fills")
            << "table\tCLINICAL_AREA\ttbNurseDietList\t" << "table\tCLINICAL_AREA\ttbNurseDietList\t\t\thospital\tstand-in\treports";
        QTest::newRow("its column") << "column\tCLINICAL_AREA\ttbNurseDietList\tDiet\t"
                                    << "column\tCLINICAL_AREA\ttbNurseDietList\tDiet\tvarchar(50)\thospital\tstand-in\treports";
        QTest::newRow("its unnamed column") << "column\tCLINICAL_AREA\ttbNurseDietList\tPatientName\t" << "";
        QTest::newRow("hospital procedure") << "procedure\tCLINICAL_AREA\tList_All_VelmorCharges\t"
                                            << "procedure\tCLINICAL_AREA\tList_All_VelmorCharges\t\t\thospital\tdocumented\tcharges";
    }
    void itemsSayWhereTheyComeFrom()
    {
        QFETCH(QString, item);
        QFETCH(QString, line);
        const QStringList found = dbascripts::linesStarting(m_contract, item);
        QCOMPARE(found.join(QLatin1Char('\n')), line);
    }

    // A missing item stops the install only when the program's own statements and scripts need it:
    // the stand-in's report table is listed and never refused.
    void onlyWhatTheProgramNeedsStopsTheInstall_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("documented table") << "('table', 'BUILD_FILE', 'tbCoRoom', NULL, NULL, NULL, 'hospital', 1)";
        QTest::newRow("needed column") << "('column', 'BUILD_FILE', 'tbCoRoom', 'Description', 'varchar(50)', NULL, 'hospital', 1)";
        QTest::newRow("stand-in table") << "('table', 'CLINICAL_AREA', 'tbNurseDietList', NULL, NULL, NULL, 'hospital', 0)";
        QTest::newRow("stand-in column") << "('column', 'CLINICAL_AREA', 'tbNurseDietList', 'Diet', 'varchar(50)', NULL, 'hospital', 0)";
    }
    void onlyWhatTheProgramNeedsStopsTheInstall()
    {
        QFETCH(QString, row);
        QVERIFY2(m_check.contains(QStringLiteral("INSERT INTO @expected VALUES ") + row), qPrintable(row));
        QVERIFY(m_check.contains(QLatin1String("'missing ' + e.Kind + ' ' + e.DatabaseName + '..' + e.ObjectName + isnull('.' + e.MemberName, ''), e.Blocks")));
    }

    // A hospital procedure is a signature: the fewest arguments the program passes on its own row,
    // each parameter's kind by position; its parameters' names are never matched with the server's.
    void proceduresAreSignatures()
    {
        QVERIFY2(m_check.contains(QLatin1String("INSERT INTO @expected VALUES ('procedure', 'CLINICAL_AREA', 'List_All_VelmorCharges', NULL, NULL, 2, 'hospital', 1)")),
                 qPrintable(dbascripts::linesStarting(m_check, QStringLiteral("INSERT INTO @expected VALUES ('procedure'")).join(QLatin1Char('\n'))));
        QVERIFY(m_check.contains(QLatin1String("'parameter', 'CLINICAL_AREA', 'List_All_VelmorCharges', '@Station', 'datetime', 3, 'hospital', 1)")));
        // Nothing of the server's is joined by a parameter's name.
        static const QRegularExpression byName(QStringLiteral("ParameterName\\s*=|=\\s*\\w+\\.ParameterName|Kind\\s*=\\s*'parameter'[^\\n]*MemberName\\s*="));
        QVERIFY2(!byName.match(m_check).hasMatch(), qPrintable(byName.match(m_check).captured(0)));
        static const QRegularExpression foundParameters(QStringLiteral("SELECT ''parameter''"));
        QVERIFY(!foundParameters.match(m_check).hasMatch());
        // Each argument's kind and each default the program relies on (error 201 otherwise); a length
        // only where the contract gives one, and listed.
        QVERIFY(m_check.contains(QLatin1String("the call would fail (error 201)', 1")));
        QVERIFY(m_check.contains(QLatin1String("a.TypeName LIKE '%(%'")));
        QVERIFY(m_check.contains(QLatin1String("'); the program expects ' + a.TypeName, 0")));
        // The defaults are read from the definition, the base types through system_type_id, synonyms resolved.
        QVERIFY(m_check.contains(QLatin1String("SELECT f.DatabaseName, f.ObjectName, f.Definition FROM @found f")));
        QVERIFY(m_check.contains(QLatin1String("JOIN sys.types b ON b.user_type_id = p.system_type_id")));
        QVERIFY(m_check.contains(QLatin1String("t.user_type_id = c.system_type_id")));
        QVERIFY(m_check.contains(QLatin1String("FROM sys.synonyms s")));
    }

    // Each table gets the writes the program sends to it and no other; a password master is read by
    // the columns the program's statements on it name.
    void grantsPerVerb_data()
    {
        QTest::addColumn<QString>("grant");
        QTest::addColumn<bool>("present");
        QTest::newRow("the update the window sends") << "GRANT UPDATE ON dbo.tbCoRoom TO VelmorProgram\n" << true;
        QTest::newRow("the writes it never sends, revoked") << "REVOKE INSERT, DELETE ON dbo.tbCoRoom FROM VelmorProgram\n" << true;
        QTest::newRow("no insert") << "GRANT INSERT" << false;
        QTest::newRow("no delete") << "GRANT DELETE" << false;
        QTest::newRow("password master by column")
            << "REVOKE SELECT ON dbo.tbpasswordmaster FROM VelmorProgram, VelmorReporting\n"
               "GRANT SELECT ON dbo.tbpasswordmaster (EmployeeID, LastName) TO VelmorProgram, VelmorReporting\n"
            << true;
        QTest::newRow("not the whole password master") << "GRANT SELECT ON dbo.tbpasswordmaster TO" << false;
        QTest::newRow("a report table read whole") << "GRANT SELECT ON dbo.tbNurseDietList TO VelmorProgram, VelmorReporting\n" << true;
        // A table of the program's own that only its procedure of that database writes: the procedure is
        // granted, the table no write (the procedure reaches it under its owner's rights); a hospital's
        // table the procedure writes keeps its write (it may be another database's, by a synonym).
        QTest::newRow("the tie's procedure") << "GRANT EXECUTE ON dbo.spVelmor_TieStockLine TO VelmorProgram\n" << true;
        QTest::newRow("no write on the tie's table")
            << "GRANT SELECT ON dbo.tbVelmorStockLine TO VelmorProgram, VelmorReporting\n"
               "REVOKE INSERT, UPDATE, DELETE ON dbo.tbVelmorStockLine FROM VelmorProgram\n"
            << true;
        QTest::newRow("a hospital's table the procedure writes")
            << "GRANT UPDATE ON dbo.tbinvent TO VelmorProgram\nREVOKE INSERT, DELETE ON dbo.tbinvent FROM VelmorProgram\n" << true;
    }
    void grantsPerVerb()
    {
        QFETCH(QString, grant);
        QFETCH(bool, present);
        QVERIFY2(m_rights.contains(grant) == present, qPrintable(m_rights));
    }

    // The committed rights.sql: the station's role writes the stock lines' tie only through its
    // procedure, and the stock card through the grants the program's statements need.
    void theTieIsWrittenThroughItsProcedureOnly_data()
    {
        QTest::addColumn<QString>("grant");
        QTest::addColumn<bool>("present");
        QTest::newRow("the tie's procedure") << "GRANT EXECUTE ON dbo.spVelmor_TieStockLine TO VelmorProgram\n" << true;
        QTest::newRow("no write on the tie's table")
            << "REVOKE INSERT, UPDATE, DELETE ON dbo.tbVelmorStockLine FROM VelmorProgram\n" << true;
        QTest::newRow("no grant of a write on it") << "ON dbo.tbVelmorStockLine TO VelmorProgram\n" << false;
        QTest::newRow("the stock card, written by the stock-card procedure and tagged by the program")
            << "GRANT INSERT, UPDATE ON dbo.tbInvStockcard TO VelmorProgram\n" << true;
    }
    void theTieIsWrittenThroughItsProcedureOnly()
    {
        QFETCH(QString, grant);
        QFETCH(bool, present);
        const QString rights = dbascripts::readDbaScript(QStringLiteral("rights.sql"));
        QVERIFY2(rights.contains(grant) == present, qPrintable(grant));
    }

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
        for (const QString& s : dbascripts::everyDbaScript())
            QTest::newRow(qPrintable(s)) << s;
    }
    void noScriptReadsWhatItTests()
    {
        QFETCH(QString, script);
        const QStringList hits = conditionsReadingWhatTheyTest(dbascripts::readDbaScript(script));
        QVERIFY2(hits.isEmpty(), qPrintable(hits.join(QLatin1String("\n"))));
    }

    // A failed check stops every later batch with sqlcmd -b (an error of severity 16) and without it (SET NOEXEC
    // ON, set when it runs: every later batch is compiled and not run): every refusal of the scripts does both,
    // and whatever fails while check.sql reads the server is caught and refused the same way. NOEXEC lasts for the
    // rest of the session: every refusal's words end by telling a DBA in a window of their own how to run again.
    void everyRefusalStopsTheBatchesAfterIt_data()
    {
        QTest::addColumn<QString>("script");
        for (const QString& s : dbascripts::everyDbaScript())
            QTest::newRow(qPrintable(s)) << s;
    }
    void everyRefusalStopsTheBatchesAfterIt()
    {
        QFETCH(QString, script);
        static const QRegularExpression refusal(QStringLiteral("RAISERROR\\((?:[^()]|\\([^()]*\\))*?,\\s*16,\\s*1[^)]*\\)\\s*\\n\\s*SET NOEXEC ON\\b"));
        static const QRegularExpression raise(QStringLiteral("RAISERROR\\("));
        const QString text = dbascripts::readDbaScript(script);
        QCOMPARE(text.count(raise), text.count(refusal));
        static const QRegularExpression noexecOff(QStringLiteral("^\\s*SET NOEXEC OFF"), QRegularExpression::MultilineOption);
        QVERIFY(!text.contains(noexecOff));
        static const QRegularExpression words(QStringLiteral("RAISERROR\\('((?:[^']|'')*)', 16, 1[^\\n]*\\)\\n\\s*SET NOEXEC ON\\b"));
        int refusals = 0;
        for (auto m = words.globalMatch(text); m.hasNext(); ++refusals) {
            const QString said = m.next().captured(1);
            QVERIFY2(said.endsWith(QLatin1String(" This session now runs nothing (SET NOEXEC ON): in a Management Studio window, run SET NOEXEC OFF"
                                                 " (or connect again) before running anything else.")),
                     qPrintable(said));
        }
        QCOMPARE(refusals, int(text.count(refusal)));
        if (script == QLatin1String("check.sql") || script == QLatin1String("schema.sql")) {
            const QStringList check = dbascripts::batchesWith(text, QStringLiteral("DECLARE @expected TABLE"));
            QCOMPARE(check.size(), 1);
            const qsizetype tryAt = check.first().indexOf(QLatin1String("BEGIN TRY"));
            QVERIFY(tryAt > 0 && tryAt < check.first().indexOf(QLatin1String("sys.objects")));
            QVERIFY(check.first().contains(QRegularExpression(QStringLiteral(
                "BEGIN CATCH\\s*\\n\\s*INSERT INTO @problems VALUES \\([^\\n]*ERROR_MESSAGE\\(\\)[^\\n]*, 1\\)\\s*\\nEND CATCH"))));
        }
    }

    // The per-database scripts and rights.sql open with the same refusal of a server that schema.sql has not
    // marked as checked at this version (rights.sql's is generated with the version).
    void everyScriptAfterTheCheckRefusesAnotherVersion_data()
    {
        QTest::addColumn<QString>("script");
        for (const QString& s : dbascripts::perDatabaseScripts)
            QTest::newRow(qPrintable(s)) << s;
    }
    void everyScriptAfterTheCheckRefusesAnotherVersion()
    {
        QFETCH(QString, script);
        const QStringList guard = dbascripts::batchesWith(dbascripts::readDbaScript(QStringLiteral("rights.sql")), QStringLiteral("-- Runs only on"));
        QCOMPARE(guard.size(), 1);
        QVERIFY(guard.first().contains(QLatin1String("name = N''VelmorCheckedVersion''")));
        const QString refusal = guard.first().mid(guard.first().indexOf(QLatin1String("-- Runs only on"))).trimmed();
        QVERIFY(refusal.startsWith(QLatin1String("-- Runs only on")));
        const QStringList batches = sqlBatches(dbascripts::readDbaScript(script));
        QVERIFY(batches.size() > 2);
        // The options, then the refusal, before the first USE.
        QVERIFY2(batches.at(1).trimmed().endsWith(refusal), qPrintable(batches.at(1)));
        QVERIFY(!batches.at(1).contains(QLatin1String("\nUSE ")));
    }

    // The version says the program's objects are there. schema.sql only marks the server as checked (the
    // per-database scripts and rights.sql need the mark); rights.sql, last in the order, first looks for every
    // procedure of the program's and refuses where one is missing, and records the version as its last change,
    // in one transaction. check.sql lists those not made yet, without stopping (it runs before they are made).
    void versionRecordedLastWhenEverythingIsThere()
    {
        const QString schema = dbascripts::readDbaScript(QStringLiteral("schema.sql"));
        QVERIFY(!schema.contains(QLatin1String("INSERT INTO dbo.tbVelmorSchemaVersion")));
        const QStringList mark = dbascripts::batchesWith(schema, QStringLiteral("sp_addextendedproperty @name = N'VelmorCheckedVersion'"));
        QCOMPARE(mark.size(), 1);
        QVERIFY(mark.first().indexOf(QLatin1String("IF @missing > 0")) < mark.first().indexOf(QLatin1String("sp_addextendedproperty")));
        const QString rights = dbascripts::readDbaScript(QStringLiteral("rights.sql"));
        const QStringList batches = sqlBatches(rights);
        const QStringList record = dbascripts::batchesWith(rights, QStringLiteral("INSERT INTO dbo.tbVelmorSchemaVersion"));
        QCOMPARE(record.size(), 1);
        QCOMPARE(batches.indexOf(record.first()), batches.size() - 2);   // then the outcome line
        const QString b = record.first();
        const qsizetype begin = b.indexOf(QLatin1String("BEGIN TRANSACTION"));
        QVERIFY2(begin > 0 && b.indexOf(QLatin1String("SET XACT_ABORT ON")) < begin, qPrintable(b));
        QVERIFY(begin < b.indexOf(QLatin1String("DELETE FROM dbo.tbVelmorSchemaVersion")));
        QVERIFY(b.indexOf(QLatin1String("INSERT INTO dbo.tbVelmorSchemaVersion")) < b.indexOf(QLatin1String("COMMIT TRANSACTION")));
        const QStringList modules = dbascripts::batchesWith(rights, QStringLiteral("DECLARE @modules TABLE"));
        QCOMPARE(modules.size(), 1);
        QVERIFY(batches.indexOf(modules.first()) < batches.indexOf(dbascripts::batchesWith(rights, QStringLiteral("GRANT EXECUTE ON")).first()));
        QVERIFY(modules.first().contains(QLatin1String("WHERE OBJECT_ID(Name, 'P') IS NULL")));
        const Contract contract = readContract(dbascripts::readDbaScript(QStringLiteral("contract.tsv")));
        int program = 0;
        for (const ContractProcedure& p : contract.procedures) {
            if (p.owner != QLatin1String("program"))
                continue;
            ++program;
            QVERIFY2(modules.first().contains(QStringLiteral("INSERT INTO @modules VALUES (N'%1.dbo.%2')").arg(p.database, p.name)), qPrintable(p.name));
        }
        QVERIFY(program > 0);
        QVERIFY(dbascripts::readDbaScript(QStringLiteral("check.sql"))
                    .contains(QLatin1String("is not on this server (the per-database scripts create it)', 0")));
    }

    // Each script ends by printing its outcome in one line that names it (one that is refused stops before, with
    // its error).
    void everyScriptEndsWithItsOutcome_data()
    {
        QTest::addColumn<QString>("script");
        for (const QString& s : dbascripts::everyDbaScript())
            QTest::newRow(qPrintable(s)) << s;
    }
    void everyScriptEndsWithItsOutcome()
    {
        QFETCH(QString, script);
        const QString last = sqlBatches(dbascripts::readDbaScript(script)).last().trimmed().section(QLatin1Char('\n'), -1).trimmed();
        QVERIFY2(last.startsWith(QStringLiteral("PRINT '%1: ").arg(QFileInfo(script).fileName())) && last.endsWith(QLatin1String(".'")),
                 qPrintable(last));
    }

    // A script of test-server/ refuses, before it changes anything, a server that is not marked as a test server
    // and holds any of the objects that the three scripts create (a hospital's, also one that has not got one
    // script's objects yet, such as its mapping points): its first batch after the options names every object each
    // of the three makes, and nothing before it changes the server.
    void testServerScriptsRefuseAHospitalsServer_data()
    {
        QTest::addColumn<QString>("script");
        for (const QString& s : dbascripts::everyDbaScript())
            if (s.startsWith(QLatin1String("test-server/")))
                QTest::newRow(qPrintable(s)) << s;
    }
    void testServerScriptsRefuseAHospitalsServer()
    {
        QFETCH(QString, script);
        const QStringList batches = sqlBatches(dbascripts::readDbaScript(script));
        QVERIFY(batches.size() > 2);
        const QString guard = batches.at(1);
        QVERIFY2(guard.contains(QLatin1String("IF @marked = 0 AND @held > 0")), qPrintable(guard));
        QVERIFY(guard.contains(QLatin1String("CLINICAL_AREA.sys.extended_properties WHERE class = 0 AND name = N''VelmorTestServer''")));
        QVERIFY(guard.contains(QLatin1String("for a stand-alone test server only")));
        static const QRegularExpression use(QStringLiteral("^USE\\s+(\\w+)"), QRegularExpression::MultilineOption);
        static const QRegularExpression made(QStringLiteral("^(?:CREATE TABLE|CREATE OR ALTER (?:VIEW|PROCEDURE|FUNCTION)) dbo\\.(\\w+)"),
                                             QRegularExpression::MultilineOption);
        QVERIFY(!use.match(guard).hasMatch() && !made.match(guard).hasMatch());
        QString database;
        QStringList created;
        for (const QString& b : batches.mid(2)) {
            if (const QRegularExpressionMatch u = use.match(b); u.hasMatch())
                database = u.captured(1);
            for (auto m = made.globalMatch(b); m.hasNext();)
                created << QStringLiteral("INSERT INTO @objects VALUES (N'%1.dbo.%2')").arg(database, m.next().captured(1));
        }
        QVERIFY(!created.isEmpty());
        for (const QString& c : created)
            QVERIFY2(guard.contains(c), qPrintable(c));
        // Each names the other two scripts' objects as well.
        QStringList every;
        for (const QString& s : {QStringLiteral("test-server/hospital-tables.sql"), QStringLiteral("test-server/hospital-stubs.sql"),
                                 QStringLiteral("test-server/mapping.sql")})
            every += dbascripts::objectsMadeBy(dbascripts::readDbaScript(s));
        for (const QString& o : every)
            QVERIFY2(guard.contains(QStringLiteral("INSERT INTO @objects VALUES (N'%1')\n").arg(o)), qPrintable(o));
        QCOMPARE(guard.count(QLatin1String("INSERT INTO @objects VALUES")), every.size());
    }

    // A default is read from the procedure's own parameter list, from its PROC keyword to the AS of its body,
    // with comments, strings and quoted names blanked; one that cannot be read (an encrypted module, or a login
    // without VIEW DEFINITION) is listed, never refused: the check is never stricter than the server. (What a
    // server makes of it is tst_sqlserver's.)
    void defaultsThatCannotBeReadAreListed()
    {
        QVERIFY(m_check.contains(QLatin1String("its default cannot be read (the procedure is encrypted, or the check''s login lacks VIEW DEFINITION on it)")));
        QVERIFY(m_check.contains(QRegularExpression(QStringLiteral("so it needs one', 0\\n\\s*FROM @expected e JOIN @parameters g[^\\n]*\\n[^\\n]*AND g.HasDefault IS NULL"))));
        QVERIFY(m_check.contains(QLatin1String("WHEN m.NameEnd IS NULL THEN NULL")));
        QVERIFY(m_check.contains(QLatin1String("PATINDEX(N'%[^a-zA-Z0-9_@#$]PROC[^a-zA-Z0-9_@#$]%'")));
        QVERIFY(m_check.contains(QLatin1String("PATINDEX(N'%[-/''\"[]%'")));
        // No longer searched from the module's first character by the procedure's name.
        QVERIFY(!m_check.contains(QLatin1String("PATINDEX('%' + REPLACE(REPLACE(g.ObjectName")));
        QVERIFY(dbascripts::readDbaScript(QStringLiteral("README.md")).contains(QLatin1String("VIEW DEFINITION")));
    }

    // The test server's tables come before the views over them, each view after the views it reads.
    void testServerMakesWhatAViewReadsFirst()
    {
        const QString text = dbascripts::readDbaScript(QStringLiteral("test-server/hospital-tables.sql"));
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
        const QString stubs = dbascripts::readDbaScript(QStringLiteral("test-server/hospital-stubs.sql"));
        QVERIFY(!stubs.isEmpty());
        const QHash<QString, QStringList> made = createdProcedures(stubs);
        const Contract contract = readContract(dbascripts::readDbaScript(QStringLiteral("contract.tsv")));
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
        for (const QString& s : dbascripts::everyDbaScript()) {
            const QString text = dbascripts::readDbaScript(s);
            const bool records = text.contains(QLatin1String("sp_addextendedproperty @name = N'") + mark);
            QCOMPARE(records, s == QLatin1String("test-server/hospital-tables.sql"));
        }
        const QString check = dbascripts::readDbaScript(QStringLiteral("check.sql"));
        QVERIFY(check.contains(QLatin1String("CLINICAL_AREA.sys.extended_properties WHERE class = 0 AND name = N''") + mark));
        QVERIFY(check.contains(QRegularExpression(QStringLiteral(
            "still reads the test server''s ledger[^\\n]*\\n\\s*CASE WHEN @testServer > 0 THEN 0 ELSE 1 END"))));
    }

    // The refusal of a mapping point that still reads the test ledger reads the module's text in the database
    // that holds it: OBJECT_DEFINITION reads the current database, where the other's object id means another
    // object or none.
    void moduleTextReadInItsOwnDatabase()
    {
        for (const QString& s : dbascripts::everyDbaScript())
            QVERIFY2(!dbascripts::readDbaScript(s).contains(QLatin1String("OBJECT_DEFINITION"), Qt::CaseInsensitive), qPrintable(s));
        const QString check = dbascripts::readDbaScript(QStringLiteral("check.sql"));
        QVERIFY(check.contains(QLatin1String(
            "LEFT OUTER JOIN ' + QUOTENAME(@database) + N'.sys.sql_modules m ON m.object_id = o.object_id")));
        QVERIFY(check.contains(QLatin1String("WHERE f.Definition LIKE '%tbBillCharges%' OR f.Definition LIKE '%tbBillPayments%'")));
        QVERIFY(check.contains(QLatin1String("e.Owner = 'mapping' AND e.Kind IN ('view', 'procedure')")));
    }

    // The cancellation writes the hospital's ledger through a mapping point, a procedure the DBA writes over
    // the hospital's tables as the views are, and so does the staged slip's read of the hospital's staging
    // table; check.sql requires both with their signatures. No script for a hospital's server writes the
    // charge view or names the staging table.
    void ledgerWrittenThroughMappingPoints()
    {
        static const QRegularExpression write(QStringLiteral("\\b(?:UPDATE|INSERT\\s+INTO|DELETE\\s+FROM)\\s+BILLING\\.\\.vwVelmor_ChargeLines\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
        for (const QString& s : dbascripts::everyDbaScript()) {
            if (s.startsWith(QLatin1String("test-server/")))
                continue;
            const QString text = dbascripts::readDbaScript(s);
            QVERIFY2(!write.match(text).hasMatch(), qPrintable(s));
            QVERIFY2(s == QLatin1String("check.sql") || s == QLatin1String("schema.sql")
                         || !text.contains(QLatin1String("tbDumpChargeSlip"), Qt::CaseInsensitive),
                     qPrintable(s));
        }
        QVERIFY(dbascripts::readDbaScript(QStringLiteral("inventory.sql")).contains(QLatin1String("EXEC BILLING..spVelmor_RevokeChargeLine @ChargeID")));
        const Contract contract = readContract(dbascripts::readDbaScript(QStringLiteral("contract.tsv")));
        QStringList mapping;
        for (const ContractProcedure& p : contract.procedures)
            if (p.owner == QLatin1String("mapping"))
                mapping << p.database + QStringLiteral("..") + p.name + QLatin1Char('(') + QString::number(p.parameters.size()) + QLatin1Char(')');
        mapping.sort();
        QCOMPARE(mapping, (QStringList{QStringLiteral("BILLING..spVelmor_RevokeChargeLine(3)"),
                                       QStringLiteral("REPORTS..spVelmor_StagedChargeSlip(1)")}));
        const QString check = dbascripts::readDbaScript(QStringLiteral("check.sql"));
        // Compared as the hospital's procedures are: by position and kind, with the fewest arguments passed.
        QVERIFY(check.contains(QLatin1String("('procedure', 'BILLING', 'spVelmor_RevokeChargeLine', NULL, NULL, 3, 'mapping', 1)")));
        QVERIFY(check.contains(QLatin1String("('parameter', 'BILLING', 'spVelmor_RevokeChargeLine', '@ChargeID', 'int', 1, 'mapping', 1)")));
        QVERIFY(check.contains(QLatin1String("WHERE e.Kind = 'procedure' AND e.Owner IN ('hospital', 'mapping') AND n.Parameters < x.Parameters")));
        QVERIFY(check.contains(QLatin1String("WHERE a.Kind = 'parameter' AND a.Owner IN ('hospital', 'mapping') AND a.TypeName <> '-'")));
    }

    // No script for a hospital's server puts a lock hint on a mapping view: a hint on a view reaches every
    // table the view reads (the hospital's patient tables the charge view joins), and HOLDLOCK holds range
    // locks on them to the end of the transaction. Two returns of a line wait for each other through an
    // application lock the transaction owns, taken before the view is read, whose status is checked.
    void noLockHintOnAMappingView()
    {
        static const QRegularExpression hinted(QStringLiteral("\\bvwVelmor_\\w+(?:\\s+(?:AS\\s+)?\\w+)?\\s+WITH\\s*\\("),
                                               QRegularExpression::CaseInsensitiveOption);
        for (const QString& s : dbascripts::everyDbaScript()) {
            if (s.startsWith(QLatin1String("test-server/")))
                continue;
            const QRegularExpressionMatch m = hinted.match(dbascripts::readDbaScript(s));
            QVERIFY2(!m.hasMatch(), qPrintable(s + QStringLiteral(": ") + m.captured(0)));
        }
        const QString inventory = dbascripts::readDbaScript(QStringLiteral("inventory.sql"));
        const qsizetype lock = inventory.indexOf(QLatin1String("EXEC @Locked = sp_getapplock @Returning, 'Exclusive', 'Transaction';"));
        QVERIFY(lock > inventory.indexOf(QLatin1String("BEGIN TRANSACTION;")));
        QVERIFY(lock < inventory.indexOf(QLatin1String("FROM BILLING..vwVelmor_ChargeLines C\n"), lock));
        QVERIFY(inventory.indexOf(QLatin1String("IF @Locked < 0\n            THROW 50003,"), lock) > lock);
    }

    // The program's procedures carry its mark in their definition; each script refuses, before it creates
    // anything, a procedure of one of its names without the mark; check.sql lists such a clash.
    void programProceduresNeverReplaceTheHospitals_data()
    {
        QTest::addColumn<QString>("script");
        for (const QString& s : dbascripts::perDatabaseScripts)
            QTest::newRow(qPrintable(s)) << s;
    }
    void programProceduresNeverReplaceTheHospitals()
    {
        QFETCH(QString, script);
        const QString mark = QStringLiteral("-- VelmorProgramModule");
        const QString text = dbascripts::readDbaScript(script);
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
                names << QStringLiteral("('%1')").arg(c.captured(1));
            } else if (batches[i].contains(QLatin1String("sys.sql_modules"))) {
                guard = i;
            }
        }
        QVERIFY(!names.isEmpty());
        const QString clash = batches.value(guard);
        QVERIFY2(clash.contains(QStringLiteral("FROM (VALUES %1) v (Name)").arg(names.join(QStringLiteral(", ")))), qPrintable(clash));
        QVERIFY(clash.contains(QLatin1String("FROM #VelmorProcedures p LEFT OUTER JOIN sys.sql_modules m ON m.object_id = p.ObjectId")));
        QVERIFY(clash.contains(QStringLiteral("m.definition NOT LIKE '%%1%'").arg(mark)));
        const QString check = dbascripts::readDbaScript(QStringLiteral("check.sql"));
        QVERIFY(check.contains(QStringLiteral("WHERE f.Definition IS NULL OR f.Definition NOT LIKE '%%1%'").arg(mark)));
    }

    // The README says what CI does with text bound where the contract says date-time, and lists the scripts in
    // the order the server test runs them.
    void readmeSaysWhatTheBuildDoes()
    {
        QFile cmake(QDir(dbascripts::dbaSqlDir()).filePath(QStringLiteral("../tests/CMakeLists.txt")));
        QVERIFY(cmake.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch mode = QRegularExpression(QStringLiteral("--text-dates (\\S+)\\)")).match(QString::fromUtf8(cmake.readAll()));
        QVERIFY(mode.hasMatch());
        const QString readme = dbascripts::readDbaScript(QStringLiteral("README.md"));
        QVERIFY2(readme.contains(QStringLiteral("`--text-dates %1`").arg(mode.captured(1))), qPrintable(mode.captured(1)));
        QCOMPARE(readmeInstallOrder(readme, false), installOrder(false));
        QCOMPARE(readmeInstallOrder(readme, true), installOrder(true));
        for (const QString& s : installOrder(true))
            QVERIFY2(QFile::exists(QDir(dbascripts::dbaSqlDir()).filePath(s)), qPrintable(s));
    }

    // Without sqlcmd -b a failed batch does not stop rights.sql: a GRANT on an object renamed since the check ends its
    // own statement alone. Each batch of grants is all in TRY, and records its step, as its last statement, in the
    // session's #VelmorRun; its CATCH refuses. The version is recorded only where every database's step is there,
    // and the outcome line is printed only where the version batch ran to its end.
    void rightsRecordTheVersionOnlyWhenEveryGrantRan_data()
    {
        QTest::addColumn<bool>("generatedHere");
        QTest::newRow("rights.sql") << false;
        QTest::newRow("rights.sql of a small source tree") << true;
    }
    void rightsRecordTheVersionOnlyWhenEveryGrantRan()
    {
        QFETCH(bool, generatedHere);
        const QString rights = generatedHere ? m_rights : dbascripts::readDbaScript(QStringLiteral("rights.sql"));
        const QStringList batches = sqlBatches(rights);
        const QStringList run = dbascripts::batchesWith(rights, QStringLiteral("CREATE TABLE #VelmorRun"));
        QCOMPARE(run.size(), 1);
        QVERIFY(run.first().contains(QLatin1String("IF OBJECT_ID('tempdb..#VelmorRun') IS NOT NULL\n    DROP TABLE #VelmorRun\n")));
        const QStringList databases = dbascripts::grantedDatabases(rights);
        QVERIFY(!databases.isEmpty());
        int grantBatches = 0;
        for (const QString& b : batches) {
            if (!b.contains(QLatin1String("\nGRANT ")) && !b.contains(QLatin1String("\nREVOKE ")))
                continue;
            ++grantBatches;
            QVERIFY2(batches.indexOf(run.first()) < batches.indexOf(b), qPrintable(b.left(200)));
            const QString body = b.trimmed();
            QVERIFY2(body.startsWith(QLatin1String("BEGIN TRY\n")), qPrintable(body.left(200)));
            const qsizetype endTry = body.indexOf(QLatin1String("\nEND TRY\n"));
            QVERIFY(endTry > 0);
            // Its step is the last statement of TRY, after every grant; nothing is granted outside TRY.
            const QString step = QStringLiteral("INSERT INTO #VelmorRun (Step) VALUES (N'grants ' + DB_NAME())");
            QVERIFY2(body.left(endTry).endsWith(QLatin1Char('\n') + step), qPrintable(body.left(endTry).right(300)));
            QCOMPARE(body.count(step), 1);
            const QString after = body.mid(endTry + QStringLiteral("\nEND TRY\n").size());
            QVERIFY(!after.contains(QLatin1String("GRANT ")) && !after.contains(QLatin1String("REVOKE ")));
            QVERIFY2(after.contains(QRegularExpression(QStringLiteral(
                         "^BEGIN CATCH\\n[^\\n]*ERROR_MESSAGE\\(\\)[^\\n]*\\n    RAISERROR\\('rights.sql: a grant in %s failed[^\\n]*\\n    SET NOEXEC ON\\nEND CATCH$"))),
                     qPrintable(after));
        }
        QCOMPARE(grantBatches, databases.size());
        // The version: under the refusal of a run where a database's step is missing, in the batch before the outcome.
        const QStringList record = dbascripts::batchesWith(rights, QStringLiteral("INSERT INTO dbo.tbVelmorSchemaVersion"));
        QCOMPARE(record.size(), 1);
        QCOMPARE(batches.indexOf(record.first()), batches.size() - 2);
        QStringList values;
        for (const QString& d : databases)
            values << QStringLiteral("(N'%1')").arg(d);
        const QString r = record.first();
        QVERIFY2(r.contains(QStringLiteral("DECLARE @ungranted int = %1 - (SELECT count(*) FROM (VALUES %2) d (DatabaseName)\n"
                                           "    WHERE EXISTS (SELECT 1 FROM #VelmorRun r WHERE r.Step = N'grants ' + d.DatabaseName))\n"
                                           "IF @ungranted IS NULL OR @ungranted > 0\nBEGIN\n")
                                .arg(databases.size())
                                .arg(values.join(QStringLiteral(", ")))),
                 qPrintable(r));
        const qsizetype otherwise = r.indexOf(QLatin1String("\nEND\nELSE\nBEGIN\n"));
        QVERIFY(otherwise > r.indexOf(QLatin1String("SET NOEXEC ON")));
        QVERIFY(otherwise < r.indexOf(QLatin1String("BEGIN TRANSACTION")));
        QVERIFY(r.indexOf(QLatin1String("COMMIT TRANSACTION")) < r.indexOf(QLatin1String("INSERT INTO #VelmorRun (Step) VALUES (N'version')")));
        QVERIFY(r.indexOf(QLatin1String("INSERT INTO #VelmorRun (Step) VALUES (N'version')")) < r.indexOf(QLatin1String("END TRY")));
        // The outcome line only where the version batch ran to its end.
        QVERIFY2(batches.last().contains(QRegularExpression(QStringLiteral(
                     "IF NOT EXISTS \\(SELECT 1 FROM #VelmorRun WHERE Step = N'version'\\)\\nBEGIN\\n    RAISERROR\\([^\\n]*\\n    SET NOEXEC ON\\nEND\\nELSE\\n    PRINT 'rights.sql: "))),
                 qPrintable(batches.last()));
    }


    // A recorded version says that every procedure of the program's is there as this version made it. On a server of
    // an older version, a per-database script whose CREATE OR ALTER of a procedure failed (without sqlcmd -b the script
    // goes on to its end) leaves that procedure as the older version wrote it; rights.sql reads each procedure's
    // definition in its own database and refuses, listing it and granting nothing, where one is missing or lacks this
    // version's line, and the version batch records nothing without the step that only a passing look records. Run
    // here on the definitions the committed per-database scripts make (the text of each CREATE's batch, as the server
    // keeps it), some left as an older version's or never made, with rights.sql's own LIKE as the server evaluates it.
    void versionRecordedOnlyWhereEveryProcedureIsThisVersions_data()
    {
        QTest::addColumn<QString>("failed");   // DATABASE.dbo.name, or none
        QTest::addColumn<bool>("missing");     // never made (a script not run), rather than left as an older version's
        QTest::newRow("every procedure created or altered") << QString() << false;
        for (const QString& script : dbascripts::perDatabaseScripts) {
            const QMap<QString, QString> made = dbascripts::definitionsMadeBy({script});
            if (made.isEmpty())
                continue;
            QTest::newRow(qPrintable(QStringLiteral("%1: %2 left as an older version's").arg(script, made.lastKey()))) << made.lastKey() << false;
        }
        QTest::newRow("INVENTORY.dbo.spInv_AppendStockCard left as an older version's")
            << QStringLiteral("INVENTORY.dbo.spInv_AppendStockCard") << false;
        QTest::newRow("INVENTORY.dbo.spVelmor_TieStockLine never made") << QStringLiteral("INVENTORY.dbo.spVelmor_TieStockLine") << true;
    }
    void versionRecordedOnlyWhereEveryProcedureIsThisVersions()
    {
        QFETCH(QString, failed);
        QFETCH(bool, missing);
        const QString line = dbascripts::programLine();
        QVERIFY(!line.isEmpty());
        const QMap<QString, QString> made = dbascripts::definitionsMadeBy(dbascripts::perDatabaseScripts);
        QVERIFY(made.size() > 10);
        QMap<QString, QString> server = made;
        if (!failed.isEmpty()) {
            QVERIFY2(server.contains(failed), qPrintable(failed));
            if (missing) {
                server.remove(failed);
            } else {
                static const QRegularExpression ours(QStringLiteral("^-- VelmorProgramModule version \\d+:[^\\n]*$"), QRegularExpression::MultilineOption);
                QString& definition = server[failed];
                QCOMPARE(definition.count(ours), 1);
                definition.replace(ours, dbascripts::olderProgramLine);
            }
        }
        const QString rights = dbascripts::readDbaScript(QStringLiteral("rights.sql"));
        const QStringList batches = sqlBatches(rights);
        const QStringList look = dbascripts::batchesWith(rights, QStringLiteral("DECLARE @modules TABLE"));
        QCOMPARE(look.size(), 1);
        const QString c = look.first();
        // It looks for every procedure the per-database scripts make.
        QStringList modules;
        static const QRegularExpression module(QStringLiteral("^INSERT INTO @modules VALUES \\(N'([^']+)'\\)$"), QRegularExpression::MultilineOption);
        for (auto m = module.globalMatch(c); m.hasNext();)
            modules << m.next().captured(1);
        modules.sort(Qt::CaseInsensitive);
        QStringList scripted = made.keys();
        scripted.sort(Qt::CaseInsensitive);
        QCOMPARE(modules, scripted);
        // Each definition read in its own database, by this version's line alone.
        QVERIFY(c.contains(QLatin1String("SET @run = QUOTENAME(@database) + N'.sys.sp_executesql'\n")));
        QVERIFY(c.contains(QLatin1String("FROM sys.objects o JOIN sys.sql_modules m ON m.object_id = o.object_id\n")));
        QVERIFY(c.contains(QLatin1String("AND m.definition LIKE @line',\n")));
        const QRegularExpressionMatch pattern = QRegularExpression(QStringLiteral("@line = N'([^']*)'\\n")).match(c);
        QVERIFY2(pattern.hasMatch(), qPrintable(c));
        QCOMPARE(pattern.captured(1), QStringLiteral("%") + line + QLatin1Char('%'));
        QVERIFY(!QStringView(line).contains(QLatin1Char('%')) && !QStringView(line).contains(QLatin1Char('_'))
                && !QStringView(line).contains(QLatin1Char('[')));
        // What the server would find: each procedure missing, or there without this version's line.
        QStringList refused;
        for (const QString& name : std::as_const(modules))
            if (!server.contains(name) || !sqlLike(server.value(name), pattern.captured(1)))
                refused << name;
        QCOMPARE(refused, failed.isEmpty() ? QStringList() : QStringList{failed});
        QVERIFY(!sqlLike(dbascripts::olderProgramLine, pattern.captured(1)));
        // Any found so refuses (sqlcmd -b ends at the error; without -b NOEXEC leaves every later batch unrun) and
        // lists them; only a look that found none records its step, and whatever fails in the look refuses too.
        QVERIFY(c.contains(QLatin1String("DECLARE @absent int = (SELECT count(*) FROM @modules WHERE OBJECT_ID(Name, 'P') IS NULL)\n")));
        QVERIFY(c.contains(QLatin1String("WHERE OBJECT_ID(m.Name, 'P') IS NOT NULL AND NOT EXISTS (SELECT 1 FROM @current c WHERE c.Name = m.Name))\n")));
        const qsizetype refusal = c.indexOf(QLatin1String("IF @read = 1 AND @absent + @older > 0\nBEGIN\n"));
        const qsizetype listed = c.indexOf(QLatin1String("WHERE OBJECT_ID(Name, 'P') IS NULL OR NOT EXISTS (SELECT 1 FROM @current c WHERE c.Name = m.Name)\n"));
        const qsizetype stops = c.indexOf(QLatin1String("    SET NOEXEC ON\nEND\nELSE IF @read = 1\n    INSERT INTO #VelmorRun (Step) VALUES (N'procedures')\n"));
        QVERIFY2(refusal > 0 && listed > refusal && stops > listed, qPrintable(c));
        QVERIFY(c.indexOf(QLatin1String("RAISERROR('%d of the program''s procedures are not on this server as version "), listed) < stops);
        QCOMPARE(c.count(QLatin1String("INSERT INTO #VelmorRun")), 1);
        const qsizetype caught = c.indexOf(QLatin1String("BEGIN CATCH\n"));
        QVERIFY(caught > c.indexOf(QLatin1String("    SET @read = 1\nEND TRY\n")) && caught < refusal);
        QVERIFY(c.indexOf(QLatin1String("SET NOEXEC ON\nEND CATCH\n"), caught) > caught);
        // The session's record is made before the look, and the version batch records nothing without its step.
        QVERIFY(batches.indexOf(dbascripts::batchesWith(rights, QStringLiteral("CREATE TABLE #VelmorRun")).value(0)) < batches.indexOf(c));
        const QStringList record = dbascripts::batchesWith(rights, QStringLiteral("INSERT INTO dbo.tbVelmorSchemaVersion"));
        QCOMPARE(record.size(), 1);
        const QString r = record.first();
        const qsizetype step = r.indexOf(QLatin1String("ELSE IF NOT EXISTS (SELECT 1 FROM #VelmorRun WHERE Step = N'procedures')\nBEGIN\n    RAISERROR("));
        QVERIFY2(step > 0 && step < r.indexOf(QLatin1String("BEGIN TRANSACTION")), qPrintable(r));
        QVERIFY(r.indexOf(QLatin1String("SET NOEXEC ON"), step) < r.indexOf(QLatin1String("BEGIN TRANSACTION")));
        // check.sql lists such a procedure (the per-database scripts bring it up), by the same line.
        const QString check = dbascripts::readDbaScript(QStringLiteral("check.sql"));
        QVERIFY(check.contains(QStringLiteral("f.Definition NOT LIKE '%1'\n").arg(pattern.captured(1))));
        QVERIFY(check.contains(QLatin1String("is of an older version (the per-database scripts alter it to version ")));
    }

    // The generator refuses a procedure of the program's scripts that carries the program's line of another version
    // (or none): rights.sql would never find it as this version's, and no server would get this version recorded.
    void generatorRefusesAProcedureOfAnotherVersion()
    {
        QTemporaryDir source, out;
        const QDir from(m_source.path()), to(source.path());
        for (QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString file = it.next();
            QString text = dbascripts::fileText(file);
            if (file.endsWith(QLatin1String("sql/inventory.sql")))
                text.replace(dbascripts::programLine(), QStringLiteral("-- VelmorProgramModule:"));
            QVERIFY(dbascripts::put(to.filePath(from.relativeFilePath(file)), text));
        }
        QVERIFY(dbascripts::fileText(to.filePath(QStringLiteral("sql/inventory.sql"))).contains(QLatin1String("-- VelmorProgramModule: the program's own procedure.")));
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QDir(QString::fromLocal8Bit(qgetenv("VELMOR_BIN_DIR"))).filePath(QStringLiteral("velmor_sqlschema")), {source.path(), out.path()});
        QVERIFY(tool.waitForFinished(-1));
        QVERIFY(tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0);
        const QString said = QString::fromLocal8Bit(tool.readAll());
        QVERIFY2(said.contains(QStringLiteral("procedure spVelmor_TieStockLine carries the program's line of another version: write \"%1\"")
                                   .arg(dbascripts::programLine())),
                 qPrintable(said));
        QVERIFY(!QFile::exists(QDir(out.path()).filePath(QStringLiteral("sql/rights.sql"))));
    }

    // The mapping point that cancels a charge line refuses one that no longer stands (THROW 50001, as the worked
    // example in test-server/mapping.sql does): a DBA who upgraded without giving it that refusal is stopped by
    // check.sql, and by schema.sql, which runs the same check, in words, before anything changes. The check reads the
    // procedure's own text with every comment, string and quoted name blanked out and looks there for THROW and the
    // number; here that reading and the check's LIKE run on the worked example and on mapping points that do not
    // refuse. A text the check cannot read is listed, never refused.
    void checkStopsAMappingPointThatDoesNotRefuse_data()
    {
        QTest::addColumn<QString>("refusal");   // what stands where the worked example refuses
        QTest::addColumn<bool>("refuses");
        QTest::newRow("the worked example") << QStringLiteral("=") << true;
        QTest::newRow("version 4's, without the refusal") << QString() << false;
        QTest::newRow("the refusal in a comment")
            << QStringLiteral("    -- A line that no longer stands is refused: THROW 50001, 'gone', 1;\n    /* IF @@ROWCOUNT = 0 THROW 50001, 'x', 1; */\n")
            << false;
        QTest::newRow("the refusal in a message") << QStringLiteral("    PRINT 'THROW 50001, the line no longer stands';\n") << false;
        QTest::newRow("another error") << QStringLiteral("    IF NOT EXISTS (SELECT 1 FROM BILLING..tbBillCharges WHERE ChargeID = @ChargeID AND Status IS NULL)\n"
                                                          "        THROW 500011, 'No.', 1;\n")
                                       << false;
        QTest::newRow("the refusal spread over lines, after the update")
            << QStringLiteral("    UPDATE BILLING..tbBillCharges SET Status = 'R' WHERE ChargeID = @ChargeID AND Status IS NULL;\n"
                              "    IF @@ROWCOUNT = 0 throw\n\t50001 ,\n        N'The line no longer stands.', 1;\n")
            << true;
    }
    void checkStopsAMappingPointThatDoesNotRefuse()
    {
        QFETCH(QString, refusal);
        QFETCH(bool, refuses);
        const QString example = dbascripts::revokeMappingPoint();
        static const QRegularExpression thrown(QStringLiteral("^[^\\n]*\\n\\s*THROW (5\\d{4}), '((?:[^']|'')*)', 1;\\n"), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch worked = thrown.match(example);
        QVERIFY2(worked.hasMatch(), qPrintable(example));
        QCOMPARE(worked.captured(1), QStringLiteral("50001"));
        QString definition = example;
        if (refusal != QLatin1String("="))
            definition.replace(worked.capturedStart(), worked.capturedLength(), refusal);
        for (const QString& script : {QStringLiteral("check.sql"), QStringLiteral("schema.sql"), QStringLiteral("check.sql of a small source tree")}) {
            const QString check = script.endsWith(QLatin1String("tree")) ? m_check : dbascripts::readDbaScript(script);
            const QStringList read = dbascripts::batchesWith(check, QStringLiteral("DECLARE @expected TABLE"));
            QCOMPARE(read.size(), 1);
            const QString b = read.first();
            // The refusal the mapping point must make, as the worked example makes it.
            QVERIFY2(b.contains(QStringLiteral("INSERT INTO @refusals VALUES ('BILLING', 'spVelmor_RevokeChargeLine', %1, N'%2')\n")
                                    .arg(worked.captured(1), worked.captured(2))),
                     qPrintable(script));
            // Its text scanned to its end, each comment, string and quoted name blanked, and kept.
            QVERIFY(b.contains(QLatin1String("SET @whole = CASE WHEN EXISTS (SELECT 1 FROM @refusals r\n")));
            QVERIFY(b.contains(QLatin1String("WHILE (@bodyAt = 0 OR @whole = 1) AND @i <= @length\n")));
            QVERIFY(b.contains(QLatin1String("ELSE IF @bodyAt = 0 OR @whole = 1\n")));
            QVERIFY(b.contains(QLatin1String("FROM @synonyms s JOIN @lists l ON l.DatabaseName = s.BaseDatabase AND l.ObjectName = s.BaseObject\n")));
            // A text without the refusal stops the run; one that cannot be read is listed.
            static const QRegularExpression stops(QStringLiteral(
                "' does not refuse what it must: [^\\n]*\\n[^\\n]*\\n[^\\n]*, 400\\), 1\\n"
                "    FROM @refusals r JOIN @lists l ON l.DatabaseName = r.DatabaseName AND l.ObjectName = r.ObjectName\\n"
                "    WHERE isnull\\(l.Code, N''\\) COLLATE Latin1_General_CI_AS NOT LIKE N'([^']*)' \\+ CAST\\(r.Number AS nvarchar\\(10\\)\\) \\+ N'([^']*)'\\n"));
            const QRegularExpressionMatch like = stops.match(b);
            QVERIFY2(like.hasMatch(), qPrintable(script));
            QVERIFY(b.contains(QLatin1String("cannot be read (the procedure is encrypted, or the check''s login lacks VIEW DEFINITION on it)', 0\n"
                                             "    FROM @refusals r JOIN @found f")));
            const QString pattern = like.captured(1) + worked.captured(1) + like.captured(2);
            QVERIFY2(sqlLike(codeOf(definition), pattern) == refuses, qPrintable(codeOf(definition) + QStringLiteral("\n") + pattern));
        }
        // The README says what the check looks for.
        QVERIFY(dbascripts::readDbaScript(QStringLiteral("README.md")).simplified().contains(QLatin1String(
            "`check.sql` reads the mapping point's own text with every comment, string and quoted name blanked out and looks for `THROW 50001` there")));
    }

    // The words that stop the run say what was found: a mapping point that is there but does not refuse what it must is
    // named as such, never counted among the objects the server lacks (which the rest of what stops the run are). The
    // check finds it among the problems it listed: the problem listed for the worked example's procedure is the one
    // the closing words look for.
    void checkSaysWhatStopsIt_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("check.sql") << QStringLiteral("check.sql");
        QTest::newRow("schema.sql") << QStringLiteral("schema.sql");
        QTest::newRow("check.sql of a small source tree") << QString();
    }
    void checkSaysWhatStopsIt()
    {
        QFETCH(QString, script);
        const QStringList read = dbascripts::batchesWith(script.isEmpty() ? m_check : dbascripts::readDbaScript(script),
                                                         QStringLiteral("DECLARE @expected TABLE"));
        QCOMPARE(read.size(), 1);
        const QString b = read.first();
        const QString procedure = QStringLiteral("BILLING..spVelmor_RevokeChargeLine");
        static const QRegularExpression listed(QStringLiteral(
            "SELECT left\\('procedure ' \\+ r.DatabaseName \\+ '\\.\\.' \\+ r.ObjectName \\+ '( does not refuse [^']*)'"));
        const QRegularExpressionMatch problem = listed.match(b);
        QVERIFY2(problem.hasMatch(), qPrintable(script));
        static const QRegularExpression sought(QStringLiteral(
            "WHERE p.Blocking = 1\\s+AND p.Problem LIKE N'([^']*)' \\+ r.DatabaseName \\+ N'\\.\\.' \\+ r.ObjectName \\+ N'([^']*)'\\)\\)\\n"));
        const QRegularExpressionMatch closing = sought.match(b);
        QVERIFY2(closing.hasMatch(), qPrintable(script));
        QVERIFY(sqlLike(QStringLiteral("procedure ") + procedure + problem.captured(1) + QStringLiteral("50001 outside comments"),
                        closing.captured(1) + procedure + closing.captured(2)));
        QVERIFY(!sqlLike(QStringLiteral("missing procedure ") + procedure, closing.captured(1) + procedure + closing.captured(2)));
        // Named in the words that stop the run; only the other problems counted as lacking.
        const qsizetype words = b.indexOf(QLatin1String("N' is there but does not refuse' END + N' as the program needs'\n"));
        const qsizetype raised = b.indexOf(QLatin1String("RAISERROR('%s (listed above): nothing was changed."));
        QVERIFY2(closing.capturedStart() < words && words < raised, qPrintable(script));
        // What stops it is counted as problems, an object of another shape (a procedure one argument short) among them.
        QVERIFY(b.contains(QLatin1String("CAST(@blocking - @refusing AS nvarchar(10)) + N' problems stop the program on this server'")));
        QVERIFY(b.contains(QLatin1String("N'1 problem stops the program on this server'")));
        QVERIFY(!b.contains(QLatin1String("N'The server lacks ")));
    }

    // A check that did not run is a failed check. The server refuses to compile a batch whole (a variable declared twice,
    // error 134), and then runs none of it: neither its refusal nor its NOEXEC. So the check records in its session, as
    // its last act, that it passed; the batch before it forgets what an earlier check of the session recorded, and the
    // batch after it refuses (an error, and NOEXEC for the batches after) unless the record is there. schema.sql's mark
    // asks for it again.
    // A batch's lines without its comment lines and the GO that ends it.
    static QString statements(const QString& batch)
    {
        QStringList lines;
        for (const QString& line : batch.split(QLatin1Char('\n')))
            if (!line.trimmed().startsWith(QLatin1String("--")) && line.trimmed() != QLatin1String("GO"))
                lines << line;
        return lines.join(QLatin1Char('\n')).trimmed();
    }
    void aCheckThatDidNotRunIsAFailedCheck_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("check.sql") << QStringLiteral("check.sql");
        QTest::newRow("schema.sql") << QStringLiteral("schema.sql");
    }
    void aCheckThatDidNotRunIsAFailedCheck()
    {
        QFETCH(QString, script);
        const QString text = dbascripts::readDbaScript(script);
        const QStringList batches = sqlBatches(text);
        const QStringList check = dbascripts::batchesWith(text, QStringLiteral("DECLARE @expected TABLE"));
        QCOMPARE(check.size(), 1);
        const qsizetype at = batches.indexOf(check.first());
        QVERIFY(at >= 2);
        const QString record = QStringLiteral("EXEC sys.sp_set_session_context @key = N'VelmorCheck', @value = ");
        QCOMPARE(text.count(record), 2);
        // Before the check: the options, then the record forgotten, and nothing else.
        for (qsizetype i = 0; i < at - 1; ++i)
            QVERIFY2(statements(batches[i]) == QLatin1String("SET ANSI_NULLS ON\nSET QUOTED_IDENTIFIER ON"), qPrintable(batches[i]));
        QCOMPARE(statements(batches[at - 1]), record + QStringLiteral("NULL"));
        // The check records that it passed as its last act, where it refuses nothing.
        static const QRegularExpression version(QStringLiteral("-- VelmorProgramModule version (\\d+):"));
        const QString passed = QStringLiteral("N'passed for version %1'").arg(version.match(text).captured(1));
        const QString b = statements(check.first());
        QVERIFY2(b.endsWith(QStringLiteral("\nEND\nELSE\n    ") + record + passed), qPrintable(b.right(300)));
        QVERIFY(b.lastIndexOf(QLatin1String("IF @blocking > 0\nBEGIN\n    RAISERROR(")) < b.indexOf(record));
        // Right after it, a check that recorded nothing stops the script as a refused check does.
        const QString gate = statements(batches[at + 1]);
        QVERIFY2(gate.startsWith(QStringLiteral("IF isnull(CAST(SESSION_CONTEXT(N'VelmorCheck') AS nvarchar(100)), N'') <> %1\nBEGIN\n"
                                                "    RAISERROR('%2: the check did not run to its end (the errors above say why): ")
                                     .arg(passed, script)),
                 qPrintable(gate));
        QVERIFY(gate.endsWith(QLatin1String(", 16, 1)\n    SET NOEXEC ON\nEND")));
        if (script == QLatin1String("check.sql")) {
            QCOMPARE(batches.size(), at + 3);
            QCOMPARE(statements(batches.last()), QStringLiteral("PRINT 'check.sql: the check passed.'"));
            QVERIFY(!b.contains(QLatin1String("PRINT 'check.sql")));
        } else {
            QVERIFY(batches.at(at + 2).contains(QLatin1String("\nUSE ")) || batches.at(at + 2).startsWith(QLatin1String("USE ")));
            const QStringList mark = dbascripts::batchesWith(text, QStringLiteral("sp_addextendedproperty @name = N'VelmorCheckedVersion'"));
            QCOMPARE(mark.size(), 1);
            const qsizetype asked = mark.first().indexOf(QStringLiteral("IF isnull(CAST(SESSION_CONTEXT(N'VelmorCheck') AS nvarchar(100)), N'') <> %1\n").arg(passed));
            QVERIFY2(asked > 0 && asked < mark.first().indexOf(QLatin1String("sp_addextendedproperty")), qPrintable(mark.first()));
        }
    }

    // A client that connected again after the check batch was cut off runs schema.sql's later batches on a session
    // whose check never finished, each batch perhaps on a session of its own: every batch after the check that
    // changes the server asks for the record of its session's check before it changes anything, refuses as the
    // mark does where it is not there, and changes nothing then (its change is the ELSE of that refusal). The
    // outcome line, which says the server passed, asks too.
    // A statement that changes the server (a table, a column, a procedure, a row, an extended property).
    static const QRegularExpression& changeOfTheServer()
    {
        static const QRegularExpression change(QStringLiteral(
            "\\b(CREATE|ALTER|DROP|INSERT|UPDATE|DELETE|sp_addextendedproperty|sp_updateextendedproperty|sp_dropextendedproperty)\\b"));
        return change;
    }
    void schemaBatchesAfterTheCheckAskForIt_data()
    {
        QTest::addColumn<QString>("batch");
        const QString text = dbascripts::readDbaScript(QStringLiteral("schema.sql"));
        const QStringList batches = sqlBatches(text);
        const QStringList gate = dbascripts::batchesWith(text, QStringLiteral("-- Nothing below runs unless the check above"));
        if (gate.size() != 1) {
            QTest::newRow("no gate after the check") << QString();
            return;
        }
        const QRegularExpression& change = changeOfTheServer();
        int rows = 0;
        for (qsizetype i = batches.indexOf(gate.first()) + 1; i < batches.size(); ++i) {
            const QString b = statements(batches[i]);
            const qsizetype at = b.contains(change) ? b.indexOf(change) : b.indexOf(QLatin1String("PRINT 'schema.sql: "));
            if (at < 0)
                continue;
            const QString first = b.mid(at).section(QLatin1Char('\n'), 0, 0).left(90);
            QTest::newRow(qPrintable(QStringLiteral("batch %1: %2").arg(i + 1).arg(first))) << b;
            ++rows;
        }
        if (rows < 4)
            QTest::newRow("fewer batches that change the server than its tables and the mark") << QString();
    }
    void schemaBatchesAfterTheCheckAskForIt()
    {
        QFETCH(QString, batch);
        QVERIFY(!batch.isEmpty());
        const QRegularExpression& change = changeOfTheServer();
        static const QRegularExpression asked(QStringLiteral(
            "(?:^|\\n)IF isnull\\(CAST\\(SESSION_CONTEXT\\(N'VelmorCheck'\\) AS nvarchar\\(100\\)\\), N''\\) <> N'passed for version \\d+'\\n"
            "BEGIN\\n    RAISERROR\\('schema.sql: [^\\n]*, 16, 1\\)\\n    SET NOEXEC ON\\nEND\\nELSE\\b"));
        const QRegularExpressionMatch ask = asked.match(batch);
        QVERIFY2(ask.hasMatch(), qPrintable(batch));
        // Nothing before the question changes anything; what changes is the refusal's ELSE, and so is the outcome.
        for (const qsizetype at : {batch.indexOf(change), batch.indexOf(QLatin1String("PRINT 'schema.sql: "))})
            QVERIFY2(at < 0 || at >= ask.capturedEnd(), qPrintable(batch));
    }

    // Without sqlcmd -b a CREATE that fails ends its own batch alone: a per-database script prints its outcome only
    // where this run created or altered every procedure it makes. Its procedures are listed once, before the first
    // CREATE, each with its object and when it was last altered; the last batch prints only where each is there and
    // is another object or was altered since, and refuses otherwise. A USE that failed is refused before anything.
    void perDatabaseOutcomeOnlyWhereEveryProcedureIsThisRuns_data()
    {
        QTest::addColumn<QString>("script");
        for (const QString& s : dbascripts::perDatabaseScripts)
            QTest::newRow(qPrintable(s)) << s;
    }
    void perDatabaseOutcomeOnlyWhereEveryProcedureIsThisRuns()
    {
        QFETCH(QString, script);
        const QString text = dbascripts::readDbaScript(script);
        const QStringList batches = sqlBatches(text);
        QStringList made;
        qsizetype firstCreate = -1;
        for (qsizetype i = 0; i < batches.size(); ++i)
            if (const QRegularExpressionMatch c = QRegularExpression(QStringLiteral("^CREATE OR ALTER PROCEDURE dbo\\.(\\w+)"),
                                                                     QRegularExpression::MultilineOption).match(batches[i]);
                c.hasMatch()) {
                made << QStringLiteral("('%1')").arg(c.captured(1));
                if (firstCreate < 0)
                    firstCreate = i;
            }
        QVERIFY(!made.isEmpty());
        const QStringList listed = dbascripts::batchesWith(text, QStringLiteral("CREATE TABLE #VelmorProcedures"));
        QCOMPARE(listed.size(), 1);
        const QString l = listed.first();
        QVERIFY(batches.indexOf(l) < firstCreate);
        QVERIFY2(l.contains(QStringLiteral("SELECT v.Name, o.object_id, o.modify_date\nFROM (VALUES %1) v (Name)\n"
                                           "LEFT OUTER JOIN sys.objects o ON o.name = v.Name AND o.schema_id = SCHEMA_ID('dbo')\n")
                                .arg(made.join(QStringLiteral(", ")))),
                 qPrintable(l));
        const QString database = QRegularExpression(QStringLiteral("^USE (\\w+)$"), QRegularExpression::MultilineOption).match(text).captured(1);
        QVERIFY(!database.isEmpty());
        QVERIFY(l.indexOf(QStringLiteral("IF DB_NAME() <> N'%1'\nBEGIN\n    RAISERROR(").arg(database)) > l.indexOf(QLatin1String("INSERT INTO #VelmorProcedures")));
        const QString last = batches.last();
        QVERIFY2(last.contains(QLatin1String(
                     "DECLARE @failed int = (SELECT count(*) FROM #VelmorProcedures p\n"
                     "    LEFT OUTER JOIN sys.objects o ON o.object_id = OBJECT_ID(N'dbo.' + QUOTENAME(p.Name), 'P')\n"
                     "    WHERE o.object_id IS NULL OR (o.object_id = p.ObjectId AND o.modify_date = p.ModifiedOn))\n"
                     "IF @failed IS NULL OR @failed > 0\nBEGIN\n    RAISERROR(")),
                 qPrintable(last));
        QVERIFY2(last.contains(QStringLiteral("    SET NOEXEC ON\nEND\nELSE\n    PRINT '%1: ").arg(script)), qPrintable(last));
    }

    // check.sql reads the text of the modules the contract names (its procedures and views, and what their synonyms
    // name), each once: one read of sys.sql_modules, kept to #VelmorModules; the parameters are read without the
    // text, and the defaults are parsed from that one read.
    void checkReadsEachContractModuleOnce_data()
    {
        QTest::addColumn<bool>("generatedHere");
        QTest::newRow("check.sql") << false;
        QTest::newRow("check.sql of a small source tree") << true;
    }
    void checkReadsEachContractModuleOnce()
    {
        QFETCH(bool, generatedHere);
        const QString check = generatedHere ? m_check : dbascripts::readDbaScript(QStringLiteral("check.sql"));
        QCOMPARE(check.count(QLatin1String("sql_modules m ON")), 1);
        QVERIFY(check.contains(QLatin1String(
            "LEFT OUTER JOIN ' + QUOTENAME(@database) + N'.sys.sql_modules m ON m.object_id = o.object_id\n"
            "                    AND EXISTS (SELECT 1 FROM #VelmorModules w WHERE w.DatabaseName = @db AND w.ObjectName COLLATE DATABASE_DEFAULT = o.name)\n")));
        QVERIFY(check.contains(QLatin1String(
            "INSERT INTO #VelmorModules (DatabaseName, ObjectName)\n"
            "    SELECT DISTINCT DatabaseName, ObjectName FROM @expected WHERE Kind IN ('procedure', 'view')\n"
            "    UNION\n"
            "    SELECT s.BaseDatabase, s.BaseObject FROM @synonyms s\n"
            "        JOIN @expected e ON e.DatabaseName = s.DatabaseName AND e.ObjectName = s.ObjectName AND e.Kind IN ('procedure', 'view')\n")));
        // The parameters: of those procedures alone, and without their text.
        const qsizetype parameters = check.indexOf(QLatin1String("FROM sys.parameters p"));
        QVERIFY(parameters > 0);
        const QString read = check.mid(parameters, check.indexOf(QLatin1String("@db = @database"), parameters) - parameters);
        QVERIFY2(read.contains(QLatin1String("JOIN #VelmorModules w ON w.DatabaseName = @db AND w.ObjectName COLLATE DATABASE_DEFAULT = o.name")), qPrintable(read));
        QVERIFY2(!read.contains(QLatin1String("definition"), Qt::CaseInsensitive), qPrintable(read));
        QVERIFY(check.contains(QLatin1String("DECLARE modules CURSOR LOCAL FAST_FORWARD FOR\n"
                                             "        SELECT f.DatabaseName, f.ObjectName, f.Definition FROM @found f\n")));
        // The synonyms are read before the modules they name, and only those of the contract's names count.
        QVERIFY(check.indexOf(QLatin1String("FROM sys.synonyms s")) < check.indexOf(QLatin1String("CREATE TABLE #VelmorModules")));
        QVERIFY(check.indexOf(QLatin1String("CREATE TABLE #VelmorModules")) < check.indexOf(QLatin1String("DECLARE databases CURSOR")));
    }

    // The top README's connection string for SQL Server carries the driver settings that sql/README.md tells an
    // installer to use for text parameters (the protocol version and the client character set).
    void readmeConnectionStringHasTheTextSettings()
    {
        const QString sqlReadme = dbascripts::readDbaScript(QStringLiteral("README.md"));
        const qsizetype driver = sqlReadme.indexOf(QLatin1String("- On the driver's side, FreeTDS takes"));
        QVERIFY(driver > 0);
        const QString bullet = sqlReadme.mid(driver, sqlReadme.indexOf(QLatin1String("\n\n"), driver) - driver);
        QStringList settings;
        static const QRegularExpression setting(QStringLiteral("`(\\w+=[^`;\\s]+)`"));
        for (auto m = setting.globalMatch(bullet); m.hasNext();)
            settings << m.next().captured(1);
        QVERIFY2(settings.join(QLatin1Char(' ')).contains(QLatin1String("TDS_Version=")), qPrintable(bullet));
        QVERIFY2(settings.contains(QLatin1String("ClientCharset=UTF-8")), qPrintable(bullet));
        const QString readme = dbascripts::fileText(QDir(dbascripts::sourceDir()).filePath(QStringLiteral("README.md")));
        const QStringList lines = dbascripts::linesStarting(readme, QStringLiteral("    ConnectionString=Driver=FreeTDS;"));
        QCOMPARE(lines.size(), 1);
        const QStringList attributes = lines.first().trimmed().mid(QStringLiteral("ConnectionString=").size()).split(QLatin1Char(';'));
        for (const QString& s : settings)
            QVERIFY2(attributes.contains(s), qPrintable(s + QStringLiteral(" is not in ") + lines.first()));
    }

    // hospital-tables.sql marks a server as a test server only where it holds none of the objects that any of the
    // three scripts of test-server/ creates, in the batch that counted them, after its refusal; the README says so.
    void testServerMarkedOnlyWhereItHoldsNoneOfTheirObjects()
    {
        const QString tables = dbascripts::readDbaScript(QStringLiteral("test-server/hospital-tables.sql"));
        const QStringList marking = dbascripts::batchesWith(tables, QStringLiteral("sp_addextendedproperty @name = N'VelmorTestServer'"));
        QCOMPARE(marking.size(), 1);
        const QString m = marking.first();
        QCOMPARE(sqlBatches(tables).indexOf(m), 1);   // the first batch after the options, before anything is made
        QStringList every;
        for (const QString& s : {QStringLiteral("test-server/hospital-tables.sql"), QStringLiteral("test-server/hospital-stubs.sql"),
                                 QStringLiteral("test-server/mapping.sql")})
            every += dbascripts::objectsMadeBy(dbascripts::readDbaScript(s));
        QVERIFY(every.size() > 100);
        for (const QString& o : every)
            QVERIFY2(m.contains(QStringLiteral("INSERT INTO @objects VALUES (N'%1')\n").arg(o)), qPrintable(o));
        const qsizetype refusal = m.indexOf(QLatin1String("IF @marked = 0 AND @held > 0\nBEGIN\n"));
        const qsizetype mark = m.indexOf(QLatin1String("ELSE IF @marked = 0 AND @held = 0\n    EXEC CLINICAL_AREA.sys.sp_addextendedproperty @name = N'VelmorTestServer'"));
        QVERIFY2(refusal > m.indexOf(QLatin1String("DECLARE @held int = (SELECT count(*) FROM @objects WHERE OBJECT_ID(Name) IS NOT NULL)")) && mark > refusal,
                 qPrintable(m.right(1200)));
        const QString readme = dbascripts::readDbaScript(QStringLiteral("README.md")).simplified();
        QVERIFY(readme.contains(QLatin1String(
            "`hospital-tables.sql` marks a server as a test server only where it holds none of the objects that any of the three creates")));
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
    // The replay's steps: a call that needs rows of the test server is replayed after they are seeded, each seed
    // bound to the call's own values of the parameters it names (found by name in the contract, so that an argument
    // added to the procedure changes nothing here), and once more after they are cleared, expecting the procedure's
    // refusal in its own words; a parameter the contract no longer names makes a step that fails, never one that
    // passes quietly. Every other statement is one step as it was logged.
    void replayStepsSeedWhatACallNeeds()
    {
        const Contract contract = readContract(dbascripts::readDbaScript(QStringLiteral("contract.tsv")));
        QVERIFY(!replayNeeds().isEmpty());
        for (const ReplayNeed& need : replayNeeds()) {
            const QString call = dbascripts::loggedCall(contract, need.procedure);
            QVERIFY2(!call.isEmpty(), qPrintable(need.procedure));
            const QList<ReplayStep> steps = replaySteps(
                programStatements(call + QStringLiteral("tests_a\tprogram\tsql\tnvarchar\tselect x from BILLING..t where a = ?\n")), contract);
            QCOMPARE(steps.size(), 3);
            const ReplayStep& seeded = steps[0];
            const ReplayStep& refused = steps[1];
            QVERIFY2(seeded.problem.isEmpty() && refused.problem.isEmpty(), qPrintable(seeded.problem));
            QVERIFY(seeded.text.startsWith(QStringLiteral("EXEC %1 ?").arg(need.procedure)));
            QCOMPARE(seeded.text, refused.text);
            QCOMPARE(seeded.values, refused.values);
            QVERIFY(seeded.refusal.isEmpty());
            QCOMPARE(refused.refusal, need.refusal);
            QCOMPARE(seeded.before.size(), need.seed.size());
            QCOMPARE(refused.before.size(), need.clear.size());
            // Each seed binds the call's values at the positions the contract gives its parameters.
            const auto positions = [&](const ReplayStatement& st) {
                QVariantList values;
                for (const QString& p : st.parameters)
                    for (const ContractProcedure& cp : contract.procedures)
                        if (QStringLiteral("%1..%2").arg(cp.database, cp.name) == need.procedure)
                            for (qsizetype i = 0; i < cp.parameters.size(); ++i)
                                if (cp.parameters[i].name == p)
                                    values << seeded.values.value(i);
                return values;
            };
            for (qsizetype i = 0; i < need.seed.size(); ++i) {
                QCOMPARE(seeded.before[i].first, need.seed[i].text);
                QCOMPARE(seeded.before[i].second, positions(need.seed[i]));
                QCOMPARE(seeded.before[i].second.size(), need.seed[i].text.count(QLatin1Char('?')));
            }
            QCOMPARE(steps[2].text, QStringLiteral("select x from BILLING..t where a = ?"));
            QVERIFY(steps[2].before.isEmpty() && steps[2].refusal.isEmpty());
            // A contract that no longer names a parameter a seed binds.
            Contract renamed = contract;
            for (ContractProcedure& cp : renamed.procedures)
                if (QStringLiteral("%1..%2").arg(cp.database, cp.name) == need.procedure)
                    for (ContractParameter& p : cp.parameters)
                        if (p.name == need.seed.first().parameters.first())
                            p.name += QStringLiteral("Renamed");
            const QList<ReplayStep> broken = replaySteps(programStatements(call), renamed);
            QCOMPARE(broken.size(), 2);
            QVERIFY(broken[0].problem.contains(need.seed.first().parameters.first()));
        }
    }

    // What the replay seeds is what the procedure needs, and what it clears is what it refuses without, in the words
    // the replay expects: the stand-in runs the procedure's body from sql/, with the replay's own values.
    void replayNeedsAsTheProcedureRunsThem()
    {
        const Contract contract = readContract(dbascripts::readDbaScript(QStringLiteral("contract.tsv")));
        DataFolder data;
        for (const ReplayNeed& need : replayNeeds()) {
            const QList<ReplayStep> steps = replaySteps(programStatements(dbascripts::loggedCall(contract, need.procedure)), contract);
            QCOMPARE(steps.size(), 2);
            for (const ReplayStep& step : steps) {
                QString error;
                try {
                    for (const auto& [text, values] : step.before)
                        data.db().execute(text, values);
                    data.db().callProcedure(need.procedure, step.values);
                } catch (const db::DbError& e) {
                    error = e.description();
                }
                if (step.refusal.isEmpty())
                    QVERIFY2(error.isEmpty(), qPrintable(step.name + QStringLiteral(": ") + error));
                else
                    QVERIFY2(error.contains(step.refusal), qPrintable(step.name + QStringLiteral(": ") + error));
            }
        }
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
