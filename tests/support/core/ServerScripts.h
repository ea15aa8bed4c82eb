#pragma once
// Reading the DBA's scripts of sql/, the contract and the statement log as SQL Server would take them:
// what the static tests of the scripts (tst_dbascripts) and the opt-in test on a real server
// (tst_sqlserver) share.
#include <QHash>
#include <QStringList>
#include <QVariant>

namespace testing {

// The batches of a script, split at the lines that hold GO alone (as sqlcmd splits them); blank ones left out.
QStringList sqlBatches(const QString& script);

// Each IF or WHILE of the text whose condition tests OBJECT_ID('x') and reads x as well (FROM or JOIN): on a
// server without x, deferred name resolution stops the batch with error 208 before the test runs. A read in
// the statement the condition guards is not reached and is fine. One line each: the line number and the name.
QStringList conditionsReadingWhatTheyTest(const QString& text);

// A module's text as the scripts' checks read it for a word of its code: every comment, string literal and
// bracketed name blanked out, each run of blanks (spaces, tabs, line breaks) one space, a space at either end.
QString codeOf(const QString& text);
// Whether `text` matches the LIKE `pattern` as SQL Server compares them under a case-insensitive collation
// (% any text, _ one character, [abc] [a-z] [^...] one character of a set).
bool sqlLike(const QString& text, const QString& pattern);

// The procedures a script creates (CREATE OR ALTER PROCEDURE), by "DATABASE..name" (the name in lower
// case, the database of the last USE before it), with their parameters' names in order, lower case.
QHash<QString, QStringList> createdProcedures(const QString& script);

// contract.tsv as the scripts' generator writes it.
struct ContractParameter {
    QString name, type;
    bool optional = false;
};
struct ContractProcedure {
    QString database, name, owner;
    QList<ContractParameter> parameters;
};
struct ContractTable {
    QString database, name, owner;
    QStringList columns;
};
struct Contract {
    QList<ContractTable> tables;   // tables and views, in order
    QList<ContractProcedure> procedures;
    QStringList functions;         // DATABASE..fn_Name
};
Contract readContract(const QString& text);

// The scripts in the order a DBA runs them (sql/README.md shows the same order): on a hospital's server, or on
// a stand-alone test server (its tables, the stubs of the hospital's procedures and the mapping points first).
QStringList installOrder(bool testServer);
// The order that sql/README.md gives: the scripts of its `for f in ...` line (the test server's is the one
// that names test-server/), each with ".sql".
QStringList readmeInstallOrder(const QString& readme, bool testServer);

// One distinct statement that the program sent (the log's "program" lines, its transaction and USE
// statements aside), as the server receives it: a procedure call as EXEC name ?, ?, ...
struct LoggedStatement {
    QString kind, text;
    QStringList types;
    QStringList programs;
};
QList<LoggedStatement> programStatements(const QString& log);
// A value of a type the log records ("nvarchar", "int", "datetime", ..., "null").
QVariant sampleValue(const QString& type);

// The replay of the statement log on a test server (tst_sqlserver) binds values of the logged types, text '1' and
// numbers 1, to every marker. A call of the program's that needs rows of the test server to run as a station runs
// it (spInv_AppendStockCard refuses a location without an on-hand row of the item) is replayed twice: once after
// its `seed`, as a station calls it, where it must pass; once after its `clear`, where the server must refuse it
// in the procedure's own words (`refusal`). Each statement of a seed or a clear binds the call's own values of the
// procedure's parameters it names (by their names in contract.tsv, so that an argument added to the procedure
// needs no edit here), in order.
struct ReplayStatement {
    QString text;
    QStringList parameters;
};
struct ReplayNeed {
    QString procedure;   // DATABASE..name, as the program calls it
    QList<ReplayStatement> seed, clear;
    QString refusal;
};
const QList<ReplayNeed>& replayNeeds();

// One step of the replay, run inside a transaction that is rolled back: each statement `before` with its values,
// then `text` with `values`. It passes where the server answers no error, or, where `refusal` is set, an error
// that holds it. `problem` says why the step could not be made (a parameter the contract no longer names).
struct ReplayStep {
    QString name;   // its number and what it runs, for the test's row
    QList<QPair<QString, QVariantList>> before;
    QString text;
    QVariantList values;
    QString refusal;
    QStringList programs;
    QString problem;
};
QList<ReplayStep> replaySteps(const QList<LoggedStatement>& statements, const Contract& contract);

// The stubs of the hospital's procedures (test-server/hospital-stubs.sql) with every parameter renamed
// @Arg1, @Arg2, ... in order: a hospital whose names are not the stand-in's.
QString withOtherParameterNames(const QString& stubs);
// The CREATE batch of one stub (by its name) with its last parameter left out.
QString withOneArgumentShort(const QString& stubs, const QString& procedure);

} // namespace testing
