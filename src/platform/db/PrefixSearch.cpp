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

// The text as a "like" pattern that matches it and nothing else: the server's wildcards and
// the escape character itself are led by the escape character.
QString escapedForLike(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

Condition like(const QString& column, const QString& pattern)
{
    return {QStringLiteral("%1 like ? escape '\\'").arg(column), {pattern}};
}

} // namespace

Condition startsWith(PrefixSearchDialect dialect, const QString& column, const QString& prefix)
{
    if (prefix.isEmpty())
        return anyValue(column);
    if (dialect == PrefixSearchDialect::Range)
        return {QStringLiteral("%1 >= ? and %1 < ?").arg(column), {prefix, prefix + QChar(0xFFFF)}};
    return like(column, escapedForLike(prefix) + QLatin1Char('%'));
}

Condition startsWith(Connection& connection, const QString& column, const QString& prefix)
{
    return startsWith(connection.backend().prefixSearchDialect(), column, prefix);
}

Condition eitherStartsWith(Connection& connection, const QString& first, const QString& second, const QString& prefix)
{
    return anyStartsWith(connection, {first, second}, prefix);
}

Condition anyStartsWith(Connection& connection, const QStringList& columns, const QString& prefix)
{
    QStringList alternatives;
    QVariantList params;
    for (const QString& column : columns) {
        const Condition one = startsWith(connection, column, prefix);
        alternatives << QStringLiteral("(%1)").arg(one.sql);
        params << one.params;
    }
    return {QStringLiteral("(%1)").arg(alternatives.join(QStringLiteral(" or "))), params};
}

Condition contains(const QString& column, const QString& text)
{
    return like(column, QLatin1Char('%') + escapedForLike(text) + QLatin1Char('%'));
}

} // namespace db
