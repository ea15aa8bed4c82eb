#pragma once
// The procedures and views that the scripts of sql/ add to the hospital's databases, run by the
// stand-in from the scripts themselves: the scripts are the one source of their bodies.
#include "hospitaldb/Registry.h"
#include "hospitaldb/TsqlRewrite.h"
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

namespace hospitaldb {

// A type as a script declares a parameter or a variable: "varchar(20)", "numeric(18,4)",
// "datetime", "int", "bit".
struct ScriptType {
    QString name;          // lower case
    int length = -1;       // of a text type; -1 when not given or max
    int precision = 18;    // of numeric and decimal
    int scale = 0;
    // A value as the server holds it once assigned to this type: text cut to the length (as the
    // server cuts a parameter or a variable), numbers rounded to the scale, dates read from text.
    // Text that is no date for a date type fails with 241, no number for a number type with 8114
    // (numeric) or 245 (int); null stays null.
    QVariant convert(const QVariant& value) const;
};

// One statement of a body: a block (BEGIN ... END), an IF with its branches, or one simple
// statement (its words, to be read when it runs).
struct ScriptStatement {
    enum class Kind { Block, If, Simple };
    Kind kind = Kind::Simple;
    QList<TsqlToken> tokens;              // Simple: the statement; If: the condition
    QList<ScriptStatement> children;      // Block: its statements; If: the branch, then the ELSE branch if any
};

struct ScriptParameter {
    QString name;        // "@IdNum"
    ScriptType type;
    QVariant defaultValue;
    bool required = true;
};

// A procedure as a script creates it (CREATE OR ALTER PROCEDURE dbo.Name ... AS BEGIN ... END).
struct ScriptProcedure {
    QString database;    // of the script's USE
    QString name;        // without dbo.
    QString script;      // the script's file name
    QList<ScriptParameter> parameters;
    ScriptStatement body;
    QString qualifiedName() const { return database + QStringLiteral("..") + name; }
    QList<Param> params() const;
};

// What the scripts create: procedures, and views by their normalised names ("billing.vwname"),
// each as its select.
struct ScriptObjects {
    QList<std::shared_ptr<const ScriptProcedure>> procedures;
    QHash<QString, QString> views;
};

// Reads a script: batches separated by GO lines, USE naming the database of what follows.
// A procedure whose text the reader cannot take fails with std::runtime_error naming it.
void readScript(const QString& fileName, const QString& text, ScriptObjects& into);

// The scripts built into the program (sql/billing.sql, clinical_area.sql, ...), read once.
const ScriptObjects& builtInScripts();

// Runs a procedure's body on the call's connection with its arguments bound to the declared
// parameters; views of `objects` named in a statement are read through their selects. The
// answer is the first result set a statement gives (as a client reads a procedure's answer).
db::Result runScriptProcedure(const ScriptProcedure& procedure, const ScriptObjects& objects, ProcedureCall& call);

// Registers the built-in scripts' procedures with the stand-in (Registry does, at its first
// look-up).
void registerScriptProcedures(Registry& registry);

} // namespace hospitaldb
