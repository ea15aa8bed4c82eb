#pragma once
#include "platform/program/rules/AuditLog.h"

class Program;

namespace program {

// The user's audit lines (readUserLogs) on the user component's connection.
QList<AuditLogLine> LoadUserLogs(Program& program, const QDate& start, const QDate& end, const QString& userId);

} // namespace program
