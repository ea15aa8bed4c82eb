#include "hospitaldb/TextLengths.h"
#include "hospitaldb/Registry.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include <QRegularExpression>
#include <optional>
#include <utility>

namespace hospitaldb {

namespace {

QString quoted(const QString& identifier)
{
    QString s = identifier;
    return QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The declared length of a text column, or 0 when it has none (int, datetime, text, varchar(max)).
int declaredLength(const QString& type)
{
    static const QRegularExpression re(QStringLiteral("^\\s*n?(?:var)?char\\s*\\(\\s*(\\d+)\\s*\\)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The declared precision and scale of a number column (numeric(p, s), decimal(p, s)), or none.
std::optional<std::pair<int, int>> declaredNumber(const QString& type)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(?:numeric|decimal)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(type);
    if (!m.hasMatch())
        return std::nullopt;
    return std::make_pair(m.captured(1).toInt(), m.captured(2).isEmpty() ? 0 : m.captured(2).toInt());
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
    dropTextLengthRule(run, schema, table);
    QStringList lengths, tooLarge, notNumber, tooPrecise;   // lengths: "new.column, limit" of each text column
    const db::Result columns = run(QStringLiteral("pragma %1.table_info(%2)").arg(schema, quoted(table)), {});
    for (const QVariantList& col : columns.rows) {
        const QString type = col.value(2).toString();
        const QString name = QStringLiteral("new.") + quoted(col.value(1).toString());
        if (const int length = declaredLength(type); length > 0)
            lengths << QStringLiteral("%1, %2").arg(name).arg(length);
        if (const auto number = declaredNumber(type)) {
            // Rounded to the column's decimals, the value must have at most p - s digits before
            // the point; a text that is not a number is no value for the column.
            tooLarge << QStringLiteral("(typeof(%1) in ('integer', 'real') and abs(round(%1, %2)) >= 1e%3)")
                            .arg(name)
                            .arg(number->second)
                            .arg(number->first - number->second);
            notNumber << QStringLiteral("typeof(%1) = 'text'").arg(name);
            // Digits past the column's scale, other than the noise a double carries past its
            // fifteenth significant digit, would not be kept as given (the server rounds them).
            tooPrecise << QStringLiteral("(typeof(%1) = 'real' and abs(%1 - round(%1, %2)) > abs(%1) * 1e-13 + 1e-9)")
                              .arg(name)
                              .arg(number->second);
        }
    }
    // A function takes at most 127 values: the text columns go in calls of 60 each.
    QStringList tooLong;
    for (qsizetype i = 0; i < lengths.size(); i += 60)
        tooLong << QStringLiteral("text_over_length(%1)").arg(lengths.mid(i, 60).join(QStringLiteral(", ")));
    if (tooLong.isEmpty() && tooLarge.isEmpty())
        return;
    // The conditions are written once, in the body: a case that matches none of them refuses
    // nothing. Every connection parses the rules of all the tables as it attaches the files, so
    // their length is paid at each connection's first statement.
    QString cases;
    if (!tooLong.isEmpty())
        cases += QStringLiteral(" when %1 then server_error(%2, 'String or binary data would be truncated.')")
                     .arg(tooLong.join(QStringLiteral(" or ")))
                     .arg(db::errors::Truncation);
    if (!tooLarge.isEmpty())
        cases += QStringLiteral(" when %1 then server_error(%2, 'Arithmetic overflow error converting numeric to data type numeric.')"
                                " when %3 then server_error(%4, 'Error converting data type varchar to numeric.')")
                     .arg(tooLarge.join(QStringLiteral(" or ")))
                     .arg(db::errors::ArithmeticOverflow)
                     .arg(notNumber.join(QStringLiteral(" or ")))
                     .arg(db::errors::ConversionFailed)
                + QStringLiteral(" when %1 then server_error(%2, 'A number has more decimals than its column keeps; it would be stored rounded.')")
                      .arg(tooPrecise.join(QStringLiteral(" or ")))
                      .arg(db::errors::UserDefined);
    const QString refuse = QStringLiteral(" begin select case%1 end; end").arg(cases);
    for (const char* event : {"insert", "update"})
        run(QStringLiteral("create trigger %1.%2 before %3 on %4")
                    .arg(schema, triggerName(table, event), QLatin1String(event), quoted(table))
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
