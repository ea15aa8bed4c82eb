#include "platform/db/DbError.h"
#include "platform/hospitaldb/Registry.h"
#include "platform/hospitaldb/TsqlRewrite.h"
#include <algorithm>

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

QString ProcedureCall::arg(int i) const
{
    const QVariant v = value(i);
    return db::Recordset::toText(v);
}

QVariant ProcedureCall::value(int i) const
{
    return i >= 0 && i < args.size() ? args[i] : QVariant();
}

QString FunctionCall::arg(int i) const
{
    return i >= 0 && i < args.size() ? db::Recordset::toText(args[i]) : QString();
}

void Registry::addFunction(const QString& name, int argCount, ScalarFunction function)
{
    m_functions.push_back({name, argCount, std::move(function)});
}

Registry& Registry::instance()
{
    static Registry registry;
    return registry;
}

void Registry::addProcedure(const QString& qualifiedName, Procedure procedure)
{
    m_procedures.insert(normaliseObjectName(qualifiedName), std::move(procedure));
}

void Registry::addSchema(SchemaPart part)
{
    m_schema.append(std::move(part));
}

const Procedure* Registry::findProcedure(const QString& name, const QString& defaultDatabase) const
{
    const QString n = normaliseObjectName(name);
    auto it = m_procedures.constFind(n);
    if (it == m_procedures.constEnd() && !n.contains(QLatin1Char('.')) && !defaultDatabase.isEmpty())
        it = m_procedures.constFind(defaultDatabase.toLower() + QLatin1Char('.') + n);
    return it == m_procedures.constEnd() ? nullptr : &it.value();
}

QList<SchemaPart> Registry::schemaParts() const
{
    QList<SchemaPart> parts = m_schema;
    std::stable_sort(parts.begin(), parts.end(), [](const SchemaPart& a, const SchemaPart& b) { return a.order < b.order; });
    return parts;
}

db::Result toResult(const db::Recordset& rs)
{
    db::Result r;
    r.fields = rs.fieldNames();
    r.rows = rs.rows();
    return r;
}

double numericArg(const QVariant& value)
{
    const QString s = value.toString().trimmed();
    if (s.isEmpty())
        return 0;
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("Error converting data type varchar to numeric."));
    return d;
}

} // namespace hospitaldb
