/*
 * Reads one user's audit lines for a date range from a stored procedure and turns each row into
 * display text.
 */
#include "platform/program/rules/AuditLog.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"
#include <QLocale>

namespace program {

QList<AuditLogLine> readUserLogs(db::Connection& connection, const QDate& start, const QDate& end, const QString& userId)
{
    db::Recordset rs = connection.callProcedure(
        QStringLiteral("Clinical_area..LoadUserLogs"),
        {start.startOfDay(), end.startOfDay(), QStringLiteral("OC"), userId.trimmed()});
    QList<AuditLogLine> lines;
    for (; !rs.eof(); rs.moveNext()) {
        const QDateTime at = rs.dateTime(QStringLiteral("TransDate"));
        // A stamp that does not read as a date-time is kept as the server's raw text rather than
        // dropped.
        lines.append({at.isValid() ? text::usLocale().toString(at, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))
                                   : rs.text(QStringLiteral("TransDate")),
                      rs.text(QStringLiteral("remarks"))});
    }
    return lines;
}

} // namespace program
