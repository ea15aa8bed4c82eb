#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/hospitaldb/Registry.h"
#include "platform/db/DbError.h"
#include "platform/hospitaldb/TsqlRewrite.h"
#include <QSet>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hospitaldb {

const QStringList& databaseNames()
{
    // REPORTS is the main file in EmbeddedBackend; the other ten names are attached to it.
    static const QStringList names{
        QStringLiteral("PATIENT_DATA"), QStringLiteral("STATION"), QStringLiteral("BILLING"),
        QStringLiteral("BUILD_FILE"), QStringLiteral("CLINICAL_AREA"), QStringLiteral("HEMODIALYSIS"),
        QStringLiteral("INVENTORY"), QStringLiteral("LABORATORY"), QStringLiteral("PASSWORD"),
        QStringLiteral("RADIOLOGY"), QStringLiteral("REPORTS")};
    return names;
}

namespace {

// A parameter's name without its '@'.
QString bareName(QAnyStringView name)
{
    QString s = name.toString();
    // Only one leading '@' is removed: "@@x" becomes "@x".
    if (s.startsWith(QLatin1Char('@')))
        s.remove(0, 1);
    return s;
}

} // namespace

QString ProcedureCall::arg(QAnyStringView name) const
{
    return db::Recordset::toText(value(name));
}

// Names compare case-insensitively, with '@' optional on either side, so value("id") finds the
// declared "@Id". addProcedure rejects duplicate names, so at most one parameter matches. A name
// that matches none throws UndeclaredVariable.
QVariant ProcedureCall::value(QAnyStringView name) const
{
    // Read for every argument of every call: compared in place, without copies.
    const QString wanted = bareName(name);
    for (int i = 0; i < m_params->size(); ++i) {
        QStringView declared((*m_params)[i].name);
        if (declared.startsWith(QLatin1Char('@')))
            declared = declared.mid(1);
        if (declared.compare(wanted, Qt::CaseInsensitive) == 0)
            return m_values.value(i);
    }
    throw db::DbError(db::errors::UndeclaredVariable, QStringLiteral("Must declare the scalar variable \"@%1\".").arg(wanted));
}

// Arguments bind by position. With @a required and @b defaulting to 5, {1} gives {1, 5}, {} throws
// MissingParameter for @a, and three arguments throw TooManyArguments.
ProcedureCall ProcedureEntry::bind(db::Connection& connection, const QVariantList& args) const
{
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

QString FunctionCall::arg(int i) const
{
    // An index out of range gives empty text instead of throwing.
    return i >= 0 && i < args.size() ? db::Recordset::toText(args[i]) : QString();
}

void Registry::addFunction(const QString& name, int argCount, ScalarFunction function)
{
    // Function names are compared case-insensitively, so "Len" and "len" count as the same
    // function registered twice.
    for (const FunctionEntry& f : m_functions)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            throw std::logic_error("The stand-in function " + name.toStdString() + " is registered twice.");
    m_functions.push_back({name, argCount, std::move(function)});
}

Registry& Registry::instance()
{
    static Registry registry;
    return registry;
}

void Registry::addProcedure(const QString& qualifiedName, QList<Param> params, Procedure body)
{
    // After normalising, the name must include its database, because findProcedure only adds a
    // database for unqualified lookups.
    const QString key = normaliseObjectName(qualifiedName);
    if (!key.contains(QLatin1Char('.')))
        throw std::logic_error("The stand-in procedure " + qualifiedName.toStdString() + " is registered without its database.");
    if (m_procedures.contains(key))
        throw std::logic_error("The stand-in procedure " + qualifiedName.toStdString() + " is registered twice.");
    // Every procedure is registered as the program starts: one pass over its parameters.
    QSet<QString> declared;
    declared.reserve(params.size());
    for (const Param& param : params) {
        // Parameter names are compared without '@' and in lower case, so "@Id" and "id" count as
        // the same parameter twice.
        const QString key = bareName(param.name).toLower();
        if (declared.contains(key))
            throw std::logic_error("The stand-in procedure " + qualifiedName.toStdString() + " declares "
                                   + param.name.toStdString() + " twice.");
        declared.insert(key);
    }
    m_procedures.insert(key, ProcedureEntry{qualifiedName, std::move(params), std::move(body)});
}

QList<const ProcedureEntry*> Registry::procedures() const
{
    QList<const ProcedureEntry*> out;
    for (const ProcedureEntry& entry : m_procedures)
        out << &entry;
    return out;
}

void Registry::addSchema(SchemaPart part)
{
    // Part names are compared case-insensitively, as they are in schemaParts().
    for (const SchemaPart& p : m_schema)
        if (p.name.compare(part.name, Qt::CaseInsensitive) == 0)
            throw std::logic_error("The schema part " + part.name.toStdString() + " is registered twice.");
    m_schema.append(std::move(part));
}

const ProcedureEntry* Registry::findProcedure(const QString& name, const QString& defaultDatabase) const
{
    // An exact match wins first. An unqualified name that finds nothing is retried as the
    // lowercased default database, a dot, and the name.
    const QString n = normaliseObjectName(name);
    auto it = m_procedures.constFind(n);
    if (it == m_procedures.constEnd() && !n.contains(QLatin1Char('.')) && !defaultDatabase.isEmpty())
        it = m_procedures.constFind(defaultDatabase.toLower() + QLatin1Char('.') + n);
    return it == m_procedures.constEnd() ? nullptr : &it.value();
}

QList<SchemaPart> Registry::schemaParts() const
{
    QList<SchemaPart> pending = m_schema;
    // Sorting by name first makes the order fixed. Take A (after C), B and C: B is ready first,
    // then C, then A, which gives B, C, A.
    std::sort(pending.begin(), pending.end(), [](const SchemaPart& a, const SchemaPart& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    auto placed = [](const QList<SchemaPart>& list, const QString& name) {
        return std::any_of(list.begin(), list.end(), [&](const SchemaPart& p) { return p.name.compare(name, Qt::CaseInsensitive) == 0; });
    };
    // A dependency on a part that is not registered throws before any ordering starts.
    for (const SchemaPart& part : pending)
        for (const QString& needed : part.after)
            if (!placed(pending, needed))
                throw std::logic_error("The schema part " + part.name.toStdString() + " builds on " + needed.toStdString()
                                       + ", which is not registered.");
    // Repeatedly take the first part (by name) whose parts are all placed.
    QList<SchemaPart> ordered;
    while (!pending.isEmpty()) {
        const auto ready = std::find_if(pending.begin(), pending.end(), [&](const SchemaPart& part) {
            return std::all_of(part.after.begin(), part.after.end(), [&](const QString& n) { return placed(ordered, n); });
        });
        // No ready part while some remain means the remaining parts depend on each other in a
        // cycle.
        if (ready == pending.end())
            throw std::logic_error("The schema parts " + pending.first().name.toStdString() + " and others build on each other.");
        ordered.append(*ready);
        pending.erase(ready);
    }
    return ordered;
}

db::Result toResult(const db::Recordset& rs)
{
    // Only field names and rows are copied, so rowsAffected keeps its default.
    db::Result r;
    r.fields = rs.fieldNames();
    r.rows = rs.rows();
    return r;
}

double numericArg(const QVariant& value, text::NumericColumn column)
{
    double d = 0;
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong:
        d = value.toDouble();
        break;
    // Any other value goes through trimmed text: " 12.5 " gives 12.5, empty text gives 0 without
    // the range check, and "abc", infinity or NaN throw ConversionFailed.
    default: {
        const QString s = value.toString().trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        d = s.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw db::DbError(db::errors::ConversionFailed, QStringLiteral("Error converting data type varchar to numeric."));
    }
    }
    // A value outside the column's numeric range throws ArithmeticOverflow.
    if (!column.fits(d))
        throw db::DbError(db::errors::ArithmeticOverflow,
                          QStringLiteral("Arithmetic overflow error converting numeric to data type numeric."));
    return d;
}

} // namespace hospitaldb
