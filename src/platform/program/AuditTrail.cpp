#include "platform/program/AuditTrail.h"
#include "platform/program/Program.h"

namespace shell {

QList<AuditLogLine> LoadUserLogs(Program& program, const QDate& start, const QDate& end, const QString& userId)
{
    return readUserLogs(program.connection(), start, end, userId);
}

} // namespace shell
