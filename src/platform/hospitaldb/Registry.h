#pragma once
#include "platform/db/Backend.h"
#include "platform/db/Connection.h"
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <list>

namespace hospitaldb {

// The eleven hospital databases of the embedded stand-in.
const QStringList& databaseNames();

// One server-side procedure of the stand-in. It receives the calling connection (its
// default database and transaction) and the arguments in order, and answers its rows.
struct ProcedureCall {
    db::Connection& connection;
    QVariantList args;
    QString arg(int i) const;          // "" when the argument is missing or null
    QVariant value(int i) const;
};
using Procedure = std::function<db::Result(ProcedureCall&)>;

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
// server's collation), indexes, and demo rows that a first run seeds once.
struct SchemaPart {
    QString name;                                  // unique, e.g. "PATIENT_DATA.tbHospitalInfo"
    QStringList statements;                        // run on every open; must be idempotent
    std::function<void(db::Connection&)> demo;     // run once per data folder, demo databases only
    int order = 100;                               // demo seeding order (lower first)
};

class Registry {
public:
    static Registry& instance();
    void addProcedure(const QString& qualifiedName, Procedure procedure);
    void addSchema(SchemaPart part);
    void addFunction(const QString& name, int argCount, ScalarFunction function);
    const std::list<FunctionEntry>& functions() const { return m_functions; }
    // Finds a procedure by name; an unqualified name resolves in the default database.
    const Procedure* findProcedure(const QString& name, const QString& defaultDatabase) const;
    QList<SchemaPart> schemaParts() const;

private:
    QHash<QString, Procedure> m_procedures;
    QList<SchemaPart> m_schema;
    std::list<FunctionEntry> m_functions;   // a list: entries keep their address for the handle
};

// Registration at load time: one static object per file.
struct RegisterProcedure {
    RegisterProcedure(const QString& qualifiedName, Procedure procedure)
    {
        Registry::instance().addProcedure(qualifiedName, std::move(procedure));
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

// An argument for a number column, as the server converts it: "" and null are 0, any other
// text that is not a number is refused ("Error converting data type varchar to numeric.").
double numericArg(const QVariant& value);

// Turns a recordset into a procedure result (procedures often answer a select).
db::Result toResult(const db::Recordset& rs);

} // namespace hospitaldb
