/*
 * Makes the SQLite files refuse text longer than a column's declared length, as the server does.
 * enforceTextLengths walks every table of each hospital database in one transaction and hands it
 * to writeTextLengthRule, which reads the columns, drops the old rules and, when any column has a
 * char length, adds a before-insert and a before-update trigger; statements go through a
 * RunStatement callback that returns rows.
 */
#include "platform/hospitaldb/TextLengths.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/hospitaldb/Registry.h"
#include <QRegularExpression>

namespace hospitaldb {

namespace {

// Quotes an identifier for SQLite, doubling any embedded double quote: a"b becomes "a""b".
QString quoted(const QString& identifier)
{
    QString s = identifier;
    return QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The declared length of a text column, or 0 when it has none (int, datetime, text, varchar(max)).
int declaredLength(const QString& type)
{
    // Anchored at the start and needing digits: "nvarchar(50)" gives 50, while "varchar(max)" and
    // "numeric(12,2)" give 0, so they get no rule.
    static const QRegularExpression re(QStringLiteral("^\\s*n?(?:var)?char\\s*\\(\\s*(\\d+)\\s*\\)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString triggerName(const QString& table, const char* when)
{
    return quoted(QStringLiteral("trTextLength_%1_%2").arg(table, QLatin1String(when)));
}

} // namespace

void dropTextLengthRule(const RunStatement& run, const QString& schema, const QString& table)
{
    for (const char* when : {"insert", "update"})
        run(QStringLiteral("drop trigger if exists %1.%2").arg(schema, triggerName(table, when)), {});
}

void writeTextLengthRule(const RunStatement& run, const QString& schema, const QString& table)
{
    // Dropping first lets a rerun replace rules whose columns changed; a table with no sized
    // column ends with no trigger.
    dropTextLengthRule(run, schema, table);
    QStringList tooLong;
    const db::Result columns = run(QStringLiteral("pragma %1.table_info(%2)").arg(schema, quoted(table)), {});
    for (const QVariantList& col : columns.rows) {
        // In table_info rows, value 1 is the column name and value 2 its declared type.
        const int length = declaredLength(col.value(2).toString());
        // rtrim leaves trailing blanks free: 'AB   ' fits varchar(2), 'ABC' does not.
        if (length > 0)
            tooLong << QStringLiteral("length(rtrim(new.%1)) > %2").arg(quoted(col.value(1).toString())).arg(length);
    }
    if (tooLong.isEmpty())
        return;
    const QString when = tooLong.join(QStringLiteral(" or "));
    // The trigger runs before the row is written and selects server_error with the truncation
    // code, so the statement fails with the server's message.
    const QString refuse =
        QStringLiteral(" begin select server_error(%1, 'String or binary data would be truncated.'); end").arg(db::errors::Truncation);
    for (const char* event : {"insert", "update"})
        run(QStringLiteral("create trigger %1.%2 before %3 on %4 when %5")
                    .arg(schema, triggerName(table, event), QLatin1String(event), quoted(table), when)
                + refuse,
            {});
}

void enforceTextLengths(db::Connection& c)
{
    const RunStatement run = [&c](const QString& sql, const QVariantList& params) {
        const db::Recordset rs = c.openRecordset(sql, params);
        return db::Result{rs.fieldNames(), rs.rows(), 0};
    };
    // One transaction: the rules of every table are written with one write to each file.
    db::Transaction transaction(c);
    for (const QString& database : databaseNames()) {
        // REPORTS is the connection's main file.
        const QString schema = database.compare(QLatin1String("REPORTS"), Qt::CaseInsensitive) == 0 ? QStringLiteral("main") : database;
        const db::Recordset tables = c.openRecordset(
            QStringLiteral("select name from %1.sqlite_master where type = 'table' and name not like 'sqlite%'").arg(schema));
        for (const QVariantList& t : tables.rows())
            writeTextLengthRule(run, schema, t.value(0).toString());
    }
    transaction.commit();
}

} // namespace hospitaldb
