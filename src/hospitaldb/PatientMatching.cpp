/*
 * Collects a search's conditions and their bound values side by side: each condition's values are
 * appended together with it, so whereClause() and params() stay in step.
 */
#include "hospitaldb/PatientMatching.h"
#include "platform/db/PrefixSearch.h"

namespace hospitaldb {

void PatientFilter::startsWith(const QString& column, const QString& text)
{
    const QString prefix = text.trimmed();
    if (prefix.isEmpty())
        return;
    // The Range dialect turns the prefix into a range on the column, which its index can answer.
    const db::Condition range = db::startsWith(db::PrefixSearchDialect::Range, column, prefix);
    m_conditions << range.sql;
    m_params << range.params;
}

void PatientFilter::equals(const QString& column, const QString& text)
{
    const QString key = text.trimmed();
    if (key.isEmpty())
        return;
    m_conditions << QStringLiteral("%1 = ?").arg(column);
    m_params << key;
}

QString PatientFilter::whereClause() const
{
    return m_conditions.isEmpty() ? QString() : QStringLiteral(" where ") + m_conditions.join(QStringLiteral(" and "));
}

QString patientName(const QString& last, const QString& first, const QString& middle)
{
    QString name = last.trimmed();
    // E.g. ("Cruz ", " Ana", "") gives "Cruz, Ana"; with first and middle blank, only the last
    // name remains.
    const QString rest = (first.trimmed() + QLatin1Char(' ') + middle.trimmed()).trimmed();
    if (!rest.isEmpty())
        name += QStringLiteral(", ") + rest;
    return name;
}

} // namespace hospitaldb
