#include "hospitaldb/Registry.h"
#include "hospitaldb/ScriptProcedures.h"
#include "hospitaldb/TsqlRewrite.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include <QSet>
#include <algorithm>
#include <cmath>
#include <utility>
#include <stdexcept>

namespace hospitaldb {

const QStringList& databaseNames()
{
    static const QStringList names{
        QStringLiteral("PATIENT_DATA"), QStringLiteral("STATION"), QStringLiteral("BILLING"),
        QStringLiteral("BUILD_FILE"), QStringLiteral("CLINICAL_AREA"), QStringLiteral("HEMODIALYSIS"),
        QStringLiteral("INVENTORY"), QStringLiteral("LABORATORY"), QStringLiteral("PASSWORD"),
        QStringLiteral("RADIOLOGY"), QStringLiteral("REPORTS")};
    return names;
}

namespace {

// The records of the static objects, linked as the program loads (the newest first), and
// whether the program's registry has taken each kind. Constants: they are in place before any
// object registers.
struct LoadedRecords {
    const ProcedureRecord* procedures = nullptr;
    const RegisterSchema* schema = nullptr;
    const RegisterFunction* functions = nullptr;
    // Set once the registry has taken a kind; from then on enrol adds a record straight to the
    // registry instead of linking it.
    std::atomic<bool> proceduresTaken{false};
    std::atomic<bool> schemaTaken{false};
    std::atomic<bool> functionsTaken{false};
};
// constinit makes the heads null before any static object's constructor runs, whatever the order
// of the translation units.
constinit LoadedRecords loaded;

// A parameter's name without its '@'.
QString bareName(QAnyStringView name)
{
    QString s = name.toString();
    if (s.startsWith(QLatin1Char('@')))
        s.remove(0, 1);
    return s;
}

} // namespace

QString ProcedureCall::arg(QAnyStringView name) const
{
    return db::Recordset::toText(value(name));
}

QVariant ProcedureCall::dateTime(QAnyStringView name) const
{
    const QVariant v = value(name);
    // A null value or a blank string is a null date, not an error.
    if (db::Recordset::isNullValue(v) || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return {};
    const QDateTime when = db::Recordset::toDateTime(v);
    if (!when.isValid())
        throw db::DbError(db::errors::DateConversion, QStringLiteral("Conversion failed when converting date and/or time from character string."));
    // A parsed time is answered in the stored text form, not as a QDateTime.
    return db::Recordset::storedText(when);
}

QVariant ProcedureCall::value(QAnyStringView name) const
{
    // Read for every argument of every call: compared in place, without copies.
    const QString wanted = bareName(name);
    // Linear in the parameters, comparing names without '@' and without case, so
    // value("PatientNo") and value("@patientno") both find a declared "@PatientNo"; values are
    // kept by parameter position.
    for (int i = 0; i < m_params->size(); ++i) {
        QStringView declared((*m_params)[i].name);
        if (declared.startsWith(QLatin1Char('@')))
            declared = declared.mid(1);
        if (declared.compare(wanted, Qt::CaseInsensitive) == 0)
            return m_values.value(i);
    }
    // A name that is not declared throws the server's undeclared-variable error.
    throw db::DbError(db::errors::UndeclaredVariable, QStringLiteral("Must declare the scalar variable \"@%1\".").arg(wanted));
}

ProcedureCall ProcedureEntry::bind(db::Connection& connection, const QVariantList& args) const
{
    // Arguments bind by position. With @a required and @b defaulting to 'X', {1} gives {1, 'X'},
    // {} throws naming @a, and {1, 2, 3} throws too many arguments.
    if (args.size() > params.size())
        throw db::DbError(db::errors::TooManyArguments,
                          QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(name));
    QVariantList values = args;
    for (int i = int(args.size()); i < params.size(); ++i) {
        if (params[i].required)
            throw db::DbError(db::errors::MissingParameter,
                              QStringLiteral("Procedure or function '%1' expects parameter '%2', which was not supplied.")
                                  .arg(name, params[i].name));
        values << params[i].defaultValue;
    }
    return ProcedureCall(connection, params, std::move(values));
}

template <typename Record>
std::vector<const Record*> Registry::takenInLoadOrder(const Record*& newest)
{
    std::vector<const Record*> out;
    // The head is emptied as it is read, so a second take finds nothing; the list runs newest
    // first, so A then B loaded comes out B, A and is reversed to A, B.
    for (const Record* r = std::exchange(newest, nullptr); r; r = r->m_next)
        out.push_back(r);
    std::reverse(out.begin(), out.end());
    return out;
}

// The program's registry takes the records of one kind once, at its first use of that kind, and
// adds what each gives; a static object of that kind that registers later adds its entry at once.
template <typename Record, typename Add>
void Registry::takeLoaded(std::once_flag& once, std::atomic<bool>& taken, const Record*& newest, Add add) const
{
    // Only the program's registry takes the loaded records; any other instance leaves them where
    // they are.
    if (!m_program)
        return;
    std::call_once(once, [&] {
        // The flag is set before the walk, so a record that enrols from now on is added to the
        // registry directly rather than linked onto the list this walk has emptied.
        taken.store(true, std::memory_order_release);
        for (const Record* record : takenInLoadOrder(newest))
            add(*record);
    });
}

Param ParamSpec::param() const
{
    // Text and Null kinds give the parameter a default value; Required builds it from the name
    // alone.
    switch (kind) {
    case Kind::Text:
        return Param(name, QVariant(text));
    case Kind::Null:
        return Param(name, Null);
    case Kind::Required:
        break;
    }
    return Param(name);
}

QList<Param> ProcedureRecord::params() const
{
    // A record with its own parameter function uses that instead of its fixed spec array.
    if (m_paramsOf)
        return m_paramsOf();
    QList<Param> out;
    out.reserve(qsizetype(m_count));
    for (std::size_t i = 0; i < m_count; ++i)
        out << m_specs[i].param();
    return out;
}

void Registry::enrol(const ProcedureRecord& record)
{
    if (loaded.proceduresTaken.load(std::memory_order_acquire)) {
        instance().addProcedure(record.qualifiedName(), record.params(), record.body());
        return;
    }
    // Linked at the head, so the list runs newest first until takenInLoadOrder reverses it.
    record.m_next = std::exchange(loaded.procedures, &record);
}

void Registry::enrol(const RegisterSchema& record)
{
    if (loaded.schemaTaken.load(std::memory_order_acquire)) {
        instance().addSchema(record.m_part());
        return;
    }
    record.m_next = std::exchange(loaded.schema, &record);
}

void Registry::enrol(const RegisterFunction& record)
{
    if (loaded.functionsTaken.load(std::memory_order_acquire)) {
        instance().addFunction(record.m_name.toString(), record.m_argCount, record.m_function);
        return;
    }
    record.m_next = std::exchange(loaded.functions, &record);
}

QString FunctionCall::arg(int i) const
{
    // An index out of range reads as an empty text rather than throwing.
    return i >= 0 && i < args.size() ? db::Recordset::toText(args[i]) : QString();
}

void Registry::addFunction(const QString& name, int argCount, ScalarFunction function)
{
    // Loaded records enter first, so when a name is already loaded, the later add is the one
    // refused.
    takeLoadedFunctions();
    appendFunction(name, argCount, std::move(function));
}

void Registry::appendFunction(const QString& name, int argCount, ScalarFunction function)
{
    for (const FunctionEntry& f : m_functions)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            throw std::logic_error("The stand-in function " + name.toStdString() + " is registered twice.");
    // A std::list keeps earlier entries in place as later ones are appended, so references that
    // functions() hands out stay valid.
    m_functions.push_back({name, argCount, std::move(function)});
}

const std::list<FunctionEntry>& Registry::functions() const
{
    takeLoadedFunctions();
    return m_functions;
}

void Registry::takeLoadedFunctions() const
{
    takeLoaded(m_functionsTaken, loaded.functionsTaken, loaded.functions, [this](const RegisterFunction& f) {
        const_cast<Registry*>(this)->appendFunction(f.m_name.toString(), f.m_argCount, f.m_function);
    });
}

Registry& Registry::instance()
{
    // Every procedure is entered at the first look-up: room for all of them at once, not a
    // table grown again and again.
    static Registry& registry = []() -> Registry& {
        static Registry r;
        r.m_program = true;
        r.m_procedures.reserve(1024);
        return r;
    }();
    return registry;
}

void Registry::addProcedure(const QString& qualifiedName, QList<Param> params, Procedure body)
{
    // What registered as the program loaded enters first, so that a second one of a name is
    // refused here and never replaces the first.
    if (!m_entering)
        addScriptProcedures();
    enterProcedure(qualifiedName, std::move(params), std::move(body));
}

void Registry::addAtLoad(const QString& qualifiedName, QList<Param> params, Procedure body)
{
    // Until the first look-up has entered everything, an add is queued and entered after the
    // loaded records; from then on it is entered at once.
    if (m_entered.load(std::memory_order_acquire)) {
        addProcedure(qualifiedName, std::move(params), std::move(body));
        return;
    }
    m_atLoad.push_back(ProcedureEntry{qualifiedName, std::move(params), std::move(body)});
}

void Registry::enterProcedure(const QString& qualifiedName, QList<Param> params, Procedure body)
{
    const QString key = normaliseObjectName(qualifiedName);
    // Keys must carry their database: findProcedure resolves an unqualified name only by prefixing
    // the default database.
    if (!key.contains(QLatin1Char('.')))
        throw std::logic_error("The stand-in procedure " + qualifiedName.toStdString() + " is registered without its database.");
    if (m_procedures.contains(key))
        throw std::logic_error("The stand-in procedure " + qualifiedName.toStdString() + " is registered twice.");
    // Every procedure is registered as the program starts. Its parameters are few: each is
    // compared with those before it, without a copy of any name.
    const auto bare = [](const QString& name) {
        const QStringView view(name);
        return view.startsWith(QLatin1Char('@')) ? view.mid(1) : view;
    };
    // E.g. "@Code" and "code" clash; lengths are compared first, so most pairs skip the
    // case-insensitive compare.
    for (qsizetype i = 1; i < params.size(); ++i) {
        const QStringView name = bare(params[i].name);
        for (qsizetype j = 0; j < i; ++j)
            if (bare(params[j].name).size() == name.size() && bare(params[j].name).compare(name, Qt::CaseInsensitive) == 0)
                throw std::logic_error("The stand-in procedure " + qualifiedName.toStdString() + " declares "
                                       + params[i].name.toStdString() + " twice.");
    }
    m_procedures.insert(key, ProcedureEntry{qualifiedName, std::move(params), std::move(body)});
}

void Registry::addScriptProcedures() const
{
    std::call_once(m_scriptsAdded, [this] {
        Registry& self = const_cast<Registry&>(*this);
        // Taken out first: a name registered twice throws here, and nothing enters twice.
        std::vector<const ProcedureRecord*> records;
        if (m_program) {
            loaded.proceduresTaken.store(true, std::memory_order_release);
            records = takenInLoadOrder(loaded.procedures);
        }
        std::vector<ProcedureEntry> atLoad;
        atLoad.swap(self.m_atLoad);
        self.m_entering = true;
        // Resets m_entering however the block ends, including a logic_error for a duplicate.
        struct Done {
            Registry& r;
            ~Done() { r.m_entering = false; }
        } done{self};
        // Load-order records enter first, then queued ones, then the script procedures; the first
        // of a name stays and each later one throws.
        for (const ProcedureRecord* record : records)
            self.enterProcedure(record->qualifiedName(), record->params(), record->body());
        for (ProcedureEntry& entry : atLoad)
            self.enterProcedure(entry.name, std::move(entry.params), std::move(entry.body));
        registerScriptProcedures(self);
        // Set last, so addAtLoad keeps queuing until every source has entered.
        self.m_entered.store(true, std::memory_order_release);
    });
}

QList<const ProcedureEntry*> Registry::procedures() const
{
    addScriptProcedures();
    QList<const ProcedureEntry*> out;
    // The order is the hash's, not the order of registration.
    for (const ProcedureEntry& entry : m_procedures)
        out << &entry;
    return out;
}

void Registry::takeLoadedSchema() const
{
    takeLoaded(m_schemaTaken, loaded.schemaTaken, loaded.schema, [this](const RegisterSchema& part) {
        const_cast<Registry*>(this)->appendSchema(part.m_part());
    });
}

void Registry::addSchema(SchemaPart part)
{
    takeLoadedSchema();
    appendSchema(std::move(part));
}

void Registry::appendSchema(SchemaPart part)
{
    for (const SchemaPart& p : m_schema)
        if (p.name.compare(part.name, Qt::CaseInsensitive) == 0)
            throw std::logic_error("The schema part " + part.name.toStdString() + " is registered twice.");
    m_schema.append(std::move(part));
}

const ProcedureEntry* Registry::findProcedure(const QString& name, const QString& defaultDatabase) const
{
    addScriptProcedures();
    const QString n = normaliseObjectName(name);
    auto it = m_procedures.constFind(n);
    // An unqualified name that is missing as given is tried as database.name with the default
    // database in lower case, e.g. default "BILLING" tries "billing." plus the name.
    if (it == m_procedures.constEnd() && !n.contains(QLatin1Char('.')) && !defaultDatabase.isEmpty())
        it = m_procedures.constFind(defaultDatabase.toLower() + QLatin1Char('.') + n);
    return it == m_procedures.constEnd() ? nullptr : &it.value();
}

QList<SchemaPart> Registry::schemaParts() const
{
    takeLoadedSchema();
    // Names compare without regard to case: each is looked up by its folded form.
    QList<SchemaPart> pending = m_schema;
    std::sort(pending.begin(), pending.end(), [](const SchemaPart& a, const SchemaPart& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    QSet<QString> registered;
    registered.reserve(pending.size());
    for (const SchemaPart& part : pending)
        registered.insert(part.name.toCaseFolded());
    // Every dependency must be a registered part, compared case-folded, before ordering starts.
    for (const SchemaPart& part : pending)
        for (const QString& needed : part.after)
            if (!registered.contains(needed.toCaseFolded()))
                throw std::logic_error("The schema part " + part.name.toStdString() + " builds on " + needed.toStdString()
                                       + ", which is not registered.");
    // Repeatedly take the first part (by name) whose parts are all placed.
    QList<QStringList> needs;
    needs.reserve(pending.size());
    for (const SchemaPart& part : pending) {
        QStringList folded;
        for (const QString& needed : part.after)
            folded << needed.toCaseFolded();
        needs << folded;
    }
    QSet<QString> placed;
    placed.reserve(pending.size());
    QList<SchemaPart> ordered;
    ordered.reserve(pending.size());
    // Parts are sorted by name, so the order depends only on names and dependencies: with A after
    // C, and B and C free, the passes pick B, then C, then A.
    while (!pending.isEmpty()) {
        qsizetype ready = 0;
        while (ready < pending.size()
               && !std::all_of(needs[ready].cbegin(), needs[ready].cend(), [&](const QString& n) { return placed.contains(n); }))
            ++ready;
        // No pending part has all its dependencies placed: the parts that remain depend on each
        // other in a cycle.
        if (ready == pending.size())
            throw std::logic_error("The schema parts " + pending.first().name.toStdString() + " and others build on each other.");
        placed.insert(pending[ready].name.toCaseFolded());
        ordered.append(pending.takeAt(ready));
        needs.removeAt(ready);
    }
    return ordered;
}

db::Result toResult(const db::Recordset& rs)
{
    db::Result r;
    r.fields = rs.fieldNames();
    r.rows = rs.rows();
    return r;
}

QList<Param> columnParams(const QStringList& columns)
{
    QList<Param> params;
    params.reserve(columns.size());
    for (const QString& column : columns)
        params << Param(qPrintable(QLatin1Char('@') + column));
    return params;
}

double numericArg(const QVariant& value, text::NumericColumn column)
{
    double d = 0;
    switch (value.typeId()) {
    // Numeric types are taken as their double value; anything else is parsed from its trimmed
    // text.
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong:
        d = value.toDouble();
        break;
    default: {
        const QString s = value.toString().trimmed();
        // A blank text is zero and skips the column's range check.
        if (s.isEmpty())
            return 0;
        bool ok = false;
        d = s.toDouble(&ok);
        // Text that does not parse, or that gives infinity or NaN, raises the server's conversion
        // error.
        if (!ok || !std::isfinite(d))
            throw db::DbError(db::errors::ConversionFailed, QStringLiteral("Error converting data type varchar to numeric."));
    }
    }
    // E.g. " 12.5 " gives 12.5 when the column's fits accepts it; otherwise the server's
    // arithmetic overflow error is thrown.
    if (!column.fits(d))
        throw db::DbError(db::errors::ArithmeticOverflow,
                          QStringLiteral("Arithmetic overflow error converting numeric to data type numeric."));
    return d;
}

} // namespace hospitaldb
