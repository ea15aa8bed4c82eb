#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/AuditTrail.h"
#include "platform/ui/DisplayText.h"
#include "platform/program/Program.h"
#include <QLocale>

namespace shell {

QList<AuditLogLine> LoadUserLogs(Program& program, const QDate& start, const QDate& end, const QString& userId)
{
    const QString format = QStringLiteral("MM/dd/yyyy");
    db::Recordset rs = program.connection().callProcedure(
        QStringLiteral("Clinical_area..LoadUserLogs"),
        {start.toString(format), end.toString(format), QStringLiteral("OC"), userId.trimmed()});
    QList<AuditLogLine> lines;
    for (; !rs.eof(); rs.moveNext()) {
        const QDateTime at = rs.dateTime(QStringLiteral("TransDate"));
        lines.append({at.isValid() ? ui::usLocale().toString(at, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))
                                   : rs.text(QStringLiteral("TransDate")),
                      rs.text(QStringLiteral("remarks"))});
    }
    return lines;
}

} // namespace shell
