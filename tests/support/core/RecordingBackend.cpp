/*
 * Wraps another backend and forwards each call to it. Statements, procedure calls and counter
 * advances made at depth zero are appended as Sent entries. The depth rises for the length of a
 * procedure call, so whatever the inner procedure runs through this same backend is not recorded.
 * The file also builds a recorded connection and checks bound values for dates the server would
 * misread.
 */
#include "support/core/RecordingBackend.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Recordset.h"
#include <QRegularExpression>

namespace testing {

db::Result RecordingBackend::run(const QString& sql, const QVariantList& params)
{
    if (m_depth == 0)
        sent << Sent{sql, params};
    return m_inner->run(sql, params);
}

db::Result RecordingBackend::callProcedure(db::Connection& connection, const QString& name, const QVariantList& args)
{
    if (m_depth == 0)
        sent << Sent{name, args};
    // What the procedure's body runs is the server's work, not what the program sent.
    ++m_depth;
    // The guard lowers the depth even when the inner call throws, so later statements are still
    // recorded.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{m_depth};
    return m_inner->callProcedure(connection, name, args);
}

qint64 RecordingBackend::advanceCounter(const QString& table, const QString& column, const QString& where,
                                        const QVariantList& whereParams, qint64 step)
{
    if (m_depth == 0)
        sent << Sent{table + QLatin1Char('.') + column + QStringLiteral(" where ") + where, whereParams};
    return m_inner->advanceCounter(table, column, where, whereParams, step);
}

RecordedConnection::RecordedConnection(const QString& connectionString)
{
    auto backend = std::make_unique<RecordingBackend>(db::openBackend(connectionString));
    // The raw pointer stays usable while the connection owns the backend it points to.
    recorder = backend.get();
    connection = std::make_shared<db::Connection>(std::move(backend), connectionString);
}

QStringList misboundDates(const QVariantList& values)
{
    static const QRegularExpression dateText(QStringLiteral("^\\s*(\\d{4}-\\d{1,2}-\\d{1,2}|\\d{1,2}/\\d{1,2}/\\d{4})"));
    // A string counts as a date when, after blanks, it starts with year-month-day or with
    // digits/digits/four-digit-year, e.g. "2024-3-7" or "07/03/2024 10:00".
    const QDateTime first(QDate(1753, 1, 1), QTime(0, 0));
    const QDateTime last(QDate(9999, 12, 31), QTime(23, 59, 59, 997));
    QStringList out;
    for (const QVariant& v : values) {
        if (v.typeId() == QMetaType::QString && dateText.match(v.toString()).hasMatch())
            out << QStringLiteral("date as text: ") + v.toString();
        else if (v.typeId() == QMetaType::QDateTime && (v.toDateTime() < first || v.toDateTime() > last))
            out << QStringLiteral("out of range: ") + v.toDateTime().toString(Qt::ISODateWithMs);
        else if (v.typeId() == QMetaType::QDate && v.toDate().year() < 1753)
            out << QStringLiteral("out of range: ") + v.toDate().toString(Qt::ISODate);
    }
    return out;
}

} // namespace testing
