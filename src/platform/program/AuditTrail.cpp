/*
 * Reads one user's audit lines between two dates by handing them to readUserLogs on the program's
 * connection.
 */
#include "platform/program/AuditTrail.h"
#include "platform/program/ProgramAccess.h"

namespace program {

QList<AuditLogLine> LoadUserLogs(Program& program, const QDate& start, const QDate& end, const QString& userId)
{
    return readUserLogs(program::connection(program), start, end, userId);
}

} // namespace program
