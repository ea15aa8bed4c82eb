#include "platform/db/PrefixSearch.h"
#include "platform/db/Connection.h"

namespace db {

namespace {

// Every row with a value: what "like '%'" matches. (A bound empty text would not do: an empty
// QString may reach the database as NULL, and nothing compares with NULL.)
Condition anyValue(const QString& column)
{
    return {QStringLiteral("%1 is not null").arg(column), {}};
}

} // namespace

Condition startsWith(PrefixSearchDialect dialect, const QString& column, const QString& prefix)
{
    if (prefix.isEmpty())
        return anyValue(column);
    if (dialect == PrefixSearchDialect::Range)
        return {QStringLiteral("%1 >= ? and %1 < ?").arg(column), {prefix, prefix + QChar(0xFFFF)}};
    QString pattern;
    pattern.reserve(prefix.size() + 4);
    for (const QChar c : prefix) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return {QStringLiteral("%1 like ? escape '\\'").arg(column), {pattern}};
}

Condition startsWith(Connection& connection, const QString& column, const QString& prefix)
{
    return startsWith(connection.backend().prefixSearchDialect(), column, prefix);
}

Condition eitherStartsWith(Connection& connection, const QString& first, const QString& second, const QString& prefix)
{
    const Condition a = startsWith(connection, first, prefix);
    const Condition b = startsWith(connection, second, prefix);
    return {QStringLiteral("((%1) or (%2))").arg(a.sql, b.sql), a.params + b.params};
}

} // namespace db
