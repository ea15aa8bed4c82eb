// The database layer and the embedded stand-in: rewrites, collation, procedures, counters, clock.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "hospitaldb/EmbeddedBackend.h"
#include "hospitaldb/Registry.h"
#include "platform/db/PrefixSearch.h"
#include "hospitaldb/TsqlRewrite.h"
#include "platform/db/SqlLog.h"
#include "support/Fixture.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTest>
#include <cstring>
#include <link.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace testing;

namespace {
// A procedure of the test's own, registered in two databases to show name resolution.
const hospitaldb::RegisterProcedure echoClinical(u"CLINICAL_AREA..spTest_Echo",
                                                 {{"@A", hospitaldb::Null}, {"@B", hospitaldb::Null}, {"@C", hospitaldb::Null}},
                                                 [](hospitaldb::ProcedureCall& c) {
    // The echo answers one row naming this database and its three arguments joined by '|'.
    // procedureArgumentsArriveInOrder reads it back: ("O'Brien ", 12, "") gives "O'Brien |12|".
    db::Result r;
    r.fields = {QStringLiteral("Db"), QStringLiteral("Args")};
    const QStringList args{c.arg("@A"), c.arg("@B"), c.arg("@C")};
    r.rows = {{QStringLiteral("CLINICAL_AREA"), args.join(QLatin1Char('|'))}};
    return r;
});
// The same short name is registered under HEMODIALYSIS, so an unqualified call picks one of the
// two by the connection's default database. This one ignores its arguments and answers an empty
// Args.
const hospitaldb::RegisterProcedure echoHemo(u"HEMODIALYSIS.dbo.spTest_Echo",
                                             {{"@A", hospitaldb::Null}, {"@B", hospitaldb::Null}, {"@C", hospitaldb::Null}},
                                             [](hospitaldb::ProcedureCall&) {
    db::Result r;
    r.fields = {QStringLiteral("Db"), QStringLiteral("Args")};
    r.rows = {{QStringLiteral("HEMODIALYSIS"), QString()}};
    return r;
});
// A procedure declared as the server declares one: two required parameters, two with defaults.
const hospitaldb::RegisterProcedure params(u"BILLING..spTest_Params",
                                           {"@Code", "@Text", {"@Mode", "1"}, {"@Extra", hospitaldb::Null}},
                                           [](hospitaldb::ProcedureCall& c) {
    // The two reads below spell the last parameter differently, yet the rows of
    // procedureArgumentsBindToParameters expect both to find @Extra. value() takes "extra" in
    // lower case without its @, and arg() takes "@EXTRA" in upper case.
    db::Result r;
    r.fields = {QStringLiteral("Args")};
    // A null @Extra, whether left to its Null default or not passed, is written as "null" so a row
    // can tell it from an empty text.
    const QString extra = c.value("extra").isNull() ? QStringLiteral("null") : c.arg("@EXTRA");
    // @Mode falls back to its declared default "1" when only two arguments come, so ("A", "B")
    // yields "A|B|1|null".
    r.rows = {{QStringList{c.arg("@Code"), c.arg("@Text"), c.arg("@Mode"), extra}.join(QLatin1Char('|'))}};
    return r;
});
// Only @Code is declared but the body reads @Kode. procedureReadingAnUndeclaredNameFails expects
// that read to fail with db::errors::UndeclaredVariable.
const hospitaldb::RegisterProcedure undeclared(u"BILLING..spTest_Undeclared", {"@Code"}, [](hospitaldb::ProcedureCall& c) {
    c.arg("@Kode");
    return db::Result{};
});

// A scalar function of the test's own that reads a table, and one whose statement fails.
const hospitaldb::RegisterFunction countMasters(u"fn_TestCountMasters", 1, [](hospitaldb::FunctionCall& c) -> QVariant {
    // The function runs its own query through the call, using the one-argument value as a bound
    // parameter. Under the text collation a sought "santos " matches stored SANTOS, so two such
    // rows count 2.
    const db::Result r = c.query(QStringLiteral("select count(*) from PATIENT_DATA..tbMaster where LastName = ?"), {c.arg(0)});
    // count(*) always answers exactly one row, so first().first() always has a value to return.
    return r.rows.first().first();
});
const hospitaldb::RegisterFunction broken(u"fn_TestBroken", 0, [](hospitaldb::FunctionCall& c) -> QVariant {
    // This query names a table that does not exist. scalarFunctionsReadTheDatabases expects the
    // DbError raised here to reach the outer openRecordset.
    c.query(QStringLiteral("select * from PATIENT_DATA..tbNoSuchTable"), {});
    return {};
});
// A server that refuses the first commit, as one does when a deferred check fails.
class RefusingCommitBackend : public db::Backend {
public:
    // Records begin, commit and rollback in the order the connection calls them, so a test can
    // check what was asked of the server.
    QStringList log;
    // While true, every commit() throws after it is logged; nothing in this class clears it.
    bool refuseCommit = true;
    // Statements and procedure calls answer an empty result: only the transaction calls matter to
    // the tests that use this backend.
    db::Result run(const QString&, const QVariantList&) override { return {}; }
    db::Result callProcedure(db::Connection&, const QString&, const QVariantList&) override { return {}; }
    void begin() override { log << QStringLiteral("begin"); }
    void commit() override
    {
        // The commit is logged before it is refused, so the log shows the attempt as well as the
        // rollback that follows.
        log << QStringLiteral("commit");
        if (refuseCommit)
            throw db::DbError(QStringLiteral("commit refused"));
    }
    void rollback() override { log << QStringLiteral("rollback"); }
    void setDefaultDatabase(const QString&) override {}
    void setCommandTimeout(int) override {}
    QString serverName() const override { return {}; }
    // Answers 0 for every counter; no test here advances a counter through this backend.
    qint64 advanceCounter(const QString&, const QString&, const QString&, const QVariantList&, qint64) override { return 0; }
};
// True when a library whose file name holds `part` is loaded into this process.
bool libraryLoaded(const char* part)
{
    // dl_iterate_phdr stops at the callback's first nonzero answer and returns it, so the result
    // is nonzero as soon as one loaded object's path contains part. Objects without a name are
    // skipped by the null check.
    return dl_iterate_phdr([](dl_phdr_info* info, size_t, void* wanted) {
        return info->dlpi_name && std::strstr(info->dlpi_name, static_cast<const char*>(wanted)) ? 1 : 0;
    }, const_cast<char*>(part)) != 0;
}

// A connection of its own on a fresh data folder, with a table of three rows (1, 2, 3) that it
// alone sees.
struct OwnConnection {
    DataFolder folder;
    // Declared after folder, so the folder exists before the backend opens it, and the backend is
    // destroyed before the folder.
    hospitaldb::EmbeddedBackend backend{folder.dataFolder()};
    OwnConnection()
    {
        // temp.t lives in this connection's temporary schema, so no other connection or data file
        // sees it. Its primary key on x is what the duplicate-key row of refusedStatements relies
        // on.
        backend.run(QStringLiteral("create table temp.t (x int primary key)"), {});
        backend.run(QStringLiteral("insert into temp.t (x) values (1), (2), (3)"), {});
    }
};

// A server other than the stand-in that answers prefix searches by range.
class RangeSearchBackend : public RefusingCommitBackend {
public:
    // Only the prefix-search form differs from RefusingCommitBackend, so
    // prefixSearchTakesTheBackendsForm shows the form follows the backend even with an ODBC
    // connection string.
    db::PrefixSearchDialect prefixSearchDialect() const override { return db::PrefixSearchDialect::Range; }
};
} // namespace

// Super-journals that the file layer was told to remove, kept instead (keepSuperJournals).
QStringList& keptSuperJournals()
{
    // A function-local static built at its first call. keepSuperJournals appends to it from inside
    // SQLite's file layer, and the test clears it before installing the hook.
    static QStringList kept;
    return kept;
}

// The file layer's removal of a file, but for super-journals, which stay as a stopped station
// leaves them.
int keepSuperJournals(const char* path)
{
    // Paths holding "-mj" are the super-journals. They are recorded and reported as removed by
    // returning 0, while the file itself stays on disk.
    if (std::strstr(path, "-mj")) {
        keptSuperJournals() << QFile::decodeName(path);
        return 0;
    }
    // Every other path is unlinked for real, and unlink's own result goes back to SQLite
    // unchanged.
    return ::unlink(path);
}

// Qt Test runs each private slot as a test. A slot ending in _data fills the table that its
// namesake reads with QFETCH, running the namesake once per row.
class TestEmbedded : public QObject {
    Q_OBJECT
    // Everything this program sends exercises the stand-in and the connection on the test's own
    // tables: the statement log records it as the test's.
    const db::sqllog::Origin m_ownStatements{db::sqllog::Test};

private slots:
    // The stand-in talks to SQLite itself: opening it and running statements loads no Qt SQL
    // driver and opens no Qt SQL connection.
    void embeddedConnectionLoadsNoSqlDriver()
    {
        OwnConnection own;
        QCOMPARE(own.backend.run(QStringLiteral("select x from temp.t where x = ?"), {2}).rows.value(0).value(0), QVariant(2LL));
        // The statement leaves no named Qt SQL connection behind.
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
        // Checked by scanning the loaded objects for a file name containing "qsqlite".
        QVERIFY(!libraryLoaded("qsqlite"));
        // handle() gives the raw sqlite3 pointer, which aSuperJournalLeftBehindIsTheOwnersOnly
        // also uses to reach SQLite directly.
        QVERIFY(own.backend.handle());
    }

    // What a statement answers: its columns' names, its first row (values compared with their
    // types) and the rows it changed.
    void statementsAnswerInTheProgramsTypes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QVariantList>("firstRow");
        QTest::addColumn<int>("rowsAffected");
        // A null QVariant typed as QString: a SQL null is expected to come back as a null text,
        // not as an untyped QVariant.
        const QVariant nullText(QMetaType::fromType<QString>());
        QTest::newRow("null is a null text") << "select null as N" << QVariantList{} << QStringList{"N"} << QVariantList{nullText} << 0;
        // Unaliased columns are named by their expression's own text. Integers come back as
        // qint64, reals as double, text as QString, and blobs as QByteArray with the embedded zero
        // byte kept.
        QTest::newRow("numbers, text and bytes") << "select 7, 2.5, 'abc', x'00ff'" << QVariantList{}
                                                 << QStringList{"7", "2.5", "'abc'", "x'00ff'"}
                                                 << QVariantList{7LL, 2.5, QStringLiteral("abc"), QByteArray("\0\xff", 2)} << 0;
        // typeof() on each bound value shows the SQLite storage class each Qt type is bound as. A
        // null QString and an invalid QVariant bind as null, while an empty QString binds as text.
        // bool, int and qint64 bind as integer, and a QDateTime binds as text.
        QTest::newRow("values bound in their kinds")
            << "select typeof(?), typeof(?), typeof(?), typeof(?), typeof(?), typeof(?), typeof(?), typeof(?), typeof(?)"
            << QVariantList{QString(), QStringLiteral(""), true, 3, 5LL, 2.5, QByteArray("ab"), QDateTime(QDate(2024, 1, 2), QTime(3, 4)), QVariant()}
            << QStringList{"typeof(:0)", "typeof(:1)", "typeof(:2)", "typeof(:3)", "typeof(:4)", "typeof(:5)", "typeof(:6)",
                           "typeof(:7)", "typeof(:8)"}
            << QVariantList{"null", "text", "integer", "integer", "integer", "real", "blob", "text", "null"} << 0;
        // An unaliased marker is named by its position from zero (":0"), while "?" inside a quoted
        // alias is a name and takes no value. So two values fill two markers.
        QTest::newRow("markers and quoted names") << "select ?, ? as \"?\", 1 as \"a\"\"b\"" << QVariantList{1, 2}
                                                  << QStringList{":0", "?", "ab"} << QVariantList{1LL, 2LL, 1LL} << 0;
        // A single statement may end in a semicolon followed by blanks and a newline.
        QTest::newRow("one statement with its semicolon") << "select 1 as One;  \n" << QVariantList{} << QStringList{"One"}
                                                          << QVariantList{1LL} << 0;
        // With rows 1, 2, 3 and x > 1, the first row is 2, and a read reports 0 rows affected.
        QTest::newRow("a read changes no rows") << "select x from temp.t where x > ? order by x" << QVariantList{1}
                                                << QStringList{"x"} << QVariantList{2LL} << 0;
        // The insert adds 4 and 5 (2 rows), the update moves 2 and 3 (2 rows), and the delete
        // removes all 3 rows.
        QTest::newRow("insert") << "insert into temp.t (x) values (?), (?)" << QVariantList{4, 5} << QStringList{} << QVariantList{} << 2;
        QTest::newRow("update") << "update temp.t set x = x + 10 where x > ?" << QVariantList{1} << QStringList{} << QVariantList{} << 2;
        QTest::newRow("delete") << "delete from temp.t" << QVariantList{} << QStringList{} << QVariantList{} << 3;
    }
    void statementsAnswerInTheProgramsTypes()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QStringList, fields);
        QFETCH(QVariantList, firstRow);
        QFETCH(int, rowsAffected);
        // A fresh connection for each data row, so every row starts from the three rows 1, 2, 3.
        OwnConnection own;
        // Run twice: once as prepared, once as kept for running again.
        for (int run = 0; run < 2; ++run) {
            // A statement that changes rows runs only once. A second insert of 4 and 5 would break
            // the primary key, and a second update or delete would count different rows.
            if (run == 1 && rowsAffected != 0)
                break;
            const db::Result result = own.backend.run(sql, params);
            QCOMPARE(result.fields, fields);
            QCOMPARE(result.rowsAffected, rowsAffected);
            // value(0) gives an empty list when no row came back, which must match an empty
            // firstRow.
            const QVariantList row = result.rows.value(0);
            QCOMPARE(row.size(), firstRow.size());
            for (int c = 0; c < row.size(); ++c) {
                // The type is compared before the value because QVariant equality can hold across
                // types, e.g. 7 as int against 7LL.
                QCOMPARE(row[c].metaType(), firstRow[c].metaType());
                // isNull is compared on its own, since a null text and an empty text compare equal
                // as values.
                QCOMPARE(row[c].isNull(), firstRow[c].isNull());
                QCOMPARE(row[c], firstRow[c]);
            }
        }
    }

    // What SQLite or the connection refuses, with the server's number and message. The
    // statement is refused alike when run again, and the connection goes on.
    void refusedStatements_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        // Every count mismatch between values and markers, a value with no marker included, is
        // refused with number 0.
        QTest::newRow("more values than markers") << "select ?" << QVariantList{1, 2} << 0 << "Parameter count mismatch";
        QTest::newRow("fewer values than markers") << "select ?, ?" << QVariantList{1} << 0 << "Parameter count mismatch";
        QTest::newRow("a value and no marker") << "select 1" << QVariantList{1} << 0 << "Parameter count mismatch";
        // Anything after the first statement's semicolon is refused, even a comment, with number
        // 0.
        QTest::newRow("two statements") << "select 1; select 2" << QVariantList{} << 0 << "not an error";
        QTest::newRow("a comment after the statement") << "select 1; -- note" << QVariantList{} << 0 << "not an error";
        QTest::newRow("no statement") << "  " << QVariantList{} << 0 << "No query";
        QTest::newRow("syntax") << "selec 1" << QVariantList{} << 0 << "near \"selec\": syntax error";
        // 2 is already in temp.t, so the primary key refuses it. The refusal is reported with
        // number 2627 and SQLite's constraint message.
        QTest::newRow("duplicate key") << "insert into temp.t (x) values (?)" << QVariantList{2} << 2627 << "UNIQUE constraint failed: t.x";
        // server_error raises the number and message it is given, here at x = 2 after row 1 was
        // already read, so the failure comes in the middle of the rows.
        QTest::newRow("raised among the rows") << "select x, case when x = 2 then server_error(50000, 'boom') end from temp.t"
                                               << QVariantList{} << 50000 << "boom";
        // OwnConnection has already created temp.t, so this schema statement fails with number 0.
        QTest::newRow("raised in a schema statement") << "create table temp.t (x int)" << QVariantList{} << 0
                                                      << "table t already exists";
    }
    void refusedStatements()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(int, number);
        QFETCH(QString, message);
        OwnConnection own;
        // Both runs must be refused alike, and statement() must carry the SQL exactly as it was
        // passed.
        for (int run = 0; run < 2; ++run) {
            try {
                own.backend.run(sql, params);
                QFAIL("the statement ran");
            } catch (const db::DbError& e) {
                QCOMPARE(e.number(), number);
                QCOMPARE(e.description(), message);
                QCOMPARE(e.statement(), sql);
            }
        }
        // Afterwards the connection still answers, and temp.t still holds its three rows, so no
        // refused statement changed it.
        QCOMPARE(own.backend.run(QStringLiteral("select count(*) from temp.t"), {}).rows.value(0).value(0), QVariant(3LL));
    }

    void rewrites_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // The dbo schema is dropped and ".." becomes a single dot, leaving database.object.
        QTest::newRow("db..object") << "select * from PATIENT_DATA..tbMaster" << "select * from PATIENT_DATA.tbMaster";
        QTest::newRow("db.dbo.object") << "select * from Billing.dbo.tbX a" << "select * from Billing.tbX a";
        QTest::newRow("two objects") << "select a.x from A..t a join B.DBO.u b on a.k=b.k"
                                     << "select a.x from A.t a join B.u b on a.k=b.k";
        // top N is removed and "limit N" is placed at the end of the select it belongs to: after
        // order by, or inside a subquery's closing parenthesis.
        QTest::newRow("top") << "Select top 1 Getdate() [ServerDate] From P..t" << "Select Getdate() [ServerDate] From P.t limit 1";
        QTest::newRow("top distinct") << "select distinct top 5 x from t order by x" << "select distinct x from t order by x limit 5";
        QTest::newRow("top in subquery") << "select (select top 1 y from u) as y from t"
                                         << "select (select y from u limit 1) as y from t";
        // isnull written as a call, with or without a blank before the parenthesis and in any
        // case, becomes ifnull. A bare column named isnull stays.
        QTest::newRow("isnull") << "select isnull(PhoneNum,'')PhoneNum, ISNULL (a, 0) from t"
                                << "select ifnull(PhoneNum,'')PhoneNum, ifnull (a, 0) from t";
        // Nothing inside a single-quoted literal is rewritten, and a doubled quote inside it does
        // not end the literal.
        QTest::newRow("literal untouched") << "select 'A..b top 3 isnull(' from t where x = 'it''s'"
                                           << "select 'A..b top 3 isnull(' from t where x = 'it''s'";
        QTest::newRow("column named isnull untouched") << "select isnull from t" << "select isnull from t";
        // REPORTS maps to SQLite's main schema, the file whose super-journal is REPORTS.db-mj in
        // the super-journal test below. Other databases keep their names.
        QTest::newRow("REPORTS is the main file") << "select * from Reports..tbCensus r" << "select * from main.tbCensus r";
        // A qualified scalar function loses its whole qualifier, leaving the bare name, with or
        // without a blank before the parenthesis.
        QTest::newRow("scalar function") << "Select Patient_data.dbo.fn_GetPatientName(?)as PxName, Clinical_Area..fn_IsHMO (?)"
                                         << "Select fn_GetPatientName(?)as PxName, fn_IsHMO (?)";
        // A parenthesised column list after a qualified table is not taken for a function call:
        // only ".." becomes a dot.
        QTest::newRow("table with column list untouched") << "insert into PATIENT_DATA..tbMaster (HospNum) values (?)"
                                                          << "insert into PATIENT_DATA.tbMaster (HospNum) values (?)";
        // A bracketed [top] is a name, not the top keyword.
        QTest::newRow("bracketed name untouched") << "select [top] from t" << "select [top] from t";
        // The date part given to dateadd or datediff, in any case, becomes a quoted text argument.
        // The function name and everything else stay as written.
        QTest::newRow("date part as text") << "select dateadd(day, datediff(DAY, 0, ?), 0), DateDiff (year, a, b) from t"
                                           << "select dateadd('day', datediff('DAY', 0, ?), 0), DateDiff ('year', a, b) from t";
        QTest::newRow("column named dateadd untouched") << "select dateadd, day from t" << "select dateadd, day from t";
        // WITH (...) table hints are cut out, with or without a blank before the parenthesis,
        // leaving the blanks around them. top still moves to the end as "limit 1".
        QTest::newRow("table hints") << "select top 1 C.ChargeID from B..t C WITH (UPDLOCK, HOLDLOCK) join u with(nolock) on 1=1"
                                     << "select C.ChargeID from B.t C  join u  on 1=1 limit 1";
        // A leading WITH that starts a common table expression is not taken for a table hint.
        QTest::newRow("a common table untouched") << "with L as (select 1 as x) select x from L"
                                                  << "with L as (select 1 as x) select x from L";
    }
    void rewrites()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // Only the text rewrite is checked here; no database is involved.
        QCOMPARE(hospitaldb::rewriteTsql(in), out);
    }

    void collation_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sought");
        QTest::addColumn<bool>("found");
        // Equality ignores case and trailing blanks on either side, but a leading blank makes the
        // texts differ.
        QTest::newRow("trailing blanks and case") << "ABC" << "abc " << true;
        QTest::newRow("stored with blanks") << "abc  " << "ABC" << true;
        QTest::newRow("leading blank differs") << "ABC" << " ABC" << false;
        QTest::newRow("other text") << "ABC" << "ABD" << false;
        QTest::newRow("apostrophe") << "O'BRIEN" << "o'brien" << true;
        QTest::newRow("accented, case") << "PE\u00d1A" << "pe\u00f1a " << true;
        QTest::newRow("accent counts") << "PE\u00d1A" << "PENA" << false;
        // The accented letter comes after a long run of equal characters and must still compare as
        // equal under folding.
        QTest::newRow("accent after a long equal start") << "VILLANUEVA-MU\u00d1OZ" << "villanueva-mu\u00f1oz" << true;
    }

    void collationOrdersAsTheServer()
    {
        // Any two neighbours of the sorted column compare in order under Unicode case folding.
        Fixture f;
        const QStringList names{QStringLiteral("santos"), QStringLiteral("SANTOS "), QStringLiteral("Santiago"),
                                QStringLiteral("SANTOS\u00d1"), QStringLiteral("PE\u00d1A"), QStringLiteral("pe\u00f1a"),
                                QStringLiteral("PENA"), QStringLiteral("pez"), QStringLiteral("O'BRIEN"), QStringLiteral("OBRIEN"),
                                QStringLiteral("_X"), QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("["),
                                QStringLiteral("\u00c1BAD"), QStringLiteral("ABAD"), QStringLiteral("abad x"), QString(),
                                QStringLiteral("DE LEON"), QStringLiteral("DELEON"), QStringLiteral("de\u212aoch")};
        // HospNum takes the index as text, so each insert has its own key.
        for (int i = 0; i < names.size(); ++i)
            f.db().execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName) values (?, ?)"),
                           {QString::number(i), names[i]});
        const auto rs = f.db().openRecordset(QStringLiteral("select LastName from PATIENT_DATA..tbMaster order by LastName"));
        QStringList sorted;
        for (const QVariantList& row : rs.rows())
            sorted << row.first().toString();
        // Every name, the null one included, must come back from the sorted read.
        QCOMPARE(sorted.size(), names.size());
        // Trailing blanks are dropped before comparing, since the collation ignores them.
        auto trimmed = [](QString s) {
            while (s.endsWith(QLatin1Char(' ')))
                s.chop(1);
            return s;
        };
        // QString::compare with Qt::CaseInsensitive folds case by Unicode rules. No neighbouring
        // pair may compare greater, so the database order agrees with that folding.
        for (int i = 1; i < sorted.size(); ++i)
            QVERIFY2(trimmed(sorted[i - 1]).compare(trimmed(sorted[i]), Qt::CaseInsensitive) <= 0,
                     qPrintable(sorted[i - 1] + QStringLiteral(" before ") + sorted[i]));
    }
    void collation()
    {
        QFETCH(QString, stored);
        QFETCH(QString, sought);
        QFETCH(bool, found);
        Fixture f;
        // Each data row starts from a fresh Fixture with only this one master row, so the query
        // finds it or nothing.
        f.db().execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName) values (?, ?)"), {QStringLiteral("1"), stored});
        const auto rs = f.db().openRecordset(QStringLiteral("select HospNum from PATIENT_DATA..tbMaster where LastName = ?"), {sought});
        QCOMPARE(!rs.isEmpty(), found);
    }

    void prefixSearch_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("case ignored") << "santos" << QStringList{"SANTOS", "santos jr", "SANTOS\u00d1"};
        QTest::newRow("whole name with blanks after it") << "SANTOS JR" << QStringList{"santos jr"};
        // _ and % match only themselves here, unlike in like.
        QTest::newRow("underscore is no wildcard") << "san_" << QStringList{"SAN_TOS"};
        QTest::newRow("percent is no wildcard") << "SAN%" << QStringList{"SAN%"};
        QTest::newRow("accented first letter") << "\u00f1" << QStringList{"\u00d1ANDU"};
        QTest::newRow("nothing") << "SANTOZ" << QStringList{};
        // Nothing typed lists every name, as "like '%'" does (a null text included: it would
        // reach the database as NULL).
        const QStringList everyName{"SANTOS", "santos jr", "Santiago", "SAN_TOS", "SAN%", "SANTOS\u00d1", "\u00d1ANDU", "NANDU"};
        // The master row with no last name, added in prefixSearch, is in neither list, so even an
        // empty prefix leaves NULL names out.
        QTest::newRow("empty") << "" << everyName;
        QTest::newRow("null") << QString() << everyName;
    }
    void prefixSearch()
    {
        // The range form that every name search uses: the index answers it, and it matches as
        // "starts with" under the text collation.
        QFETCH(QString, prefix);
        QFETCH(QStringList, found);
        Fixture f;
        // "santos jr" is stored with trailing blanks, which the comparison ignores and the trimmed
        // read below drops.
        const QStringList names{"SANTOS", "santos jr  ", "Santiago", "SAN_TOS", "SAN%", "SANTOS\u00d1", "\u00d1ANDU", "NANDU"};
        for (int i = 0; i < names.size(); ++i)
            f.db().execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName) values (?, ?)"),
                           {QString::number(i), names[i]});
        f.db().execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum) values ('99')"));   // no last name
        // startsWith builds the condition text and its bound values for this connection's backend.
        const db::Condition c = db::startsWith(f.db(), QStringLiteral("LastName"), prefix);
        // The keys "0" to "7" sort before "99" as text, so ordering by HospNum returns rows in the
        // order found expects.
        const QString sql = QStringLiteral("select LastName from PATIENT_DATA..tbMaster where ") + c.sql + QStringLiteral(" order by HospNum");
        QStringList got;
        const db::Recordset rs = f.db().openRecordset(sql, c.params);
        for (const QVariantList& row : rs.rows())
            got << row.first().toString().trimmed();
        QCOMPARE(got, found);
        if (prefix.isEmpty())
            return;   // every row: nothing for the index to narrow
        // explain query plan answers one row per step, with the step's text in its last column.
        const db::Recordset plan = f.db().openRecordset(QStringLiteral("explain query plan ") + sql, c.params);
        QString steps;
        for (const QVariantList& row : plan.rows())
            steps += row.last().toString() + QLatin1Char('\n');
        // The plan must use ixMasterNameSearch with both range bounds, so the index narrows the
        // search.
        QVERIFY2(steps.contains(QLatin1String("INDEX ixMasterNameSearch (LastName>? AND LastName<?)")), qPrintable(steps));
    }

    void prefixSearchOnTheServer_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        // Backslash is the escape character the like pattern is written with.
        const QString like = QStringLiteral("ItemName like ? escape '\\'");
        QTest::newRow("plain") << "PARA" << like << QVariantList{"PARA%"};
        QTest::newRow("wildcards count as typed") << "A_B%C[D\\" << like << QVariantList{"A\\_B\\%C\\[D\\\\%"};
        // An empty or null prefix becomes "is not null" with no bound value.
        QTest::newRow("empty") << "" << "ItemName is not null" << QVariantList{};
        QTest::newRow("null") << QString() << "ItemName is not null" << QVariantList{};
    }
    void prefixSearchOnTheServer()
    {
        // SQL Server gives the highest character no weight, so the range form would find
        // nothing there: through a server connection the search is the server's own "like".
        QFETCH(QString, prefix);
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        // RefusingCommitBackend keeps the base backend's prefix-search form, which these rows show
        // to be the like form.
        db::Connection server(std::make_unique<RefusingCommitBackend>(), QStringLiteral("Driver=ODBC"));
        const db::Condition c = db::startsWith(server, QStringLiteral("ItemName"), prefix);
        QCOMPARE(c.sql, sql);
        QCOMPARE(c.params, params);
    }

    void prefixSearchTakesTheBackendsForm()
    {
        // The form is the one the connection's backend names, whatever kind of backend it is.
        db::Connection server(std::make_unique<RangeSearchBackend>(), QStringLiteral("Driver=ODBC"));
        // eitherStartsWith joins two range conditions with or, each with its own pair of bounds.
        const db::Condition c = db::eitherStartsWith(server, QStringLiteral("RevenueID"), QStringLiteral("ItemName"), QStringLiteral("PA"));
        QCOMPARE(c.sql, QStringLiteral("((RevenueID >= ? and RevenueID < ?) or (ItemName >= ? and ItemName < ?))"));
        // The upper bound is the prefix followed by U+FFFF, so "PA" matches texts from PA up to,
        // but not including, PA followed by U+FFFF.
        QCOMPARE(c.params, (QVariantList{"PA", QString("PA") + QChar(0xFFFF), "PA", QString("PA") + QChar(0xFFFF)}));
    }

    void databaseNamesIgnoreCase()
    {
        Fixture f;
        // Database and table names in other cases, and the .dbo. form, all reach the same table.
        f.db().execute(QStringLiteral("insert into Patient_Data..TBMASTER (HospNum, LastName) values (?, ?)"), {QStringLiteral("7"), QStringLiteral("X")});
        QCOMPARE(f.db().openRecordset(QStringLiteral("select * from patient_data.dbo.tbmaster")).recordCount(), 1);
    }

    void recordsetReadsFieldsByNameWithNullRules()
    {
        Fixture f;
        // concat skips its null argument, giving "ab" rather than null.
        const auto rs = f.db().openRecordset(QStringLiteral("select 'x' as Name, null as Missing, 1 as Flag, concat('a', null, 'b') as Joined"));
        QCOMPARE(rs.fieldNames(), (QStringList{"Name", "Missing", "Flag", "Joined"}));
        // Fields are looked up by name ignoring case.
        QCOMPARE(rs.text(QStringLiteral("NAME")), QStringLiteral("x"));
        // A null field reads as a null text.
        QCOMPARE(rs.text(QStringLiteral("missing")), QString());
        QVERIFY(rs.isNull(QStringLiteral("Missing")));
        QVERIFY(rs.flag(QStringLiteral("flag")));
        QCOMPARE(rs.text(QStringLiteral("Joined")), QStringLiteral("ab"));
        // An unknown field name throws DbError instead of answering a null.
        QVERIFY_THROWS_EXCEPTION(db::DbError, rs.value(QStringLiteral("NoSuchField")));
    }

    // Stored date-times read the same whether the direct reader or the general formats take them.
    void dateTimesReadFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime none;
        QTest::newRow("stored with milliseconds") << "2023-06-01 08:05:09.123" << QDateTime(QDate(2023, 6, 1), QTime(8, 5, 9, 123));
        QTest::newRow("stored without milliseconds") << "2023-06-30 23:59:59" << QDateTime(QDate(2023, 6, 30), QTime(23, 59, 59));
        QTest::newRow("leap day") << "2024-02-29 00:00:00.000" << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
        // An impossible day or hour gives an invalid QDateTime rather than one rolled over into
        // the next day.
        QTest::newRow("no such day") << "2023-02-29 00:00:00.000" << none;
        QTest::newRow("no such hour") << "2023-06-01 24:00:00.000" << none;
        QTest::newRow("letters in the digits") << "2023-0x-01 08:00:00.000" << none;
        // Blanks around the text are tolerated.
        QTest::newRow("padded") << "  2023-06-01 08:00:00.000 " << QDateTime(QDate(2023, 6, 1), QTime(8, 0));
        QTest::newRow("T separator") << "2023-06-01T08:00:00" << QDateTime(QDate(2023, 6, 1), QTime(8, 0));
        QTest::newRow("minutes only") << "2023-06-01 08:30" << QDateTime(QDate(2023, 6, 1), QTime(8, 30));
        QTest::newRow("date only") << "2023-06-01" << QDateTime(QDate(2023, 6, 1), QTime(0, 0));
        // US month/day/year with AM/PM, in full or short digits and either case. 12 AM is midnight
        // and 12 PM is noon, while an hour of 13 with PM is refused.
        QTest::newRow("US with AM/PM") << "06/01/2023 01:02:03 PM" << QDateTime(QDate(2023, 6, 1), QTime(13, 2, 3));
        QTest::newRow("US short, afternoon") << "6/1/2023 1:02:03 PM" << QDateTime(QDate(2023, 6, 1), QTime(13, 2, 3));
        QTest::newRow("US midnight") << "12/31/2023 12:00:00 AM" << QDateTime(QDate(2023, 12, 31), QTime(0, 0));
        QTest::newRow("US noon, lower case") << "12/31/2023 12:15:00 pm" << QDateTime(QDate(2023, 12, 31), QTime(12, 15));
        QTest::newRow("US date only") << "2/29/2024" << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
        QTest::newRow("US no such day") << "2/30/2024" << none;
        QTest::newRow("US hour 13 with PM") << "6/1/2023 13:02:03 PM" << none;
        QTest::newRow("garbage") << "not a date at all!!" << none;
    }
    void dateTimesReadFromText()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // toDateTime is static, so no recordset is needed to read a text.
        const QDateTime read = db::Recordset::toDateTime(text);
        // Validity is compared first, and values only when one is expected, since any invalid
        // result matches an invalid expectation.
        QCOMPARE(read.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(read, expected);
    }

    void valuesAreBoundNotSpliced()
    {
        Fixture f;
        // A value that would close the literal and add a delete if it were pasted into the SQL
        // text.
        const QString hostile = QStringLiteral("x'); delete from PATIENT_DATA..tbMaster; --");
        f.db().execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName) values (?, ?)"), {QStringLiteral("1"), hostile});
        const auto rs = f.db().openRecordset(QStringLiteral("select LastName from PATIENT_DATA..tbMaster where LastName = ?"), {hostile});
        // The text comes back whole and the row is still there, so neither statement ran any of
        // the value as SQL.
        QCOMPARE(rs.text(QStringLiteral("LastName")), hostile);
    }

    void procedureResolution_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("defaultDb");
        QTest::addColumn<QString>("answeredBy");
        // A qualified name resolves to its own database whatever the default, in either the ".."
        // or the ".dbo." form and in any case.
        QTest::newRow("qualified ..") << "Clinical_Area..spTest_Echo" << "HEMODIALYSIS" << "CLINICAL_AREA";
        QTest::newRow("qualified .dbo.") << "clinical_area.dbo.SPTEST_ECHO" << "" << "CLINICAL_AREA";
        // An unqualified name resolves in the default database, matched ignoring case.
        QTest::newRow("unqualified in CLINICAL_AREA") << "spTest_Echo" << "CLINICAL_AREA" << "CLINICAL_AREA";
        QTest::newRow("unqualified in HemoDialysis") << "spTest_Echo" << "HemoDialysis" << "HEMODIALYSIS";
        // With no default database, an unqualified name finds nothing and the call throws, as does
        // an unknown name.
        QTest::newRow("unqualified, no default") << "spTest_Echo" << "" << "";
        QTest::newRow("unknown") << "BILLING..spNoSuch" << "BILLING" << "";
    }
    void procedureResolution()
    {
        QFETCH(QString, name);
        QFETCH(QString, defaultDb);
        QFETCH(QString, answeredBy);
        Fixture f;
        f.db().setDefaultDatabase(defaultDb);
        // An empty answeredBy marks a row where the call must throw DbError.
        if (answeredBy.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(db::DbError, f.db().callProcedure(name, {}));
            return;
        }
        // Three arguments, one of them null, for the three declared parameters.
        const auto rs = f.db().callProcedure(name, {QStringLiteral("a"), 2, QVariant()});
        QCOMPARE(rs.text(QStringLiteral("Db")), answeredBy);
        // f.server() records each call with the name as the caller wrote it and the arguments it
        // was given.
        QCOMPARE(f.server().calls().last().name, name);
        QCOMPARE(f.server().calls().last().args.size(), 3);
    }

    void procedureArgumentsBindToParameters_data()
    {
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("bound");   // empty: the call fails
        QTest::addColumn<int>("number");
        // With two arguments, @Mode takes its default "1" and @Extra its Null default, read back
        // as "null".
        QTest::newRow("defaults fill the rest") << QVariantList{"A", "B"} << "A|B|1|null" << 0;
        QTest::newRow("every parameter") << QVariantList{"A", "B", "2", "X"} << "A|B|2|X" << 0;
        // A null passed for @Mode stays null, empty in the join, instead of taking the default.
        // @Extra, not passed, is still "null".
        QTest::newRow("a null passed is passed") << QVariantList{"A", "B", QVariant()} << "A|B||null" << 0;
        // Five arguments for four parameters fail with number 8144. Leaving out a required one, or
        // passing none at all, fails with 201.
        QTest::newRow("one too many") << QVariantList{"A", "B", "2", "X", "Y"} << "" << 8144;
        QTest::newRow("a required one left out") << QVariantList{"A"} << "" << 201;
        QTest::newRow("none at all") << QVariantList{} << "" << 201;
    }
    void procedureArgumentsBindToParameters()
    {
        QFETCH(QVariantList, args);
        QFETCH(QString, bound);
        QFETCH(int, number);
        Fixture f;
        try {
            const auto rs = f.db().callProcedure(QStringLiteral("BILLING..spTest_Params"), args);
            QCOMPARE(rs.text(QStringLiteral("Args")), bound);
            // Reaching here is a success, which only a row expecting number 0 allows.
            QCOMPARE(number, 0);
        } catch (const db::DbError& e) {
            // A failure is only allowed for a row with an empty bound; its number is then checked.
            QVERIFY(bound.isEmpty());
            QCOMPARE(e.number(), number);
        }
    }

    void procedureReadingAnUndeclaredNameFails()
    {
        Fixture f;
        try {
            f.db().callProcedure(QStringLiteral("BILLING..spTest_Undeclared"), {QStringLiteral("A")});
            QFAIL("the procedure read a parameter it does not declare");
        } catch (const db::DbError& e) {
            // The refusal carries the number the connection defines for a read of an undeclared
            // name.
            QCOMPARE(e.number(), db::errors::UndeclaredVariable);
        }
    }

    void secondRegistrationOfANameIsRefused()
    {
        // One empty body is shared by every registration below; only names and parameters matter
        // here.
        const hospitaldb::Procedure body = [](hospitaldb::ProcedureCall&) { return db::Result{}; };
        // A registry of its own, so names are added and refused without touching the program's
        // registry.
        hospitaldb::Registry registry;
        registry.addProcedure(QStringLiteral("BILLING..spTest_Twice"), {"@A"}, body);
        // The same procedure in another spelling, with different case and .dbo., counts as a
        // second registration and throws std::logic_error.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.addProcedure(QStringLiteral("Billing.dbo.SPTEST_TWICE"), {}, body));
        // Parameter names that differ only in case are refused.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.addProcedure(QStringLiteral("BILLING..spTest_Params"), {"@A", "@a"}, body));
        // A procedure name without its database is refused.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.addProcedure(QStringLiteral("spTest_NoDatabase"), {}, body));
        // The first registration stays in place with its single parameter.
        QCOMPARE(registry.findProcedure(QStringLiteral("BILLING..spTest_Twice"), QString())->params.size(), 1);
        // The program's own procedures: a second one of a name never replaces the first.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, hospitaldb::Registry::instance().addProcedure(
                                                       QStringLiteral("PATIENT_DATA..spAddCashPatient"), {}, body));
        // The program's spAddCashPatient still has its ten parameters after the refused attempt.
        QCOMPARE(hospitaldb::Registry::instance().findProcedure(QStringLiteral("PATIENT_DATA..spAddCashPatient"), QString())->params.size(), 10);
        hospitaldb::Registry functions;
        // Functions are refused the same way: by name ignoring case, even with another argument
        // count.
        functions.addFunction(QStringLiteral("fn_Test"), 0, [](hospitaldb::FunctionCall&) { return QVariant(); });
        QVERIFY_THROWS_EXCEPTION(std::logic_error, functions.addFunction(QStringLiteral("FN_TEST"), 1,
                                                                         [](hospitaldb::FunctionCall&) { return QVariant(); }));
    }

    // A procedure's static object only keeps it; it enters at the first look-up, where a name
    // kept twice is refused. One kept after that enters at once.
    void proceduresKeptAtLoadEnterAtTheFirstLookUp()
    {
        const hospitaldb::Procedure body = [](hospitaldb::ProcedureCall&) { return db::Result{}; };
        hospitaldb::Registry registry;
        // addAtLoad only keeps the entry. The look-up below enters it under any spelling, and from
        // then on the name is taken.
        registry.addAtLoad(QStringLiteral("BILLING..spTest_Kept"), {"@A", "@B"}, body);
        QCOMPARE(registry.findProcedure(QStringLiteral("billing.dbo.SPTEST_KEPT"), QString())->params.size(), 2);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.addProcedure(QStringLiteral("BILLING..spTest_Kept"), {}, body));
        // After the first look-up, addAtLoad enters at once, so a repeat of the name throws right
        // away.
        registry.addAtLoad(QStringLiteral("BILLING..spTest_Late"), {"@A"}, body);
        QVERIFY(registry.findProcedure(QStringLiteral("spTest_Late"), QStringLiteral("BILLING")));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.addAtLoad(QStringLiteral("Billing..spTest_Late"), {}, body));

        hospitaldb::Registry kept;
        kept.addAtLoad(QStringLiteral("BILLING..spTest_Twice"), {"@A"}, body);
        kept.addAtLoad(QStringLiteral("Billing.dbo.SPTEST_TWICE"), {}, body);
        // Two kept spellings of one name are only refused when the first look-up enters them both.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, kept.findProcedure(QStringLiteral("BILLING..spTest_Twice"), QString()));

        hospitaldb::Registry before;
        before.addAtLoad(QStringLiteral("BILLING..spTest_First"), {"@A"}, body);
        // addProcedure also enters the kept entries first, so a name already kept is refused and
        // the kept entry stays.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, before.addProcedure(QStringLiteral("billing..sptest_first"), {}, body));
        QCOMPARE(before.findProcedure(QStringLiteral("BILLING..spTest_First"), QString())->params.size(), 1);
    }

    // The stand-in registers about two hundred procedures, functions and schema parts as it
    // loads. A program linked with it allocates no more as it loads than one linked with all it
    // needs but the stand-in (its built-in scripts too): each registration links a record of
    // constants, and its entry is built at the registry's first use.
    void loadingTheStandInAllocatesNothing()
    {
        // Runs a helper program from this test's folder and reads the count it prints. A failure
        // to start, a crash, a nonzero exit or unreadable output all give -1.
        const auto allocationsAtLoad = [](const char* program) {
            QProcess p;
            p.start(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(program)), {});
            bool ok = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
            // toLong gets &ok only when the process succeeded, so a failed run keeps ok false.
            const long count = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toLong(ok ? &ok : nullptr);
            return ok ? count : -1L;
        };
        const long without = allocationsAtLoad("load_allocations_without");
        const long standIn = allocationsAtLoad("load_allocations_standin");
        QVERIFY(without >= 0);
        QVERIFY(standIn >= 0);
        QCOMPARE(standIn - without, 0L);
        // The registrations are all there at the first use.
        QVERIFY(hospitaldb::Registry::instance().findProcedure(QStringLiteral("CLINICAL_AREA..Nurse_addecg_rep"), QString()));
    }

    // A static object that registers after the registry's first use of its kind (a library
    // loaded later) adds its entry at once; a second one of a name is refused at once.
    void registrationAfterTheFirstUseEntersAtOnce()
    {
        hospitaldb::Registry& registry = hospitaldb::Registry::instance();
        // This look-up makes sure the registry's first use has happened before the late
        // registrations below.
        QVERIFY(registry.findProcedure(QStringLiteral("BILLING..spTest_Params"), QString()));
        QVERIFY(!registry.schemaParts().isEmpty());
        QVERIFY(!registry.functions().empty());
        const auto body = [](hospitaldb::ProcedureCall&) { return db::Result{}; };
        // A function-local static is built when control first reaches it, here after the first
        // use. Its entry must be there at once with @A required, @B defaulting to "x", and @C
        // optional with a null default.
        static const hospitaldb::RegisterProcedure late(u"BILLING..spTest_LateStatic", {"@A", {"@B", "x"}, {"@C", hospitaldb::Null}}, body);
        const hospitaldb::ProcedureEntry* entry = registry.findProcedure(QStringLiteral("spTest_LateStatic"), QStringLiteral("BILLING"));
        QVERIFY(entry);
        QCOMPARE(entry->params.size(), 3);
        QVERIFY(entry->params[0].required);
        QCOMPARE(entry->params[1].defaultValue, QVariant(QStringLiteral("x")));
        QVERIFY(!entry->params[2].required && entry->params[2].defaultValue.isNull());
        // A temporary registering the same name in another spelling throws from its constructor.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, hospitaldb::RegisterProcedure(u"billing.dbo.SPTEST_LATESTATIC", {"@A"}, body));

        // A schema part registered after the first use is in schemaParts() at once, and a function
        // likewise in functions().
        static const hospitaldb::RegisterSchema lateSchema([] { return hospitaldb::SchemaPart{QStringLiteral("BILLING.lateStatic")}; });
        const QList<hospitaldb::SchemaPart> parts = registry.schemaParts();
        QVERIFY(std::any_of(parts.cbegin(), parts.cend(),
                            [](const hospitaldb::SchemaPart& p) { return p.name == QStringLiteral("BILLING.lateStatic"); }));
        static const hospitaldb::RegisterFunction lateFunction(u"fn_TestLateStatic", 0, [](hospitaldb::FunctionCall&) { return QVariant(); });
        QVERIFY(std::any_of(registry.functions().cbegin(), registry.functions().cend(),
                            [](const hospitaldb::FunctionEntry& f) { return f.name == QStringLiteral("fn_TestLateStatic"); }));
    }

    void schemaPartsRunAfterThePartsTheyName()
    {
        // Builds a part with only a name and the names it must follow; its other fields stay
        // empty.
        auto part = [](const char* name, QStringList after = {}) {
            return hospitaldb::SchemaPart{QString::fromLatin1(name), {}, nullptr, after};
        };
        auto names = [](const QList<hospitaldb::SchemaPart>& parts) {
            QStringList out;
            for (const auto& p : parts)
                out << p.name;
            return out;
        };
        hospitaldb::Registry registry;
        // The parts are added out of order, yet come back with each part after every part it
        // names: A.rooms before C.rates, and both C.rates and D.patients before B.charges.
        registry.addSchema(part("C.rates", {"A.rooms"}));
        registry.addSchema(part("B.charges", {"C.rates", "D.patients"}));
        registry.addSchema(part("D.patients"));
        registry.addSchema(part("A.rooms"));
        QCOMPARE(names(registry.schemaParts()), (QStringList{"A.rooms", "C.rates", "D.patients", "B.charges"}));
        // "a.ROOMS" is A.rooms ignoring case and is refused as soon as it is added.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.addSchema(part("a.ROOMS")));

        hospitaldb::Registry missing;
        missing.addSchema(part("A.rooms", {"Z.nowhere"}));
        // A named part that was never added, and a circle of two parts, are both refused only when
        // schemaParts() orders the parts.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, missing.schemaParts());
        hospitaldb::Registry circle;
        circle.addSchema(part("A.rooms", {"B.rates"}));
        circle.addSchema(part("B.rates", {"A.rooms"}));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, circle.schemaParts());
        // The program's own parts are in a workable order.
        QVERIFY(!hospitaldb::Registry::instance().schemaParts().isEmpty());
    }

    void procedureArgumentsArriveInOrder()
    {
        Fixture f;
        // A trailing blank, an integer and an empty text arrive as passed and in order, with 12
        // reaching the procedure as the text "12".
        const auto rs = f.db().callProcedure(QStringLiteral("CLINICAL_AREA..spTest_Echo"),
                                             {QStringLiteral("O'Brien "), 12, QStringLiteral("")});
        QCOMPARE(rs.text(QStringLiteral("Args")), QStringLiteral("O'Brien |12|"));
    }

    void counterTakersNeverShareANumber()
    {
        Fixture f;
        // The table is created with the one-dot form, which needs no rewrite.
        f.db().execute(QStringLiteral("create table if not exists BILLING.tbTestCounter (Code varchar(5), Num int)"));
        f.db().execute(QStringLiteral("insert into BILLING..tbTestCounter (Code, Num) values ('OC', 100)"));
        // Two separate connections on the same data, standing for two stations.
        auto station1 = db::Connection::open(f.connectionString());
        auto station2 = db::Connection::open(f.connectionString());
        QList<qint64> taken;
        for (int i = 0; i < 20; ++i) {
            // The stations alternate, so each advance must see the number the other one took last.
            db::Connection& c = (i % 2 == 0) ? *station1 : *station2;
            // "oc " matches 'OC' under the text collation. advanceCounter answers the new value,
            // so from 100, twenty takes give 101 to 120.
            taken << c.advanceCounter(QStringLiteral("BILLING..tbTestCounter"), QStringLiteral("Num"), QStringLiteral("Code = ?"),
                                      {QStringLiteral("oc ")});
        }
        QCOMPARE(taken.first(), 101);
        QCOMPARE(taken.last(), 120);
        // No number appears twice among the twenty taken.
        QCOMPARE(QSet<qint64>(taken.begin(), taken.end()).size(), 20);
    }

    void counterRollsBackWithItsTransaction()
    {
        Fixture f;
        f.db().execute(QStringLiteral("create table if not exists BILLING.tbTestCounter (Code varchar(5), Num int)"));
        f.db().execute(QStringLiteral("insert into BILLING..tbTestCounter (Code, Num) values ('OC', 5)"));
        f.db().beginTrans();
        // Inside the transaction the advance answers 6 from 5. The rollback puts the stored value
        // back to 5, so the counter belongs to the transaction.
        QCOMPARE(f.db().advanceCounter(QStringLiteral("BILLING..tbTestCounter"), QStringLiteral("Num"), QStringLiteral("Code = 'OC'")), 6);
        f.db().rollbackTrans();
        // number() answers a double, hence 5.0.
        QCOMPARE(f.db().openRecordset(QStringLiteral("select Num from BILLING..tbTestCounter")).number(QStringLiteral("Num")), 5.0);
    }

    void refusedCommitLeavesTheTransactionToRollBack()
    {
        auto backend = std::make_unique<RefusingCommitBackend>();
        // A raw pointer kept to read the log after the connection takes ownership; it stays valid
        // while conn lives.
        RefusingCommitBackend* server = backend.get();
        db::Connection conn(std::move(backend), QString());
        conn.beginTrans();
        // The refused commit throws, and the connection still counts itself in the transaction, so
        // the caller must roll back.
        QVERIFY_THROWS_EXCEPTION(db::DbError, conn.commitTrans());
        QVERIFY(conn.inTransaction());
        conn.rollbackTrans();
        QVERIFY(!conn.inTransaction());
        // The server saw exactly one commit attempt and then the rollback.
        QCOMPARE(server->log, (QStringList{"begin", "commit", "rollback"}));
    }

    void rollbackAfterTheServerAlreadyRolledBack()
    {
        Fixture f;
        f.db().beginTrans();
        f.db().execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum) values ('T1')"));
        f.db().execute(QStringLiteral("ROLLBACK"));   // what a full disk or an I/O error does
        // rollbackTrans after SQLite has already ended the transaction must not throw, and must
        // clear the connection's transaction state.
        f.db().rollbackTrans();
        QVERIFY(!f.db().inTransaction());
        // A new transaction works afterwards. Only T2 remains, because T1 went with the server's
        // own rollback.
        f.db().beginTrans();
        f.db().execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum) values ('T2')"));
        f.db().commitTrans();
        QCOMPARE(f.db().openRecordset(QStringLiteral("select HospNum from PATIENT_DATA..tbMaster")).text(QStringLiteral("HospNum")),
                 QStringLiteral("T2"));
    }

    // A save that writes to several files commits through a super-journal beside REPORTS.db,
    // which a station stopped in the middle of the commit leaves behind: it is readable by its
    // owner only, as the files it lists are. (Here its removal is held back, as a stop would.)
    void aSuperJournalLeftBehindIsTheOwnersOnly()
    {
        Fixture f;
        f.db().openRecordset(QStringLiteral("select count(*) from PASSWORD..tbpasswordmaster"));
        // Throw-away databases skip the syncs and, with them, the super-journal; these two keep them.
        sqlite3* handle = static_cast<hospitaldb::EmbeddedBackend&>(f.db().backend()).handle();
        QCOMPARE(sqlite3_exec(handle, "PRAGMA PATIENT_DATA.synchronous=FULL; PRAGMA PASSWORD.synchronous=FULL", nullptr, nullptr,
                              nullptr), SQLITE_OK);
        // The unix VFS lets a system call be swapped by name; the call below puts
        // keepSuperJournals in place of unlink.
        sqlite3_vfs* files = sqlite3_vfs_find("unix");
        QVERIFY(files && files->xSetSystemCall);
        keptSuperJournals().clear();
        // The hook holds for the whole process, so the scope guard puts the default back even if a
        // step below throws.
        QCOMPARE(files->xSetSystemCall(files, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(&keepSuperJournals)), SQLITE_OK);
        {
            // Passing nullptr restores the default unlink.
            const auto restore = qScopeGuard([files] { files->xSetSystemCall(files, "unlink", nullptr); });
            f.db().beginTrans();
            f.db().execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum) values ('T1')"));
            f.db().execute(QStringLiteral("insert into PASSWORD..tbpasswordmaster (EmployeeID) values ('T1')"));
            // The commit writes two files, so SQLite writes a super-journal and then asks to
            // unlink it, which the hook records and skips.
            f.db().commitTrans();
        }
        QVERIFY(!keptSuperJournals().isEmpty());
        for (const QString& file : keptSuperJournals()) {
            // The super-journal sits beside REPORTS.db, the main file.
            QVERIFY2(QFileInfo(file).fileName().startsWith(QStringLiteral("REPORTS.db-mj")), qPrintable(file));
            const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
            // No group or other permission bit may be set on it.
            QCOMPARE(QFileInfo(file).permissions() & others, QFileDevice::Permissions());
            QVERIFY(QFileInfo(file).permissions() & QFileDevice::ReadOwner);
            // The test removes the kept file itself, since the hook left it on disk.
            QFile::remove(file);
        }
    }

    void transactionSpansDatabases()
    {
        Fixture f;
        f.db().beginTrans();
        f.db().execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum) values ('T1')"));
        f.db().execute(QStringLiteral("insert into PASSWORD..tbpasswordmaster (EmployeeID) values ('T1')"));
        // One rollback undoes the inserts in both databases, so the transaction spans every
        // database written.
        f.db().rollbackTrans();
        QVERIFY(f.db().openRecordset(QStringLiteral("select * from PATIENT_DATA..tbMaster")).isEmpty());
        QVERIFY(f.db().openRecordset(QStringLiteral("select * from PASSWORD..tbpasswordmaster")).isEmpty());
    }

    void serverClockCanBeSet()
    {
        Fixture f;
        const QDateTime at(QDate(2026, 12, 25), QTime(17, 0, 1));
        // freezeAt fixes getdate() at that moment, and a connection opened afterwards reads
        // exactly it.
        f.server().freezeAt(at);
        auto other = db::Connection::open(f.connectionString());
        QCOMPARE(other->openRecordset(QStringLiteral("select getdate() as Now")).dateTime(QStringLiteral("Now")), at);
        // setNow sets a clock that runs on, so the next read is only checked to be within a
        // minute.
        f.server().setNow(at.addDays(1));
        const QDateTime running = f.db().openRecordset(QStringLiteral("select GetDate() as Now")).dateTime(QStringLiteral("Now"));
        // The clock runs on from the time set: the statement read it within a minute of it, on
        // however busy a machine.
        QVERIFY2(qAbs(running.secsTo(at.addDays(1))) <= 60, qPrintable(running.toString(Qt::ISODateWithMs)));
    }

    void scalarFunctionsReadTheDatabases()
    {
        Fixture f;
        // HospNum 1 and 2 get SANTOS, and 3 gets REYES.
        for (const char* id : {"1", "2", "3"})
            f.db().execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName) values (?, ?)"),
                           {QString::fromLatin1(id), QString::fromLatin1(id) == QLatin1String("3") ? "REYES" : "SANTOS"});
        // The qualified function name is rewritten to its bare form. "santos " matches both SANTOS
        // rows, so N is 2.
        const auto rs = f.db().openRecordset(QStringLiteral("select Patient_data.dbo.fn_TestCountMasters(?) as N"), {QStringLiteral("santos ")});
        QCOMPARE(rs.number(QStringLiteral("N")), 2.0);
        // The failing query inside fn_TestBroken surfaces as a DbError from the outer
        // openRecordset, and its BUILD_FILE qualifier is dropped like any other.
        QVERIFY_THROWS_EXCEPTION(db::DbError, f.db().openRecordset(QStringLiteral("select BUILD_FILE.dbo.fn_TestBroken() as X")));
    }

    void patientNameAndAddressFunctions()
    {
        Fixture f;
        // MiddleName is null, and the name is expected as "CRUZ, ANA" with nothing in its place.
        f.db().execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, HouseStreet,"
                                      " Address, ZipCode) values ('7', 'CRUZ', 'ANA', null, '12 Rizal St.', 'Port Alder', '4100')"));
        const auto rs = f.db().openRecordset(QStringLiteral(
            "Select Patient_data.dbo.fn_GetPatientName(?)as PxName, Patient_Data.dbo.fn_GetCompleteAddress(?)as PxAddress, "
            "Patient_data.dbo.fn_GetPatientName('none') as Missing"), {QStringLiteral("7"), QStringLiteral("7")});
        QCOMPARE(rs.text(QStringLiteral("PxName")), QStringLiteral("CRUZ, ANA"));
        // The address is the street, a comma, the town, then the zip code after a blank.
        QCOMPARE(rs.text(QStringLiteral("PxAddress")), QStringLiteral("12 Rizal St., Port Alder 4100"));
        // A HospNum with no master row gives null.
        QVERIFY(rs.isNull(QStringLiteral("Missing")));
    }

    // The server's date functions, as the scripts' procedures use them to bound a period.
    void dateFunctionsCountAsTheServer_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("value");
        // datediff counts boundaries crossed, not time elapsed: two minutes across midnight are
        // one day, and one day across a year end is one year.
        QTest::newRow("days across midnight") << "datediff(day, '2024-03-04 23:59:00.000', '2024-03-05 00:01:00.000')" << "1";
        QTest::newRow("years: one boundary") << "datediff(year, '2024-12-31 00:00:00.000', '2025-01-01 00:00:00.000')" << "1";
        // Jan 31 to Mar 1 crosses two month boundaries, giving 2.
        QTest::newRow("months") << "datediff(month, '2024-01-31 00:00:00.000', '2024-03-01 00:00:00.000')" << "2";
        // dd is a short form of day, and a later start gives a negative count.
        QTest::newRow("backwards") << "datediff(dd, '2024-03-05 00:00:00.000', '2024-03-01 00:00:00.000')" << "-4";
        // datediff from 0 counts the days since the zero date, and adding them back onto 0 gives
        // the day's first instant. Adding one more day gives the next day's first instant, here
        // across the leap day.
        QTest::newRow("the day's first instant") << "dateadd(day, datediff(day, 0, '2024-03-04 15:20:00.000'), 0)"
                                                 << "2024-03-04 00:00:00.000";
        QTest::newRow("the next day's first instant") << "dateadd(day, datediff(day, 0, '2024-02-29 15:20:00.000') + 1, 0)"
                                                      << "2024-03-01 00:00:00.000";
        // A month on from Jan 31 in a leap year lands on Feb 29, the last day of the month.
        QTest::newRow("a month on from its last day") << "dateadd(month, 1, '2024-01-31 08:00:00.000')" << "2024-02-29 08:00:00.000";
        // year, month and day answer numbers, so concat shows 3 and 4 without leading zeros.
        QTest::newRow("year, month and day") << "concat(year('2024-03-04 15:20:00.000'), '-', month('2024-03-04 15:20:00.000'), '-',"
                                                " day('2024-03-04 15:20:00.000'))" << "2024-3-4";
        // A null date makes datediff null, so isnull picks -1.
        QTest::newRow("null date") << "isnull(datediff(day, null, '2024-03-04 00:00:00.000'), -1)" << "-1";
        // 86399997 ms is 24 hours less 3 ms, so adding it to a day's first instant gives that
        // day's 23:59:59.997. This holds on the last day of year 9999 too.
        QTest::newRow("a period's last instant") << "dateadd(ms, 86399997, dateadd(day, datediff(day, 0, '2024-03-04 15:20:00.000'), 0))"
                                                 << "2024-03-04 23:59:59.997";
        QTest::newRow("the last instant of the last day") << "dateadd(millisecond, 86399997, '9999-12-31 00:00:00.000')"
                                                          << "9999-12-31 23:59:59.997";
        // From 23:59:59.997 to midnight is 3 ms.
        QTest::newRow("milliseconds between") << "datediff(ms, '2024-03-04 23:59:59.997', '2024-03-05 00:00:00.000')" << "3";
    }
    void dateFunctionsCountAsTheServer()
    {
        QFETCH(QString, expression);
        QFETCH(QString, value);
        Fixture f;
        // The value is read back as text, so the rows compare its text form, with ".000"
        // milliseconds for date-times.
        QCOMPARE(f.db().openRecordset(QStringLiteral("select ") + expression + QStringLiteral(" as V")).text(QStringLiteral("V")), value);
    }

    void lenIgnoresTrailingBlanks()
    {
        Fixture f;
        // The two trailing blanks are not counted, so the length is 2.
        QCOMPARE(f.db().openRecordset(QStringLiteral("select len('ab  ') as L")).number(QStringLiteral("L")), 2.0);
    }
};

// QTEST_MAIN builds the application object, which loadingTheStandInAllocatesNothing needs for
// applicationDirPath, and then runs every slot.
QTEST_MAIN(TestEmbedded)
#include "tst_embedded.moc"
