#pragma once
#include "platform/db/Backend.h"
#include "platform/db/Connection.h"
#include "platform/text/Numbers.h"
#include <QString>
#include <QStringList>
#include <QAnyStringView>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <vector>

namespace hospitaldb {

// The eleven hospital databases of the embedded stand-in.
const QStringList& databaseNames();

// A parameter of a stand-in procedure, declared as the server declares it:
//     "@HospNum"                 required
//     {"@Remarks", ""}           may be left out; then "" (any QVariant default)
//     {"@Discharged", Null}      may be left out; then null
struct NullDefault {};
inline constexpr NullDefault Null{};
struct Param {
    Param(const char* name) : name(QString::fromLatin1(name)) {}
    Param(const char* name, QVariant defaultValue)
        : name(QString::fromLatin1(name)), defaultValue(std::move(defaultValue)), required(false) {}
    Param(const char* name, NullDefault) : name(QString::fromLatin1(name)), required(false) {}
    QString name;            // as declared, "@Name"
    QVariant defaultValue;
    bool required = true;
};

// One call of a stand-in procedure: the calling connection (its default database and its
// transaction) and the arguments bound to the declared parameters, read by name ("@HospNum"
// or "HospNum", any case). Reading a name the procedure does not declare is an error (137).
class ProcedureCall {
public:
    ProcedureCall(db::Connection& connection, const QList<Param>& params, QVariantList values)
        : connection(connection), m_params(&params), m_values(std::move(values)) {}
    db::Connection& connection;
    QString arg(QAnyStringView name) const;    // as text; "" when null
    QVariant value(QAnyStringView name) const;
    // A date-time argument (bound as a date-time, or text the server reads as one) in the
    // stand-in's stored form; null when null or blank. Text that is no date is error 241.
    QVariant dateTime(QAnyStringView name) const;

private:
    const QList<Param>* m_params;
    QVariantList m_values;
};
using Procedure = std::function<db::Result(ProcedureCall&)>;

// A procedure as registered: its qualified name, its parameters and its body.
struct ProcedureEntry {
    QString name;
    QList<Param> params;
    Procedure body;
    // Binds the arguments of a call in order, as the server does: more arguments than
    // parameters fail with 8144, a required parameter left out with 201.
    ProcedureCall bind(db::Connection& connection, const QVariantList& args) const;
};

// One scalar function of the server (called in statements as db.dbo.fn_Name(...)). It receives
// its arguments and can read the databases of the statement that calls it.
struct FunctionCall {
    QVariantList args;
    std::function<db::Result(const QString& sql, const QVariantList& params)> query;
    QString arg(int i) const;          // "" when the argument is missing or null
};
using ScalarFunction = std::function<QVariant(FunctionCall&)>;
struct FunctionEntry {
    QString name;       // unqualified, as statements call it once the rewrite drops the database
    int argCount;
    ScalarFunction function;
};

// A piece of the stand-in's schema: tables (CREATE TABLE IF NOT EXISTS ...; text columns get the
// server's collation), indexes, and demo rows that a first run seeds once. A part that needs
// another part's tables or demo rows (it adds columns to them, updates their rows, or its rows
// refer to them) names that part in `after`; parts run after the parts they name, otherwise in
// the order of their names.
struct SchemaPart {
    QString name;                                  // unique, e.g. "PATIENT_DATA.tbHospitalInfo"
    QStringList statements;                        // run on every open; must be idempotent
    std::function<void(db::Connection&)> demo;     // run once per data folder, demo databases only
    QStringList after;                             // names of the parts this one builds on
};

// What the stand-in server knows: procedures, scalar functions and schema parts, registered at
// load time by one static object each (below). Registering a name twice is a fault of the
// program, not something link order may settle: it throws std::logic_error. The procedures
// registered at load are only kept then, and enter the table at the first look-up (a start
// that calls none pays nothing for them); a name among them registered twice throws there.
class Registry {
public:
    static Registry& instance();
    void addProcedure(const QString& qualifiedName, QList<Param> params, Procedure body);
    // The same for a procedure's static object: kept until the first look-up.
    void addAtLoad(const QString& qualifiedName, QList<Param> params, Procedure body);
    void addSchema(SchemaPart part);
    void addFunction(const QString& name, int argCount, ScalarFunction function);
    const std::list<FunctionEntry>& functions() const { return m_functions; }
    // Finds a procedure by name; an unqualified name resolves in the default database.
    const ProcedureEntry* findProcedure(const QString& name, const QString& defaultDatabase) const;
    // Every procedure, as registered.
    QList<const ProcedureEntry*> procedures() const;
    // The parts in the order they run: each after the parts it names. A part naming one that
    // is not registered, or parts naming each other in a circle, throw std::logic_error.
    QList<SchemaPart> schemaParts() const;

private:
    // The procedures of the scripts of sql/ join the registered ones at the first look-up.
    // The procedures registered at load enter at the same moment, before them.
    void addScriptProcedures() const;
    void enterProcedure(const QString& qualifiedName, QList<Param> params, Procedure body);
    mutable std::once_flag m_scriptsAdded;
    std::vector<ProcedureEntry> m_atLoad;
    bool m_entering = false;
    std::atomic<bool> m_entered{false};
    QHash<QString, ProcedureEntry> m_procedures;
    QList<SchemaPart> m_schema;
    std::list<FunctionEntry> m_functions;   // a list: entries keep their address for the handle
};

// Registration at load time, one static object per procedure:
//
//     // spVelmor_GetPatient kind, text: ...
//     const RegisterProcedure getPatient(QStringLiteral("CLINICAL_AREA..spVelmor_GetPatient"),
//         {"@Kind", "@Text", {"@Current", "1"}},
//         [](ProcedureCall& call) { ... call.arg("@Kind") ... });
struct RegisterProcedure {
    RegisterProcedure(const QString& qualifiedName, QList<Param> params, Procedure body)
    {
        Registry::instance().addAtLoad(qualifiedName, std::move(params), std::move(body));
    }
};
struct RegisterFunction {
    RegisterFunction(const QString& name, int argCount, ScalarFunction function)
    {
        Registry::instance().addFunction(name, argCount, std::move(function));
    }
};
struct RegisterSchema {
    explicit RegisterSchema(SchemaPart part) { Registry::instance().addSchema(std::move(part)); }
};

// An argument for a number column declared numeric(p, s), as the server takes it: a number as
// it is; "" and null are 0; any other text must be a number as a whole, or it is refused
// ("Error converting data type varchar to numeric.", 8114); a value the column cannot hold is
// refused ("Arithmetic overflow error converting numeric to data type numeric.", 8115).
double numericArg(const QVariant& value, text::NumericColumn column);
// The same for a line's quantity and for money (unit price, amount, package amount).
inline double quantityArg(const QVariant& value) { return numericArg(value, text::kQuantityColumn); }
inline double moneyArg(const QVariant& value) { return numericArg(value, text::kMoneyColumn); }

// Turns a recordset into a procedure result (procedures often answer a select).
db::Result toResult(const db::Recordset& rs);

} // namespace hospitaldb
