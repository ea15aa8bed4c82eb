// The T-SQL check of the statement log (tools/tsqlcheck/check.js): what it refuses, each with
// the statement and the program that sent it, and what it lets through.
#include "assessment/rules/AssessmentSave.h"
#include "platform/numbering/Numbering.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlLog.h"
#include "hospitaldb/Registry.h"
#include "support/Fixture.h"
#include "support/core/ServerScripts.h"
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace testing;

namespace {

// Root against which every path in this file is resolved: check.js, sql/hospital-objects.txt,
// sql/contract.tsv and the shipped scripts of sql/.
QString sourceDir()
{
    // Environment values are bytes, so they are decoded with the local 8-bit encoding, as a path
    // given on the command line would be.
    return QString::fromLocal8Bit(qgetenv("VELMOR_SOURCE_DIR"));
}

// The executable that runs check.js; every CheckRun comes from one start of it.
QString nodeProgram()
{
    const QByteArray node = qgetenv("VELMOR_NODE");
    // An unset or empty variable falls back to "node", which QProcess looks up on the PATH.
    return node.isEmpty() ? QStringLiteral("node") : QString::fromLocal8Bit(node);
}

// What one run of the check leaves for the tests: its exit status and everything it printed.
struct CheckRun {
    // Stays -1 when the process cannot be started, does not finish or crashes. The tests compare
    // it with 0 or 1, so such a run fails them instead of passing silently.
    int exitCode = -1;
    // Standard output and standard error in one text, because runCheck merges the channels;
    // reportsFor and the tests search it line by line.
    QString output;
};

// Runs the check on a log (lines of program, origin, kind, types, text) with the hospital's names,
// the scripts of `scripts` and, when given, a contract.
CheckRun runCheck(const QString& log, const QString& scripts, const QString& contract = {}, const QStringList& more = {})
{
    // waitForFinished(-1) below waits without a time limit, so a check that never ends holds the
    // test until the test runner stops it.
    QProcess node;
    // Merged so that a Node error, such as a missing module or a script exception, shows up in the
    // output the failing test prints.
    node.setProcessChannelMode(QProcess::MergedChannels);
    // The script path comes first, so Node runs check.js and passes it the rest. The names file is
    // always the committed hospital-objects.txt; only the log and the scripts folder change
    // between runs.
    QStringList args{QDir(sourceDir()).filePath(QStringLiteral("tools/tsqlcheck/check.js")),
                     QStringLiteral("--log"), log, QStringLiteral("--scripts"), scripts,
                     QStringLiteral("--names"), QDir(sourceDir()).filePath(QStringLiteral("sql/hospital-objects.txt"))};
    // Only the bad, good and report-only runs of initTestCase pass a contract. The grant,
    // variable, planted-fault and script runs go without one, so the contract's rules are not
    // applied to them.
    if (!contract.isEmpty())
        args << QStringLiteral("--contract") << contract;
    // `more` is appended after the fixed options, for example {"--text-dates", "report-only"} from
    // initTestCase.
    node.start(nodeProgram(), args + more);
    // With no time limit, false means the process failed to start or ended with an error. The
    // empty CheckRun then carries exitCode -1 and no output.
    if (!node.waitForFinished(-1))
        return {};
    // A crash reports -1 rather than whatever exit code QProcess holds. The output is read only
    // after the process has ended and is decoded as UTF-8.
    return {node.exitStatus() == QProcess::NormalExit ? node.exitCode() : -1, QString::fromUtf8(node.readAll())};
}

// Writes `text` as UTF-8 and replaces anything already in the file. It returns false only when the
// file cannot be opened, for example when its folder does not exist or the path is a folder. The
// result of the write itself is not checked.
bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    // Truncate matters when a file is written again: a shorter new text would otherwise leave the
    // tail of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    // The QFile closes when it goes out of scope, which flushes the bytes before any check run
    // reads them.
    return true;
}

// Builds one log record: program, origin, kind, types and statement, tab-separated and ended by a
// newline. The origin decides whether the check reads the line: rows here use "program", and
// "test" lines are meant to be skipped.
QString logLine(const QString& program, const QString& origin, const QString& kind, const QString& types, const QString& text)
{
    // Only the statement goes through db::sqllog::escaped. The other four fields are joined as
    // they are, so none of them may hold a tab or a newline, or the record's fields shift.
    return QStringList{program, origin, kind, types, db::sqllog::escaped(text)}.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// Each statement is sent by a "program" named after its row, so the row finds its own report.
// `types` are the bound values' types as the log records them.
struct Case {
    // The data tag. Passed through programOf (spaces become underscores), it is also the program
    // name logged for the statement, so a row's report is found under `sent by:` with that name.
    const char* row;
    // The log's kind field. The rows here use "sql", "exec", "counter" and "batch".
    const char* kind;
    // Logged as written. Rows that use ? markers give their bound types in `types`, one per marker
    // in order.
    const char* statement;
    // A fragment that the row's report must contain. goodCases set it to nullptr, and it is never
    // read for them.
    const char* problem;
    // Comma-separated bound types in marker order, for example "int,nvarchar" for two markers.
    // Left empty on rows that give none; the null entry used in goodCases stands for a NULL value.
    const char* types = "";
};

// What the contract adds for the cases below: a table that the test's own script creates, with a
// date-time column, and a column of the stand-in's slip set-up that the program itself never names.
const char* contractFixture =
    "column\tCLINICAL_AREA\ttbChargeSlipSetUp\tPrefix\tvarchar(5)\thospital\n"
    "table\tBILLING\ttbMadeByTheScript\t\t\tprogram\n"
    "column\tBILLING\ttbMadeByTheScript\tMade\tvarchar(10)\tprogram\n"
    "column\tBILLING\ttbMadeByTheScript\tMadeOn\tdatetime\tprogram\n"
    "column\tBILLING\ttbMadeByTheScript\tCode\tvarchar(10)\tprogram\n"
    "column\tBILLING\ttbMadeByTheScript\tAmount\tnumeric(18,4)\tprogram\n"
    "textkey\tBILLING\ttbMadeByTheScript\tCode\tvarchar(10)\n";

// Every row is written to bad.log and checked in one run, which must exit 1. Each row must then
// have a report under its own program name that contains its fragment. Rows that name
// tbMadeByTheScript or its columns rely on contractFixture, because the committed contract does
// not describe that table.
const Case badCases[] = {
    {"one dot", "sql", "select AssessmentNum from BILLING.tbAssessmentNum", "one dot (\"BILLING.tbAssessmentNum\")"},
    {"counter with one dot", "counter",
     "UPDATE CLINICAL_AREA.tbChargeSlipSetUp SET OPDSlip = isnull(OPDSlip, 0) + ? WHERE DepartmentCode = ?",
     "one dot (\"CLINICAL_AREA.tbChargeSlipSetUp\")"},
    {"ifnull", "sql", "select ifnull(AssessmentNum, 0) from BILLING..tbAssessmentNum", "\"ifnull(\" is not a T-SQL function"},
    {"substr", "sql", "select substr(Prefix, 1, 2) from CLINICAL_AREA..tbChargeSlipSetUp", "\"substr(\" is not"},
    {"instr", "sql", "select instr(Prefix, 'O') from CLINICAL_AREA..tbChargeSlipSetUp", "\"instr(\" is not"},
    {"length", "sql", "select length(Prefix) from CLINICAL_AREA..tbChargeSlipSetUp", "\"length(\" is not"},
    {"strftime", "sql", "select strftime('%Y', getdate()) from BILLING..tbAssessmentNum", "\"strftime(\" is not"},
    {"julianday", "sql", "select julianday(getdate()) from BILLING..tbAssessmentNum", "\"julianday(\" is not"},
    {"group_concat", "sql", "select group_concat(Prefix) from CLINICAL_AREA..tbChargeSlipSetUp", "\"group_concat(\" is not"},
    {"printf", "sql", "select printf('%d', AssessmentNum) from BILLING..tbAssessmentNum", "\"printf(\" is not"},
    {"datetime(", "sql", "select datetime('now') from BILLING..tbAssessmentNum", "\"datetime(\" is not"},
    {"date(", "sql", "select date('now') from BILLING..tbAssessmentNum", "\"date(\" is not"},
    {"function without its schema", "sql", "select fn_GetPatientName(AssessmentNum) from BILLING..tbAssessmentNum",
     "fn_GetPatientName( is called without its schema"},
    {"limit", "sql", "select AssessmentNum from BILLING..tbAssessmentNum limit 1", "LIMIT is not T-SQL"},
    {"string join with ||", "sql", "select Prefix || 'x' from CLINICAL_AREA..tbChargeSlipSetUp", "|| is not T-SQL"},
    {"insert or", "sql", "insert or replace into BILLING..tbAssessmentNum (AssessmentNum) values (?)", "INSERT OR is not T-SQL"},
    {"double-quoted string", "sql", "select AssessmentNum from BILLING..tbAssessmentNum where 'a' = \"a\"", "a double-quoted string"},
    {"date after datetime's range", "sql",
     "select AssessmentNum from BILLING..tbAssessmentNum where getdate() <= '9999-12-31 23:59:59.999'", "outside datetime's range"},
    {"date before datetime's range", "sql",
     "select AssessmentNum from BILLING..tbAssessmentNum where getdate() >= '1752-12-31'", "outside datetime's range"},
    {"grammar", "sql", "select AssessmentNum from where BILLING..tbAssessmentNum", "does not parse as T-SQL"},
    {"unknown table", "sql", "select x from BILLING..tbNotTheHospitals", "table BILLING..tbNotTheHospitals is neither"},
    {"unknown procedure", "exec", "EXEC CLINICAL_AREA..spNotTheHospitals ?, ?", "procedure CLINICAL_AREA..spNotTheHospitals is neither", "int,int"},
    {"unknown function", "sql", "select dbo.fn_NotTheHospitals(AssessmentNum) from BILLING..tbAssessmentNum",
     "function dbo.fn_NotTheHospitals is neither"},
    // What SQL Server 2016 SP1 does not run.
    {"random()", "sql", "select random() as R from BILLING..tbAssessmentNum", "random() is not a function of SQL Server 2016"},
    {"last_insert_rowid()", "sql", "select last_insert_rowid() as Id from BILLING..tbAssessmentNum", "last_insert_rowid() is not a function"},
    {"typeof()", "sql", "select typeof(AssessmentNum) as T from BILLING..tbAssessmentNum", "typeof() is not a function"},
    {"trim()", "sql", "select trim(Prefix) as P from CLINICAL_AREA..tbChargeSlipSetUp", "trim() is not a function"},
    {"concat_ws()", "sql", "select concat_ws(',', Prefix, Prefix) as P from CLINICAL_AREA..tbChargeSlipSetUp", "concat_ws() is not a function"},
    {"string_agg()", "sql", "select string_agg(Prefix, ',') as P from CLINICAL_AREA..tbChargeSlipSetUp", "string_agg() is not a function"},
    {"true as a value", "sql", "update BILLING..tbMadeByTheScript set Made = true", "true is no T-SQL value"},
    {"false as a value", "sql", "select Made from BILLING..tbMadeByTheScript where Made = false", "false is no T-SQL value"},
    {"boolean as a type", "sql", "select cast(Made as boolean) as M from BILLING..tbMadeByTheScript", "boolean is no T-SQL type"},
    {"table without its database", "sql", "select AssessmentNum from tbAssessmentNum", "table tbAssessmentNum is named without its database"},
    // Against the contract.
    {"table outside the contract", "sql", "select Prefix from BILLING..tbNurseDietList", "BILLING..tbNurseDietList is not in the contract"},
    {"column outside the contract", "sql", "select NotAColumn from BILLING..tbMadeByTheScript", "column NotAColumn is not a column of BILLING..tbMadeByTheScript"},
    {"qualified column outside the contract", "sql",
     "select m.Made, a.NotAColumn from BILLING..tbMadeByTheScript m join BILLING..tbAssessmentNum a on a.AssessmentNum = m.Made",
     "column NotAColumn is not a column of BILLING..tbAssessmentNum"},
    {"inserted column outside the contract", "sql", "insert into BILLING..tbMadeByTheScript (Made, NotAColumn) values (?, ?)",
     "column NotAColumn is not a column of BILLING..tbMadeByTheScript", "nvarchar,nvarchar"},
    {"too many arguments", "exec", "EXEC CLINICAL_AREA..spGenerateChargeSlipFormat ?, ?, ?, ?, ?",
     "takes 2 arguments and is passed 5", "nvarchar,nvarchar,nvarchar,nvarchar,nvarchar"},
    {"too few arguments", "exec", "EXEC CLINICAL_AREA..spGenerateChargeSlipFormat ?", "takes 2 arguments and is passed 1", "nvarchar"},
    {"a required argument after an optional one left out", "exec",
     "EXEC CLINICAL_AREA..List_All_VelmorCharges_TotalAmountPerChargeSlip ?, ?, ?", "takes 4 arguments and is passed 3", "nvarchar,nvarchar,nvarchar"},
    {"text for a date-time argument", "exec", "EXEC CLINICAL_AREA..LoadUserLogs ?, ?, ?, ?",
     "argument 1 of CLINICAL_AREA..LoadUserLogs (@StartDate) is datetime and the value is bound as nvarchar", "nvarchar,datetime,nvarchar,nvarchar"},
    {"date-time for a text argument", "exec", "EXEC CLINICAL_AREA..spGenerateChargeSlipFormat ?, ?",
     "(@DepartmentCode) is varchar and the value is bound as datetime", "datetime,nvarchar"},
    {"number compared with a text column", "sql", "select MadeOn from BILLING..tbMadeByTheScript where Made = ?",
     "column Made of BILLING..tbMadeByTheScript is varchar(10) and the value is bound as int", "int"},
    {"text for a date-time column", "sql", "insert into BILLING..tbMadeByTheScript (Made, MadeOn) values (?, ?)",
     "column MadeOn of BILLING..tbMadeByTheScript is datetime and the value is bound as nvarchar", "nvarchar,nvarchar"},
    {"text compared with a date-time column", "sql", "select Made from BILLING..tbMadeByTheScript where MadeOn >= ?",
     "column MadeOn of BILLING..tbMadeByTheScript is datetime and the value is bound as nvarchar", "nvarchar"},
    // What a server runs differently from the stand-in, or not at all.
    {"temporary table", "sql", "select Made into #made from BILLING..tbMadeByTheScript", "a temporary table (#made)"},
    {"global temporary table", "sql", "insert into ##made (Made) values (?)", "a temporary table (##made)", "nvarchar"},
    {"day-first date", "sql", "select Made from BILLING..tbMadeByTheScript where MadeOn >= '31/12/2026'",
     "the date '31/12/2026' is written day first"},
    {"day-first date and time", "sql", "select Made from BILLING..tbMadeByTheScript where MadeOn < '13-01-2026 08:00'",
     "the date '13-01-2026 08:00' is written day first"},
    {"column without its table in a join", "sql",
     "select m.Made from BILLING..tbMadeByTheScript m join BILLING..tbAssessmentNum a on a.AssessmentNum = m.Made where MadeOn >= ?",
     "column MadeOn is named without its table in a query over several tables", "datetime"},
    {"column without its table over two tables", "sql",
     "select Made from BILLING..tbMadeByTheScript m, BILLING..tbAssessmentNum a where a.AssessmentNum = m.Made",
     "column Made is named without its table in a query over several tables"},
    {"text for a number argument", "exec", "EXEC REPORTS..spGlobal_DumpChargeSlip ?, ?, ?, ?, ?, ?",
     "argument 3 of REPORTS..spGlobal_DumpChargeSlip (@Quantity) is numeric(18,4) and the value is bound as nvarchar",
     "nvarchar,nvarchar,nvarchar,nvarchar,float,nvarchar"},
    {"text for a number column", "sql", "update BILLING..tbMadeByTheScript set Amount = ? where Made = ?",
     "column Amount of BILLING..tbMadeByTheScript is numeric(18,4) and the value is bound as nvarchar", "nvarchar,nvarchar"},
    {"procedure without its database", "exec", "EXEC spHemo_ShowRecievable ?",
     "procedure spHemo_ShowRecievable is called without its database", "nvarchar"},
    {"text key compared with nvarchar", "sql", "select Made from BILLING..tbMadeByTheScript where Code = ?",
     "column Code of BILLING..tbMadeByTheScript is a varchar(10) key compared with text bound as nvarchar", "nvarchar"},
    {"text key compared with nvarchar by alias", "sql", "select m.Made from BILLING..tbMadeByTheScript m where ? = m.Code",
     "column Code of BILLING..tbMadeByTheScript is a varchar(10) key compared with text bound as nvarchar", "nvarchar"},
    {"text key cast to nvarchar", "sql", "select Made from BILLING..tbMadeByTheScript where Code = cast(? as nvarchar(10))",
     "compared with cast(? as nvarchar(10))", "nvarchar"},
    {"text key cast shorter than the key", "sql", "select Made from BILLING..tbMadeByTheScript where Code like cast(? as varchar(5))",
     "compared with cast(? as varchar(5))", "nvarchar"},    // The server turns a number into text itself, a float to at most 6 digits.
    {"float for a text argument", "exec", "EXEC REPORTS..spGlobal_DumpChargeSlip ?, ?, ?, ?, ?, ?",
     "argument 4 of REPORTS..spGlobal_DumpChargeSlip (@Remarks) is varchar and the value is bound as float",
     "nvarchar,nvarchar,float,float,float,nvarchar"},
    {"number for a text argument", "exec", "EXEC CLINICAL_AREA..spGenerateChargeSlipFormat ?, ?",
     "argument 1 of CLINICAL_AREA..spGenerateChargeSlipFormat (@DepartmentCode) is varchar and the value is bound as int", "int,nvarchar"},
    // A key the server must compute or convert for every row cannot be sought.
    {"text key inside a function", "sql", "select Made from BILLING..tbMadeByTheScript where ltrim(Code) = cast(? as varchar(10))",
     "column Code of BILLING..tbMadeByTheScript is a key compared inside ltrim()", "nvarchar"},
    {"text key inside two functions", "sql",
     "select m.Made from BILLING..tbMadeByTheScript m where upper(ltrim(m.Code)) like cast(? as varchar(10))",
     "is a key compared inside ltrim()", "nvarchar"},
    {"text key inside a function on the right", "sql",
     "select Made from BILLING..tbMadeByTheScript where cast(? as varchar(10)) = isnull(Code, '')",
     "is a key compared inside isnull()", "nvarchar"},
    {"text key compared with an N literal", "sql", "select Made from BILLING..tbMadeByTheScript where Code = N'ABC'",
     "column Code of BILLING..tbMadeByTheScript is a varchar(10) key compared with an N'...' literal"},
    {"N literal compared with a text key", "sql", "select m.Made from BILLING..tbMadeByTheScript m where N'ABC' <> m.Code",
     "key compared with an N'...' literal"},
};

// Written to good.log after the two counter lines taken from this test's own log, together with
// one test-origin line. The run must exit 0, and its output must not name any of these programs.
// As a worked case: '9999-12-31 23:59:59.997' is datetime's last value and passes here, while the
// .999 form in badCases is refused.
const Case goodCases[] = {
    {"the server's forms", "sql",
     "select top 1 a.AssessmentNum, isnull(s.Prefix, '') as Prefix, convert(varchar(10), getdate(), 101) as Today"
     " from BILLING..tbAssessmentNum a, CLINICAL_AREA.dbo.tbChargeSlipSetUp s where s.DepartmentCode = ? and ? <= '9999-12-31 23:59:59.997'",
     nullptr},
    {"marker inside a literal stays text", "sql", "select AssessmentNum from BILLING..tbAssessmentNum where 'is it?' <> ?", nullptr},
    {"procedure call", "exec", "EXEC CLINICAL_AREA..spGenerateChargeSlipFormat ?, ?", nullptr, "nvarchar,nvarchar"},
    {"transaction statement", "batch", "SAVE TRANSACTION velmor_sp1", nullptr},
    {"rollback to a saved point", "batch", "IF XACT_STATE() = 1 ROLLBACK TRANSACTION velmor_sp1", nullptr},
    {"table a script creates", "sql", "select Made from BILLING..tbMadeByTheScript", nullptr},
    {"dates bound as date-times", "sql", "insert into BILLING..tbMadeByTheScript (Made, MadeOn) values (?, ?)", nullptr, "nvarchar,datetime"},
    {"null for any column", "sql", "update BILLING..tbMadeByTheScript set MadeOn = ? where Made = ?", nullptr, "null,nvarchar"},
    {"prefix search", "sql", "select Made from BILLING..tbMadeByTheScript where Made like ? escape '\\'", nullptr, "nvarchar"},
    {"date part of dateadd", "sql", "select Made from BILLING..tbMadeByTheScript where MadeOn < dateadd(day, 1, ?)", nullptr, "datetime"},
    {"optional argument left out", "exec", "EXEC CLINICAL_AREA..List_All_VelmorCharges ?, ?", nullptr, "nvarchar,nvarchar"},
    {"month-first date", "sql", "select Made from BILLING..tbMadeByTheScript where MadeOn < '12/31/9999'", nullptr},
    {"table variable", "sql", "DECLARE @made TABLE (Made varchar(10)); SELECT Made FROM @made", nullptr},
    {"qualified columns in a join", "sql",
     "select m.Made from BILLING..tbMadeByTheScript m join BILLING..tbAssessmentNum a on a.AssessmentNum = m.Made"
     " where m.MadeOn >= ? and m.Made in (select Prefix from CLINICAL_AREA..tbChargeSlipSetUp where DepartmentCode = cast(? as varchar(8000)))",
     nullptr, "datetime,nvarchar"},
    {"numbers for number arguments", "exec", "EXEC REPORTS..spGlobal_DumpChargeSlip ?, ?, ?, ?, ?, ?", nullptr,
     "nvarchar,nvarchar,float,nvarchar,float,nvarchar"},
    {"number for a number column", "sql", "update BILLING..tbMadeByTheScript set Amount = ? where Made = ?", nullptr, "float,nvarchar"},
    {"text key cast to varchar", "sql", "select Made from BILLING..tbMadeByTheScript where Code = cast(? as varchar(8000))", nullptr, "nvarchar"},
    {"text key inside a function it is only shown by", "sql",
     "select ltrim(Code) as Code, upper(Made) as Made from BILLING..tbMadeByTheScript where Code = cast(? as varchar(10)) and ltrim(Made) = ?",
     nullptr, "nvarchar,nvarchar"},
    {"text key compared with a plain literal", "sql", "select Made from BILLING..tbMadeByTheScript where Code = 'ABC' and Made = N'x'", nullptr},
    {"text key counted", "sql", "select count(Code) as N from BILLING..tbMadeByTheScript having count(Code) > 1", nullptr},
    {"text key cast to its own type", "sql",
     "select m.Made from BILLING..tbMadeByTheScript m where cast(? as varchar(10)) = m.Code or m.Code like cast(? as varchar(10)) escape '\\'",
     nullptr, "nvarchar,nvarchar"},
};

// "DATABASE..object" (upper-case database, lower-case object) of a name written with one or two
// dots or with dbo.
QString qualifiedKey(const QString& database, const QString& object)
{
    // Builds keys that compare equal regardless of case. For example, ("billing",
    // "TbAssessmentNum") gives "BILLING..tbassessmentnum", so names written with ".." or ".dbo."
    // meet once they are split.
    return database.toUpper() + QStringLiteral("..") + object.toLower();
}

// The procedures the scripts of sql/ create, by "DATABASE..name", with their parameters in order. The test
// server's mapping points (test-server/mapping.sql) are scripts too.
QHash<QString, QStringList> scriptProcedures()
{
    // Filled only from createdProcedures. scriptsCreateTheStandInsProcedures looks its keys up
    // with qualifiedKey results and compares its lists with lowercased parameter names.
    QHash<QString, QStringList> out;
    const QDir dir(QDir(sourceDir()).filePath(QStringLiteral("sql")));
    // Subdirectories are walked too, so scripts such as test-server/mapping.sql are included.
    for (QDirIterator it(dir.path(), {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        // A file that cannot be opened is skipped without notice. QHash::insert of a whole hash
        // replaces keys already present, so for a procedure created in two files, the file read
        // later, in QDirIterator's order, decides its parameters.
        if (file.open(QIODevice::ReadOnly))
            out.insert(createdProcedures(QString::fromUtf8(file.readAll())));
    }
    return out;
}

// The hospital's own objects, as the check reads them.
QSet<QString> hospitalObjects()
{
    // Holds two kinds of keys: "DATABASE..object" for a line written with ".." or ".dbo.", and the
    // whole line lowercased otherwise. Callers look up both forms.
    QSet<QString> out;
    QFile file(QDir(sourceDir()).filePath(QStringLiteral("sql/hospital-objects.txt")));
    // A missing file gives an empty set. No object then counts as the hospital's, which weakens
    // the checks that use it rather than failing them.
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        // Drops everything from the first '#' and trims the rest. For example, "BILLING.dbo.tbFoo
        // # note" becomes "BILLING.dbo.tbFoo", and a comment-only line becomes empty.
        const QString line = QString::fromUtf8(raw).section(QLatin1Char('#'), 0, 0).trimmed();
        // Splits on ".." or ".dbo." only, and the match is case-sensitive. "BILLING.dbo.tbFoo"
        // gives ["BILLING", "tbFoo"], while a name with a single dot stays one part.
        const QStringList parts = line.split(QRegularExpression(QStringLiteral("\\.(?:dbo)?\\.")));
        // Exactly two parts give a qualified key: "BILLING.dbo.tbFoo" gives "BILLING..tbfoo". Any
        // other non-empty line is kept whole in lower case, so "spFoo" gives "spfoo". Blank lines
        // add nothing.
        if (parts.size() == 2)
            out << qualifiedKey(parts[0], parts[1]);
        else if (!line.isEmpty())
            out << line.toLower();
    }
    // Also used by scriptsForAHospitalsServer, which refuses a CREATE TABLE whose qualified key is
    // in this set.
    return out;
}

// Statements against the rights of the program's role (rights.sql beside the scripts): a write the
// role is not granted, and a password master read beyond its granted columns. No problem: granted.
struct GrantCase {
    // The data tag. Prefixed with "tst_grants_" after programOf, it is the program name the row's
    // statement is logged under.
    const char* row;
    // Logged by grantRuns with the types "int,nvarchar", whatever number of markers the statement
    // has.
    const char* statement;
    // nullptr means the statement is granted, and it goes into granted.log, which must pass as a
    // whole. Otherwise the text is a fragment that the row's own report in refused.log must
    // contain.
    const char* problem = nullptr;
};

// Checked against the rights.sql that grantRuns writes. It grants SELECT, INSERT and UPDATE on
// BILLING's tbAssessmentNum, revokes DELETE there, and grants SELECT on three columns of
// PASSWORD's tbPasswordMain. CLINICAL_AREA gets no grant at all, so its counter UPDATE is refused.
const GrantCase grantCases[] = {
    {"granted insert", "insert into BILLING..tbAssessmentNum (AssessmentNum) values (?)"},
    {"granted update", "update BILLING..tbAssessmentNum set AssessmentNum = ?"},
    {"delete not granted", "delete from BILLING..tbAssessmentNum where AssessmentNum = ?",
     "rights.sql grants VelmorProgram no DELETE on BILLING..tbAssessmentNum"},
    {"delete without from", "DELETE BILLING.dbo.tbAssessmentNum WHERE AssessmentNum = ?",
     "rights.sql grants VelmorProgram no DELETE on BILLING..tbAssessmentNum"},
    {"counter not granted",
     "DECLARE @counter TABLE (Value bigint); UPDATE CLINICAL_AREA..tbChargeSlipSetUp SET OPDSlip = isnull(OPDSlip, 0) + ?"
     " OUTPUT inserted.OPDSlip INTO @counter WHERE DepartmentCode = ?; SELECT Value FROM @counter",
     "rights.sql grants VelmorProgram no UPDATE on CLINICAL_AREA..tbChargeSlipSetUp"},
    {"granted counter",
     "DECLARE @counter TABLE (Value bigint); UPDATE BILLING..tbAssessmentNum SET AssessmentNum = isnull(AssessmentNum, 0) + ?"
     " OUTPUT inserted.AssessmentNum INTO @counter WHERE 1 = 1; SELECT Value FROM @counter"},
    {"granted columns", "select LastName, FirstName from PASSWORD..tbPasswordMain where EmployeeID = ?"},
    {"the whole password master", "Select * from PASSWORD..tbPasswordMain where EmployeeID = ?",
     "PASSWORD..tbPasswordMain is granted by column (employeeid, lastname, firstname): the program reads it with *"},
    {"a column not granted", "select Position from PASSWORD..tbPasswordMain where EmployeeID = ?",
     "column Position of PASSWORD..tbPasswordMain is not among the columns rights.sql grants"},
};

// Scripts whose batches SQL Server refuses to compile (problem given: for their variables, a
// definition that does not begin its batch, their labels, an ORDER BY where the rows have no
// order), and the forms it takes (no problem): each is a script of its own, checked together in one run.
struct VariableCase {
    // The data tag. Through programOf plus ".sql" it becomes the script's file name, which
    // prefixes that script's reports.
    const char* row;
    // The whole script text with \n line ends. The line numbers in `problem` count from its first
    // line, so each script is its own file and its own numbering.
    const char* script;
    // The start of the single report this script must get. nullptr means the script must get no
    // report at all.
    const char* problem;
};
// All rows are written as separate files into one folder and read in one run. The run's "Read N
// scripts of" line must count exactly these rows, so adding a row raises the expected number by
// itself.
const VariableCase variableCases[] = {
    {"declared twice in one batch", "DECLARE @next int = 0\nSELECT @next\nDECLARE @other int, @Next nvarchar(300) = N''\nGO\n",
     "line 3: @Next is declared again in the batch from line 1 (declared on line 1): the server refuses the batch (error 134"},
    {"a parameter declared again in the body",
     "CREATE OR ALTER PROCEDURE dbo.spMadeHere @Code varchar(10), @Count int = 0 AS\nBEGIN\n    DECLARE @code int = @Count\nEND\nGO\n",
     "line 3: @code is declared again in the batch from line 1 (a parameter on line 1)"},
    {"a function's parameter declared again",
     "CREATE OR ALTER FUNCTION dbo.fnMadeHere (@Value int) RETURNS int AS\nBEGIN\n    DECLARE @value int = 1\n    RETURN @value\nEND\nGO\n",
     "line 3: @value is declared again"},
    {"used in a batch that does not declare it", "DECLARE @blocking int = 0\nGO\nIF @blocking > 0\n    PRINT 'stop'\nGO\n",
     "line 3: @blocking is used and its batch (from line 3) does not declare it before (the server refuses the batch: error 137"},
    {"used before its declaration", "SET @count = 1\nDECLARE @count int\nGO\n", "line 1: @count is used and its batch (from line 1)"},
    {"one name in two batches", "DECLARE @next int = 1\nSELECT @next\nGO\nDECLARE @next nvarchar(300) = N''\nSELECT @next\nGO\n", nullptr},
    {"a called procedure's parameters by name",
     "DECLARE @mark int\nEXEC sp_executesql N'SELECT @found = 7', N'@found int OUTPUT', @found = @mark OUTPUT\n"
     "EXEC sys.sp_addextendedproperty @name = N'VelmorMark', @value = @mark\nGO\n", nullptr},
    {"table variables, cursors and the server's functions",
     "DECLARE @rows TABLE (Name sysname)\nDECLARE @name sysname\nDECLARE names CURSOR LOCAL FAST_FORWARD FOR SELECT Name FROM @rows\n"
     "OPEN names\nFETCH NEXT FROM names INTO @name\nSELECT @@FETCH_STATUS, @@ROWCOUNT\nGO\n", nullptr},
    {"a GO in a comment is no batch's end", "DECLARE @kept int\n/*\nGO\n*/\nSELECT @kept -- GO\nGO\n", nullptr},
    // A lost GO: a procedure, a function or a view begins its batch, and a view or a function ends it.
    {"a statement before a procedure",
     "USE BILLING\nGO\nIF OBJECT_ID('dbo.spMadeHere') IS NULL\n    PRINT 'new'\nCREATE OR ALTER PROCEDURE dbo.spMadeHere AS\n"
     "    SELECT 1 AS One\nGO\n",
     "line 5: CREATE OR ALTER PROCEDURE is not the first statement of the batch from line 3 (a statement on line 3 is before it;"
     " a GO is missing): the server refuses the batch (error 111"},
    {"a statement before a function",
     "SELECT 1 AS One\nCREATE FUNCTION dbo.fnMadeHere (@Value int) RETURNS int AS\nBEGIN\n    RETURN @Value\nEND\nGO\n",
     "line 2: CREATE FUNCTION is not the first statement of the batch from line 1"},
    {"a statement before a view", "USE BILLING\nCREATE OR ALTER VIEW dbo.vwMadeHere AS SELECT 1 AS One\nGO\n",
     "line 2: CREATE OR ALTER VIEW is not the first statement of the batch from line 1"},
    {"a grant after a view", "CREATE OR ALTER VIEW dbo.vwMadeHere AS SELECT 1 AS One\nGRANT SELECT ON dbo.vwMadeHere TO VelmorProgram\nGO\n",
     "line 2: a statement follows CREATE OR ALTER VIEW (line 1) in the batch from line 1; a GO is missing"},
    {"comments and blank lines before a procedure",
     "-- The program's own procedure\n\n/* made\n   here */\nCREATE OR ALTER PROCEDURE dbo.spMadeHere AS\n    SELECT 1 AS One\n"
     "    GRANT EXECUTE ON dbo.spMadeHere TO VelmorProgram\nGO\nCREATE OR ALTER VIEW dbo.vwMadeHere AS SELECT 1 AS One -- the view\n\nGO\n",
     nullptr},
    // Labels: one of a name in a batch, and every GOTO's label in its own batch.
    {"a label declared twice",
     "DECLARE @n int = 0\nagain:\nSET @n += 1\nIF @n < 3 GOTO again\nAgain:\nGO\n",
     "line 5: the label Again is declared again in the batch from line 1 (declared on line 2): the server refuses the batch (error 132"},
    {"a GOTO to a label of another batch", "IF 1 = 1\n    GOTO done\nGO\ndone:\nPRINT 'done'\nGO\n",
     "line 2: GOTO done names a label its batch (from line 1) does not declare: the server refuses the batch (error 133"},
    {"labels of one name in two batches",
     "GOTO done\nPRINT 'skipped'\ndone:\nGO\nCREATE OR ALTER PROCEDURE dbo.spMadeHere AS\n    GOTO done\n    done:\n    RETURN\nGO\n", nullptr},
    // ORDER BY where the rows have no order of their own.
    {"a view ordered", "CREATE OR ALTER VIEW dbo.vwMadeHere AS\n    SELECT Made FROM BILLING..tbMadeByTheScript ORDER BY Made\nGO\n",
     "line 2: ORDER BY in a view without TOP, OFFSET or FOR XML (batch from line 1): the server refuses the batch (error 1033"},
    {"an inline function ordered",
     "CREATE OR ALTER FUNCTION dbo.fnMadeHere () RETURNS TABLE AS RETURN (\n    SELECT Made FROM BILLING..tbMadeByTheScript ORDER BY Made)\nGO\n",
     "line 2: ORDER BY in an inline function"},
    {"a derived table ordered",
     "SELECT m.Made\nFROM (SELECT Made FROM BILLING..tbMadeByTheScript ORDER BY Made) m\nGO\n", "line 2: ORDER BY in a derived table"},
    {"a subquery ordered",
     "SELECT 1 AS One WHERE 'x' IN (SELECT Made FROM BILLING..tbMadeByTheScript\n    ORDER BY Made)\nGO\n", "line 2: ORDER BY in a subquery"},
    {"a common table expression ordered",
     "WITH made AS (SELECT Made FROM BILLING..tbMadeByTheScript ORDER BY Made)\nSELECT Made FROM made ORDER BY Made\nGO\n",
     "line 1: ORDER BY in a common table expression"},
    {"orders the server takes",
     "DECLARE @made TABLE (Made varchar(10))\nINSERT INTO @made (Made) SELECT Made FROM BILLING..tbMadeByTheScript ORDER BY Made\n"
     "SELECT m.Made, row_number() OVER (ORDER BY m.Made) AS N,\n"
     "    (SELECT TOP 1 Made FROM @made ORDER BY Made DESC) AS Last,\n"
     "    (SELECT Made + ',' FROM @made ORDER BY Made FOR XML PATH('')) AS Listed\n"
     "FROM (SELECT Made FROM @made ORDER BY Made OFFSET 0 ROWS) m ORDER BY m.Made\n"
     "DECLARE made CURSOR LOCAL FAST_FORWARD FOR SELECT Made FROM @made ORDER BY Made\nGO\n"
     "CREATE OR ALTER VIEW dbo.vwMadeHere AS\n    SELECT TOP (100) Made FROM BILLING..tbMadeByTheScript ORDER BY Made\nGO\n",
     nullptr},
};

// Faults planted in a copy of the scripts of sql/, one a script, each as a hand edit would leave it: the text
// `from` (its first occurrence) replaced with `to`. The check names each by its script and line.
struct PlantedFault {
    // The data tag only; it is not used as a program or file name.
    const char* row;
    // A path relative to sql/, the same in the shipped folder and in the copy, for example
    // "test-server/mapping.sql".
    const char* script;
    // Must occur in the shipped script, or the test fails naming the row. Only its first
    // occurrence is replaced.
    const char* from;
    // The text that takes `from`'s place, differing from it by exactly the planted fault.
    const char* to;
    // A fragment that exactly one report line for this script must contain.
    const char* problem;
};
// Each row must name a different script. Every edit starts from the shipped file and overwrites
// the copy, so a second row on the same script would erase the first row's fault.
const PlantedFault plantedFaults[] = {
    {"a GO lost between two procedures", "billing.sql", "END\nGO\n\n-- The account's totals", "END\n\n-- The account's totals",
     "CREATE OR ALTER PROCEDURE is not the first statement of the batch from line "},
    {"a label declared twice", "radiology.sql", "without this line).\nBEGIN\n", "without this line).\nBEGIN\nretry:\nretry:\n",
     "the label retry is declared again in the batch from line "},
    {"a GOTO to no label", "reports.sql", "without this line).\nBEGIN\n", "without this line).\nBEGIN\n    GOTO finished\n",
     "GOTO finished names a label its batch (from line "},
    {"a view ordered", "test-server/mapping.sql", "    FROM BILLING..tbBillPayments B\nGO\n",
     "    FROM BILLING..tbBillPayments B\n    ORDER BY B.PaymentID\nGO\n", "ORDER BY in a view without TOP, OFFSET or FOR XML (batch from line "},
};

} // namespace

// Each log is checked once: in initTestCase, or lazily on the first data row that needs it. The
// result is kept in a member, and the data-driven slots then search that stored output row by row.
class tst_tsqlcheck : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The run over bad.log with the contract; refusesEachKind expects it to exit 1.
    CheckRun m_bad;
    // The run over good.log with the contract; passesTheServersForms expects it to exit 0.
    CheckRun m_good;
    // The run over only the text-for-date-time rows of badCases, with --text-dates report-only.
    CheckRun m_textDatesReported;
    // Holds sql/rights.sql, granted.log and refused.log for grantRuns.
    QTemporaryDir m_grantsDir;
    // Empty until grantRuns is first called; it is then set together with m_refused.
    std::optional<CheckRun> m_granted;
    // Only read once m_granted is set, which sets both members at once.
    std::optional<CheckRun> m_refused;
    // Declared before m_variablesDir, whose initializer calls its filePath. Members are built in
    // declaration order, so swapping the two would read an unbuilt folder.
    QTemporaryDir m_variablesParent;
    // A folder under the parent whose name follows the "scripts-XXXXXX" pattern. Its own name, not
    // its full path, starts each script report that checksEachBatchsVariables looks for.
    QTemporaryDir m_variablesDir{m_variablesParent.filePath(QStringLiteral("scripts-XXXXXX"))};
    // Set on the first row of checksEachBatchsVariables and reused by the rest.
    std::optional<CheckRun> m_variables;
    // Holds the copied sql/ folder with the planted faults, and an empty log.
    QTemporaryDir m_plantedDir;
    // Set on the first row of refusesFaultsPlantedInACopyOfTheScripts.
    std::optional<CheckRun> m_planted;

    // The check of the granted statements of grantCases (or of the others), run once for their rows.
    const CheckRun& grantRuns(bool granted)
    {
        // Only the first call writes the files and runs both logs; every later row reuses the
        // stored runs.
        if (!m_granted) {
            const QString scripts = m_grantsDir.filePath(QStringLiteral("sql"));
            // The check reads rights.sql from beside the scripts, so the folder is created even
            // though it holds nothing else.
            QDir().mkpath(scripts);
            // Two batches: BILLING's grants with DELETE revoked, then PASSWORD's column grant. The
            // names in grantCases' problems, such as the (employeeid, lastname, firstname) list,
            // come from this text.
            writeFile(QDir(scripts).filePath(QStringLiteral("rights.sql")),
                      QStringLiteral("USE BILLING\nGO\nGRANT SELECT ON dbo.tbAssessmentNum TO VelmorProgram, VelmorReporting\n"
                                     "GRANT INSERT, UPDATE ON dbo.tbAssessmentNum TO VelmorProgram\n"
                                     "REVOKE DELETE ON dbo.tbAssessmentNum FROM VelmorProgram\nGO\nUSE PASSWORD\nGO\n"
                                     "GRANT SELECT ON dbo.tbPasswordMain (EmployeeID, LastName, FirstName) TO VelmorProgram, VelmorReporting\nGO\n"));
            QString grantedLog, refusedLog;
            for (const GrantCase& c : grantCases) {
                const QString statement = QString::fromUtf8(c.statement);
                // A statement beginning with an upper-case "DECLARE" is logged as a counter. Both
                // counter rows start that way; every other row is logged as "sql".
                const QString kind = statement.startsWith(QLatin1String("DECLARE")) ? QStringLiteral("counter") : QStringLiteral("sql");
                (c.problem ? refusedLog : grantedLog) += logLine(QStringLiteral("tst_grants_") + programOf(c.row), QStringLiteral("program"),
                                                                 kind, QStringLiteral("int,nvarchar"), statement);
            }
            writeFile(m_grantsDir.filePath(QStringLiteral("granted.log")), grantedLog);
            writeFile(m_grantsDir.filePath(QStringLiteral("refused.log")), refusedLog);
            // No contract is passed, so reports come from the grant rules and the other rules
            // without the contract's table and column lists.
            m_granted = runCheck(m_grantsDir.filePath(QStringLiteral("granted.log")), scripts);
            m_refused = runCheck(m_grantsDir.filePath(QStringLiteral("refused.log")), scripts);
        }
        // `granted` picks the run for rows without a problem; both runs already exist at this
        // point.
        return granted ? *m_granted : *m_refused;
    }

    // The folder of billing.sql, which creates tbMadeByTheScript; the good row "table a script
    // creates" depends on it.
    QString scriptsDir() const { return m_dir.filePath(QStringLiteral("sql")); }
    // The committed contract with contractFixture appended, written by initTestCase.
    QString contractPath() const { return m_dir.filePath(QStringLiteral("contract.tsv")); }

    // The reports of the run that a row's program sent.
    static QStringList reportsFor(const CheckRun& run, const QString& program)
    {
        // A program may get several reports; all of them are collected.
        QStringList out;
        const QStringList lines = run.output.split(QLatin1Char('\n'));
        for (int i = 2; i < lines.size(); ++i)
            if (lines[i].trimmed() == QLatin1String("sent by: ") + program)
                out << lines[i - 2];
        return out;
    }
    // For example, "one dot" becomes "one_dot". Latin-1 is enough because every row name here is
    // ASCII. Characters such as '(' stay as they are, so "date(" is logged as the program "date(".
    static QString programOf(const char* row) { return QString::fromLatin1(row).replace(QLatin1Char(' '), QLatin1Char('_')); }

private slots:
    // Runs before every other slot. The order inside matters: the log variable is set before any
    // database work, the scripts and contract exist before the runs that use them, and own.log is
    // complete before the good log is built from it.
    void initTestCase()
    {
        // This program's own statement log, for the counters below.
        qputenv("VELMOR_SQL_LOG", m_dir.filePath(QStringLiteral("own.log")).toLocal8Bit());
        // This folder gets only billing.sql, so the scripts the check reads here create just
        // tbMadeByTheScript.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("sql")));
        // Only the table and its Made column are created. The contract, through contractFixture,
        // describes the other columns that the rows use.
        QVERIFY(writeFile(QDir(scriptsDir()).filePath(QStringLiteral("billing.sql")),
                          QStringLiteral("USE BILLING\nGO\nIF OBJECT_ID('dbo.tbMadeByTheScript') IS NULL\n"
                                         "    CREATE TABLE dbo.tbMadeByTheScript (Made varchar(10) NULL)\nGO\n")));

        // The contract: the committed one, and the test script's table.
        QFile committed(QDir(sourceDir()).filePath(QStringLiteral("sql/contract.tsv")));
        // The committed contract must be readable; without it every contract row would report the
        // wrong thing.
        QVERIFY(committed.open(QIODevice::ReadOnly));
        // The fixture lines are appended after the committed text, one record per line.
        QVERIFY(writeFile(contractPath(), QString::fromUtf8(committed.readAll()) + QLatin1String(contractFixture)));

        QString bad;
        // One log line per bad row, in table order.
        for (const Case& c : badCases)
            bad += logLine(programOf(c.row), QStringLiteral("program"), QLatin1String(c.kind), QLatin1String(c.types), QString::fromUtf8(c.statement));
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("bad.log")), bad));
        // One run for all rows. Each row's report is then picked out by its program name.
        m_bad = runCheck(m_dir.filePath(QStringLiteral("bad.log")), scriptsDir(), contractPath());
        // Text for a date-time, with the rule reported only.
        QString dates;
        // Keeps rows whose name starts with "text " and whose problem mentions datetime. These are
        // exactly the three text-for-date-time rows; the text-key and text-for-number rows do not
        // match.
        for (const Case& c : badCases)
            if (QByteArray(c.row).startsWith("text ") && QByteArray(c.problem).contains("datetime"))
                dates += logLine(programOf(c.row), QStringLiteral("program"), QLatin1String(c.kind), QLatin1String(c.types), QString::fromUtf8(c.statement));
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("dates.log")), dates));
        // The contract is still passed, because the date-time columns of tbMadeByTheScript are
        // known only from it.
        m_textDatesReported = runCheck(m_dir.filePath(QStringLiteral("dates.log")), scriptsDir(), contractPath(),
                                       {QStringLiteral("--text-dates"), QStringLiteral("report-only")});

        // The counters as the program now sends them, and statements a test sent for itself
        // (which are not the program's and are not checked).
        {
            // The fixture and the connection end at the close of this block, before own.log is
            // opened below.
            Fixture f(true);
            db::ConnectionPtr connection = db::Connection::open(f.connectionString());
            // Together with the next call, it must leave exactly two program-origin counter lines
            // in own.log, as the QCOMPARE below requires.
            numbering::takeAssessmentNumber(*connection);
            numbering::reserveServerSlip(*connection, QStringLiteral("OC"), QStringLiteral("O"));
        }
        QString good;
        QFile own(m_dir.filePath(QStringLiteral("own.log")));
        QVERIFY(own.open(QIODevice::ReadOnly));
        // Keeps only lines whose origin field is "program" and whose kind is "counter". The tab on
        // each side makes it match whole fields, so other lines that these calls or the fixture
        // logged are dropped.
        for (const QByteArray& line : own.readAll().split('\n'))
            if (line.contains("\tprogram\tcounter\t"))
                good += QString::fromUtf8(line) + QLatin1Char('\n');
        // Each kept line ends with one newline, so the newline count is the line count.
        QCOMPARE(good.count(QLatin1Char('\n')), 2);
        // The good rows follow the two counter lines in the same log.
        for (const Case& c : goodCases)
            good += logLine(programOf(c.row), QStringLiteral("program"), QLatin1String(c.kind), QLatin1String(c.types), QString::fromUtf8(c.statement));
        // Uses LIMIT, which bad.log's "limit" row shows the check refuses. This line can pass only
        // if lines whose origin is "test" are not checked.
        good += logLine(QStringLiteral("tst_seeding"), QStringLiteral("test"), QStringLiteral("sql"), QString(),
                        QStringLiteral("select name from sqlite_master limit 1"));
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("good.log")), good));
        // The run must name none of the good programs and must exit 0.
        m_good = runCheck(m_dir.filePath(QStringLiteral("good.log")), scriptsDir(), contractPath());
    }

    // One row per bad case; the program name is derived the same way initTestCase logged it.
    void refusesEachKind_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("problem");
        for (const Case& c : badCases)
            QTest::newRow(c.row) << programOf(c.row) << QString::fromUtf8(c.problem);
    }
    // Every row reads the same stored run; nothing is run again.
    void refusesEachKind()
    {
        QFETCH(QString, program);
        QFETCH(QString, problem);
        // The whole run must fail. A run that crashed shows -1 here.
        QCOMPARE(m_bad.exitCode, 1);
        const QStringList reports = reportsFor(m_bad, program);
        // No report at all under this program prints the whole output, to show what the check said
        // instead.
        QVERIFY2(!reports.isEmpty(), qPrintable(m_bad.output));
        // The reports are joined, so the fragment may be found in any of the row's reports.
        QVERIFY2(reports.join(QLatin1Char('\n')).contains(problem), qPrintable(reports.join(QLatin1Char('\n'))));
    }

    // The good rows, plus the two programs that are not from goodCases: the counters' program and
    // the test-origin line.
    void passesTheServersForms_data()
    {
        QTest::addColumn<QString>("program");
        for (const Case& c : goodCases)
            QTest::newRow(c.row) << programOf(c.row);
        // The program name under which this test's own counter lines were logged in own.log.
        QTest::newRow("counters") << QStringLiteral("tst_tsqlcheck");
        QTest::newRow("the test's own statements") << QStringLiteral("tst_seeding");
    }
    void passesTheServersForms()
    {
        QFETCH(QString, program);
        // A plain substring test. The program's name must not appear anywhere in the output, not
        // only on a "sent by:" line.
        QVERIFY2(!m_good.output.contains(program), qPrintable(m_good.output));
        // Checked on every row, so any report at all fails each good row.
        QVERIFY2(m_good.exitCode == 0, qPrintable(m_good.output));
    }

    // With --text-dates report-only, text bound to a date-time is reported and does not fail the run.
    void textDatesReportedOnly()
    {
        // Even with three date-time findings in its log, report-only must leave the exit code at
        // 0.
        QVERIFY2(m_textDatesReported.exitCode == 0, qPrintable(m_textDatesReported.output));
        // The output must also say the findings were only reported.
        QVERIFY2(m_textDatesReported.output.contains(QLatin1String("reported only")), qPrintable(m_textDatesReported.output));
        QVERIFY2(m_textDatesReported.output.contains(QLatin1String("is datetime and the value is bound as nvarchar")),
                 qPrintable(m_textDatesReported.output));
    }

    // Every procedure the stand-in adds to the hospital's databases is one a script creates, with
    // the same parameters in the same order.
    void scriptsCreateTheStandInsProcedures()
    {
        // Keys come from createdProcedures and are compared here with keys made by qualifiedKey.
        const QHash<QString, QStringList> scripts = scriptProcedures();
        const QSet<QString> hospitals = hospitalObjects();
        int added = 0;
        // Walks every procedure the registry knows and keeps only those not excluded by the
        // filters below.
        for (const hospitaldb::ProcedureEntry* p : hospitaldb::Registry::instance().procedures()) {
            // Same split as hospitalObjects: "BILLING.dbo.spX" or "BILLING..spX" gives two parts,
            // and any other form is skipped.
            const QStringList parts = p->name.split(QRegularExpression(QStringLiteral("\\.(?:dbo)?\\.")));
            // Skips names that do not split into two parts, and databases whose name begins with
            // "Test" in any case.
            if (parts.size() != 2 || parts[0].startsWith(QLatin1String("Test"), Qt::CaseInsensitive))
                continue;
            const QString key = qualifiedKey(parts[0], parts[1]);
            // Skips the hospital's own procedures, listed qualified or by bare name, and names
            // beginning with "spTest_".
            if (hospitals.contains(key) || hospitals.contains(parts[1].toLower()) || parts[1].startsWith(QLatin1String("spTest_")))
                continue;
            // Counts what is left, for the final check that the filters did not skip everything.
            ++added;
            // The procedure must be created by some script of sql/ or its subfolders.
            QVERIFY2(scripts.contains(key), qPrintable(p->name + QStringLiteral(" is created by no script of sql/")));
            QStringList declared;
            // Parameter names are lowercased, so only differences of spelling or order fail the
            // compare below.
            for (const hospitaldb::Param& param : p->params)
                declared << param.name.toLower();
            // Compared element by element: a missing, extra, renamed or reordered parameter fails.
            QCOMPARE(scripts.value(key), declared);
        }
        // Guards against every procedure being filtered out, which would let the loop pass without
        // checking anything.
        QVERIFY(added > 0);
    }

    // What a hospital's DBA runs: every script sets the connection's options first; the scripts
    // for a hospital's server never create a table the contract marks as the hospital's nor the
    // test server's ledger, and every one but the check refuses a server the check has not
    // passed; the check changes nothing; views keep their grants; a procedure writing several
    // tables is all or nothing.
    void scriptsForAHospitalsServer_data()
    {
        QTest::addColumn<QString>("script");
        const QDir dir(QDir(sourceDir()).filePath(QStringLiteral("sql")));
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
        const QDir testServer(dir.filePath(QStringLiteral("test-server")));
        for (const QString& name : testServer.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(QStringLiteral("test-server/") + name)) << testServer.filePath(name);
    }
    void scriptsForAHospitalsServer()
    {
        // The full path of the script, as built by the _data slot.
        QFETCH(QString, script);
        QFile file(script);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // An exact text prefix with \n line ends. A script saved with CRLF line ends fails here.
        QVERIFY2(text.startsWith(QLatin1String("SET ANSI_NULLS ON\nSET QUOTED_IDENTIFIER ON\n")), qPrintable(script));
        static const QRegularExpression view(QStringLiteral("CREATE\\s+VIEW"), QRegularExpression::CaseInsensitiveOption);
        // Matches "CREATE VIEW" with only whitespace between the words, so "CREATE OR ALTER VIEW"
        // passes. The text is searched as a whole, comments included.
        QVERIFY2(!view.match(text).hasMatch(), "a view is made with CREATE OR ALTER VIEW");
        // The test-server scripts are held only to the two rules above.
        if (script.contains(QLatin1String("/test-server/")))
            return;
        // The test server's ledger is neither created nor read (the check only names it, to refuse views that read it).
        static const QRegularExpression ledger(QStringLiteral("(CREATE\\s+TABLE\\s+dbo\\.|(FROM|JOIN|UPDATE|INTO)\\s+BILLING\\.\\.)tbBill(Charges|Payments)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!ledger.match(text).hasMatch(), qPrintable(script));
        // The tables it creates are the program's own.
        QSet<QString> hospitals = hospitalObjects();
        // Multiline, so ^ matches at each line start; a USE inside a line is ignored.
        static const QRegularExpression use(QStringLiteral("^USE\\s+(\\w+)"), QRegularExpression::MultilineOption);
        // Case-sensitive, with a single space between the words, so only that exact form is
        // checked against the hospital's objects.
        static const QRegularExpression createTable(QStringLiteral("CREATE TABLE dbo\\.(\\w+)"));
        QString database;
        int at = 0;
        // For each CREATE TABLE, the database is the last USE before it. For example, "USE
        // BILLING\nGO\n...CREATE TABLE dbo.tbX" gives the key "BILLING..tbx".
        for (auto m = createTable.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch t = m.next();
            for (auto u = use.globalMatch(text.left(t.capturedStart())); u.hasNext();)
                database = u.next().captured(1);
            // A table listed as the hospital's must not be created by the program's scripts.
            QVERIFY2(!hospitals.contains(qualifiedKey(database, t.captured(1))), qPrintable(database + QStringLiteral("..") + t.captured(1)));
            ++at;
        }
        // Exactly one of the three branches below applies to each script, chosen by its file name.
        const bool isCheck = script.endsWith(QLatin1String("/check.sql"));
        if (isCheck) {
            // Read-only: it writes table variables and its session's own temporary table alone.
            static const QRegularExpression write(QStringLiteral("\\b(INSERT\\s+INTO|UPDATE|DELETE\\s+FROM)\\s+(?![@#])|\\bCREATE\\s+(TABLE(?!\\s+#)|PROCEDURE|VIEW|ROLE)"),
                                                  QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch w = write.match(text);
            // On failure, the offending text is printed.
            QVERIFY2(!w.hasMatch(), qPrintable(w.captured(0)));
            // The script must contain RAISERROR somewhere.
            QVERIFY(text.contains(QLatin1String("RAISERROR")));
        } else if (script.endsWith(QLatin1String("/schema.sql"))) {
            // It runs the check before it changes anything.
            QVERIFY(text.indexOf(QLatin1String("SET NOEXEC ON")) < text.indexOf(QLatin1String("CREATE TABLE dbo.")));
        } else {
            // The guard comment must sit after the start of the text and before the first line
            // that begins with USE. When the text has no "\nUSE ", indexOf gives -1 and the check
            // fails.
            const qsizetype guard = text.indexOf(QLatin1String("-- Runs only on a server that passed check.sql"));
            QVERIFY2(guard > 0 && guard < text.indexOf(QLatin1String("\nUSE ")), "refuses a server that has not passed the check");
        }
        // A procedure writing more than one table sets XACT_ABORT ON.
        static const QRegularExpression procedure(QStringLiteral("CREATE OR ALTER PROCEDURE dbo\\.(\\w+)(.*?)\\nGO\\b"),
                                                  QRegularExpression::DotMatchesEverythingOption);
        // Captures the written target as dotted words. "INSERT INTO @t" does not match, because
        // '@' is not a word character, so table variables are not counted.
        static const QRegularExpression written(QStringLiteral("\\b(?:INSERT\\s+INTO|UPDATE|DELETE\\s+FROM)\\s+([\\w.]+)"),
                                                QRegularExpression::CaseInsensitiveOption);
        for (auto m = procedure.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch p = m.next();
            QSet<QString> tables;
            // Names are lowercased, so one table written in different cases counts once. "dbo.tbX"
            // and "BILLING..tbX" still count as two.
            for (auto w = written.globalMatch(p.captured(2)); w.hasNext();)
                tables << w.next().captured(1).toLower();
            // Two or more distinct targets require SET XACT_ABORT ON somewhere in the procedure's
            // body.
            if (tables.size() > 1)
                QVERIFY2(p.captured(2).contains(QLatin1String("SET XACT_ABORT ON")), qPrintable(p.captured(1)));
        }
        Q_UNUSED(at);
    }

    // The rights of the program's role (rights.sql beside the scripts) against what the program
    // sends: a write the role is not granted, and a password master read beyond its granted columns.
    void comparesTheStatementsWithTheGrants_data()
    {
        // The statement is shown in the row's data; the check itself reads it from the logs
        // grantRuns writes.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("problem");
        // One row per grant case. A granted row carries an empty problem, which selects the
        // granted run.
        for (const GrantCase& c : grantCases)
            QTest::newRow(c.row) << QString::fromUtf8(c.statement) << (c.problem ? QString::fromUtf8(c.problem) : QString());
    }
    void comparesTheStatementsWithTheGrants()
    {
        QFETCH(QString, statement);
        QFETCH(QString, problem);
        // The rows' statements are checked together, each sent by a program named after its row: the
        // granted ones in one log, which passes whole, the others in another, where each finds its
        // own report.
        const CheckRun& run = grantRuns(problem.isEmpty());
        if (problem.isEmpty()) {
            // For a granted row, it is enough that the whole granted log passes.
            QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        } else {
            QCOMPARE(run.exitCode, 1);
            // The data tag is the row name, so this rebuilds the program name grantRuns logged.
            const QString program = QStringLiteral("tst_grants_") + programOf(QTest::currentDataTag());
            // On failure, the whole output is printed, since the row's report may be missing
            // altogether.
            QVERIFY2(reportsFor(run, program).join(QLatin1Char('\n')).contains(problem), qPrintable(run.output));
        }
    }

    // A log that is missing, cannot be read, or holds none of the program's statements checks
    // nothing: the run fails and says why.
    void refusesALogThatChecksNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content");   // null: no file
        QTest::addColumn<QString>("problem");
        // A null content writes no file, so the path does not exist.
        QTest::newRow("missing") << "missing.log" << QString() << "is missing";
        // "" is an empty but not null QString, so an empty file is written.
        QTest::newRow("empty") << "empty.log" << "" << "holds no statement of the program";
        // A file that exists but holds only a test-origin line, which the check does not count as
        // the program's.
        QTest::newRow("the tests' own statements alone") << "own.log"
            << logLine(QStringLiteral("tst_seeding"), QStringLiteral("test"), QStringLiteral("sql"), QString(),
                       QStringLiteral("select name from sqlite_master"))
            << "holds no statement of the program";
        // A folder is created under a .log name, so the path exists but cannot be read as a file.
        QTest::newRow("unreadable") << "folder.log" << QString() << "cannot be read";
    }
    void refusesALogThatChecksNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(QString, problem);
        // A fresh folder per row, so no row's file is left for another.
        QTemporaryDir dir;
        const QString log = QDir(dir.path()).filePath(name);
        if (!content.isNull())
            QVERIFY(writeFile(log, content));
        if (name == QLatin1String("folder.log"))
            QVERIFY(QDir(dir.path()).mkdir(name));
        // An empty scripts folder, so nothing but the log can produce the failure.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sql")));
        const CheckRun run = runCheck(log, QDir(dir.path()).filePath(QStringLiteral("sql")));
        // Each of the four cases must fail the run.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(problem), qPrintable(run.output));
    }

    // Every batch of every script is read for what the server refuses when it compiles the batch, each named by
    // its script and line; the forms the server takes pass. The run says what it read.
    void checksEachBatchsVariables_data()
    {
        // The file name the script is written under, and the start of its single report, or empty.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("problem");
        for (const VariableCase& c : variableCases)
            QTest::newRow(c.row) << programOf(c.row) + QStringLiteral(".sql") << (c.problem ? QString::fromUtf8(c.problem) : QString());
    }
    void checksEachBatchsVariables()
    {
        QFETCH(QString, file);
        QFETCH(QString, problem);
        // The first row writes every script and runs them once; the other rows read the stored
        // run.
        if (!m_variables) {
            // Fails when the template folder could not be made, for example when the parent folder
            // itself is missing.
            QVERIFY(m_variablesDir.isValid());
            for (const VariableCase& c : variableCases)
                QVERIFY(writeFile(QDir(m_variablesDir.path()).filePath(programOf(c.row) + QStringLiteral(".sql")), QString::fromUtf8(c.script)));
            // The empty log lives in the parent, outside the scripts folder that the check reads.
            QVERIFY(writeFile(m_variablesParent.filePath(QStringLiteral("empty.log")), QString()));
            m_variables = runCheck(m_variablesParent.filePath(QStringLiteral("empty.log")), m_variablesDir.path());
        }
        const CheckRun& run = *m_variables;
        // The run fails, since some scripts have problems and the log holds no program statement.
        QCOMPARE(run.exitCode, 1);
        // std::size gives the number of rows in variableCases, so the expected count follows the
        // table.
        QVERIFY2(run.output.contains(QStringLiteral("Read %1 scripts of ").arg(std::size(variableCases))), qPrintable(run.output));
        // For example, "scripts-<random>/a_view_ordered.sql: ". The remainder after this prefix is
        // compared with the row's problem.
        const QString prefix = QDir(m_variablesDir.path()).dirName() + QLatin1Char('/') + file + QStringLiteral(": ");
        QStringList own;
        for (const QString& line : run.output.split(QLatin1Char('\n')))
            if (line.startsWith(prefix))
                own << line.mid(prefix.size());
        if (problem.isEmpty())
            QVERIFY2(own.isEmpty(), qPrintable(own.join(QLatin1Char('\n'))));
        else {
            // A faulty script must get exactly one report, so an extra report on a second line
            // also fails.
            QCOMPARE(own.size(), 1);
            // The problem gives only the start of the report, so its tail, such as the error
            // number's closing text, may vary.
            QVERIFY2(own.first().startsWith(problem), qPrintable(own.first()));
        }
    }

    // Four of the shipped scripts, copied with a fault planted in each as a hand edit leaves it: the run fails naming
    // each fault's script, line and batch. (The shipped scripts themselves pass: sql_statements_check reads them.)
    void refusesFaultsPlantedInACopyOfTheScripts_data()
    {
        // One row per planted fault, each naming its script and the fragment its report must
        // contain.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("problem");
        for (const PlantedFault& f : plantedFaults)
            QTest::newRow(f.row) << QString::fromUtf8(f.script) << QString::fromUtf8(f.problem);
    }
    void refusesFaultsPlantedInACopyOfTheScripts()
    {
        QFETCH(QString, script);
        QFETCH(QString, problem);
        // The copy is named sql, so reports on it start with "sql/<script>".
        const QDir copy(m_plantedDir.filePath(QStringLiteral("sql")));
        // The first row builds the whole copy and runs it; later rows read the stored run.
        if (!m_planted) {
            const QDir shipped(QDir(sourceDir()).filePath(QStringLiteral("sql")));
            for (const PlantedFault& f : plantedFaults) {
                QFile in(shipped.filePath(QString::fromUtf8(f.script)));
                QVERIFY(in.open(QIODevice::ReadOnly));
                QString text = QString::fromUtf8(in.readAll());
                // The first occurrence of the text to replace.
                const qsizetype at = text.indexOf(QString::fromUtf8(f.from));
                // A missing `from` text fails with the row's name, before anything is written.
                QVERIFY2(at >= 0, f.row);
                // qstrlen counts bytes, which equals the QString length here because every `from`
                // text is ASCII.
                text.replace(at, qsizetype(qstrlen(f.from)), QString::fromUtf8(f.to));
                // Creates subfolders such as test-server/ inside the copy.
                QVERIFY(QDir().mkpath(QFileInfo(copy.filePath(QString::fromUtf8(f.script))).path()));
                QVERIFY(writeFile(copy.filePath(QString::fromUtf8(f.script)), text));
            }
            QVERIFY(writeFile(m_plantedDir.filePath(QStringLiteral("empty.log")), QString()));
            // The copy holds only the four edited scripts, so every report comes from them.
            m_planted = runCheck(m_plantedDir.filePath(QStringLiteral("empty.log")), copy.path());
        }
        const CheckRun& run = *m_planted;
        QCOMPARE(run.exitCode, 1);
        QStringList own;
        for (const QString& line : run.output.split(QLatin1Char('\n'))) {
            // Keeps lines that report on this script, start with its line number, and contain the
            // fault's fragment.
            if (line.startsWith(QStringLiteral("sql/%1: line ").arg(script)) && line.contains(problem))
                own << line;
        }
        // Exactly one matching report; the whole output is printed otherwise.
        QVERIFY2(own.size() == 1, qPrintable(run.output));
    }

    void checksTheScripts()
    {
        // The temporary folder is itself the scripts folder here, so billing.sql is read at its
        // top level.
        QTemporaryDir dir;
        // A procedure body using ifnull, which the check refuses in logged statements too (the
        // "ifnull" row of badCases).
        QVERIFY(writeFile(QDir(dir.path()).filePath(QStringLiteral("billing.sql")),
                          QStringLiteral("USE BILLING\nGO\nCREATE OR ALTER PROCEDURE dbo.spMadeHere AS\n"
                                         "    SELECT ifnull(AssessmentNum, 0) FROM BILLING..tbAssessmentNum\nGO\n")));
        QVERIFY(writeFile(QDir(dir.path()).filePath(QStringLiteral("empty.log")), QString()));
        // No contract and an empty log, so the failure can come from the script and from the empty
        // log.
        const CheckRun run = runCheck(QDir(dir.path()).filePath(QStringLiteral("empty.log")), dir.path());
        QCOMPARE(run.exitCode, 1);
        // The report must name the script file before the problem, just as it names a program for
        // a logged statement.
        QVERIFY2(run.output.contains(QLatin1String("billing.sql: \"ifnull(\" is not a T-SQL function")), qPrintable(run.output));
    }
};

// Creates the application object and runs the slots in their declared order, beginning with
// initTestCase.
QTEST_MAIN(tst_tsqlcheck)
#include "tst_tsqlcheck.moc"
