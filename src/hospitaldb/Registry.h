#pragma once
#include "platform/db/Backend.h"
#include "platform/db/Connection.h"
#include "platform/text/Numbers.h"
#include <QString>
#include <QStringList>
#include <QAnyStringView>
#include <QVariantList>
#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <type_traits>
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

// A parameter as a procedure's static object declares it, in the same three forms as a Param
// (a default is a text or null): constants only, so that declaring one builds nothing. The
// registry makes the Param when the procedure enters its table.
struct ParamSpec {
    constexpr ParamSpec(const char* name) : name(name) {}
    constexpr ParamSpec(const char* name, const char* text) : name(name), text(text), kind(Kind::Text) {}
    constexpr ParamSpec(const char* name, NullDefault) : name(name), kind(Kind::Null) {}
    Param param() const;
    enum class Kind : unsigned char { Required, Text, Null };
    const char* name;
    const char* text = nullptr;
    Kind kind = Kind::Required;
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

class ProcedureRecord;
class RegisterSchema;
class RegisterFunction;

// What the stand-in server knows: procedures, scalar functions and schema parts, registered at
// load time by one static object each (below). Registering a name twice is a fault of the
// program, not something link order may settle: it throws std::logic_error. A static object
// only links a record of constants into a list as the program loads; the program's registry
// builds the entries from those records at their first use: the procedures at the first
// look-up (a start that calls none pays nothing for them, and a name among them registered
// twice throws there), the schema parts when they are first asked for, the functions likewise.
class Registry {
public:
    static Registry& instance();
    void addProcedure(const QString& qualifiedName, QList<Param> params, Procedure body);
    // The same for a procedure registered as the program loads: kept until the first look-up.
    void addAtLoad(const QString& qualifiedName, QList<Param> params, Procedure body);
    void addSchema(SchemaPart part);
    void addFunction(const QString& name, int argCount, ScalarFunction function);
    const std::list<FunctionEntry>& functions() const;
    // Finds a procedure by name; an unqualified name resolves in the default database.
    const ProcedureEntry* findProcedure(const QString& name, const QString& defaultDatabase) const;
    // Every procedure, as registered.
    QList<const ProcedureEntry*> procedures() const;
    // The parts in the order they run: each after the parts it names. A part naming one that
    // is not registered, or parts naming each other in a circle, throw std::logic_error.
    QList<SchemaPart> schemaParts() const;

    // The static objects' side: each links its record, or, once the program's registry has
    // taken that kind of record, adds its entry at once.
    static void enrol(const ProcedureRecord& record);
    static void enrol(const RegisterSchema& record);
    static void enrol(const RegisterFunction& record);

private:
    // The procedures of the scripts of sql/ join the registered ones at the first look-up.
    // The procedures registered at load enter at the same moment, before them.
    void addScriptProcedures() const;
    void takeLoadedSchema() const;
    void appendSchema(SchemaPart part);
    void appendFunction(const QString& name, int argCount, ScalarFunction function);
    template <typename Record>
    static std::vector<const Record*> takenInLoadOrder(const Record*& newest);
    template <typename Record, typename Add>
    void takeLoaded(std::once_flag& once, std::atomic<bool>& taken, const Record*& newest, Add add) const;
    void takeLoadedFunctions() const;
    void enterProcedure(const QString& qualifiedName, QList<Param> params, Procedure body);
    bool m_program = false;   // the program's own registry: it takes the static objects' records
    mutable std::once_flag m_scriptsAdded;
    mutable std::once_flag m_schemaTaken;
    mutable std::once_flag m_functionsTaken;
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
//     const RegisterProcedure getPatient(u"CLINICAL_AREA..spVelmor_GetPatient",
//         {"@Kind", "@Text", {"@Current", "1"}},
//         [](ProcedureCall& call) { ... call.arg("@Kind") ... });
//
// The parameters are constants (ParamSpec), or, where they are worked out, a function that
// returns them, called when the procedure enters the table. The body is a function (a lambda
// without captures): the record holds nothing to destroy, so the object is not even listed for
// the program's exit.
using ProcedureBody = db::Result (*)(ProcedureCall&);
class ProcedureRecord {
public:
    ProcedureRecord(const ProcedureRecord&) = delete;
    ProcedureRecord& operator=(const ProcedureRecord&) = delete;
    QString qualifiedName() const { return m_name.toString(); }
    QList<Param> params() const;
    ProcedureBody body() const { return m_body; }

protected:
    ProcedureRecord(QStringView qualifiedName, QList<Param> (*paramsOf)(), ProcedureBody body)
        : m_name(qualifiedName), m_paramsOf(paramsOf), m_body(body) {}
    const ParamSpec* m_specs = nullptr;
    std::size_t m_count = 0;

private:
    friend class Registry;
    QStringView m_name;
    QList<Param> (*m_paramsOf)();
    ProcedureBody m_body;
    mutable const ProcedureRecord* m_next = nullptr;
};

template <std::size_t N>
class RegisterProcedure : public ProcedureRecord {
public:
    template <std::size_t M>
        requires(M == N)
    RegisterProcedure(QStringView qualifiedName, const ParamSpec (&params)[M], ProcedureBody body)
        : ProcedureRecord(qualifiedName, nullptr, body), m_params(std::to_array(params))
    {
        m_specs = m_params.data();
        m_count = N;
        Registry::enrol(*this);
    }
    RegisterProcedure(QStringView qualifiedName, QList<Param> (*paramsOf)(), ProcedureBody body)
        requires(N == 0)
        : ProcedureRecord(qualifiedName, paramsOf, body)
    {
        Registry::enrol(*this);
    }
    // The name is kept as a view: a literal (u"..."), never a string that goes away.
    template <typename Params>
    RegisterProcedure(QString&&, Params&&, ProcedureBody) = delete;

private:
    std::array<ParamSpec, N> m_params;
};
template <std::size_t M>
RegisterProcedure(QStringView, const ParamSpec (&)[M], ProcedureBody) -> RegisterProcedure<M>;
RegisterProcedure(QStringView, QList<Param> (*)(), ProcedureBody) -> RegisterProcedure<0>;

// One static object per scalar function, a function too.
class RegisterFunction {
public:
    using Body = QVariant (*)(FunctionCall&);
    RegisterFunction(QStringView name, int argCount, Body function) : m_name(name), m_argCount(argCount), m_function(function)
    {
        Registry::enrol(*this);
    }
    RegisterFunction(QString&&, int, Body) = delete;
    RegisterFunction(const RegisterFunction&) = delete;
    RegisterFunction& operator=(const RegisterFunction&) = delete;

private:
    friend class Registry;
    QStringView m_name;
    int m_argCount;
    Body m_function;
    mutable const RegisterFunction* m_next = nullptr;
};

// One static object per schema part: the function that builds the part, called when the
// schema parts are first asked for.
//
//     const RegisterSchema rooms([] { return SchemaPart{QStringLiteral("BUILD_FILE.rooms"), {...}}; });
class RegisterSchema {
public:
    explicit RegisterSchema(SchemaPart (*part)()) : m_part(part) { Registry::enrol(*this); }
    RegisterSchema(const RegisterSchema&) = delete;
    RegisterSchema& operator=(const RegisterSchema&) = delete;

private:
    friend class Registry;
    SchemaPart (*m_part)();
    mutable const RegisterSchema* m_next = nullptr;
};
static_assert(std::is_trivially_destructible_v<RegisterProcedure<1>> && std::is_trivially_destructible_v<RegisterProcedure<0>>
              && std::is_trivially_destructible_v<RegisterFunction> && std::is_trivially_destructible_v<RegisterSchema>);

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

// The parameters of a procedure that takes one value for each of the columns, in their order:
// "@<column>", each required.
QList<Param> columnParams(const QStringList& columns);

} // namespace hospitaldb
