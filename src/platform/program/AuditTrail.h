#pragma once
#include <QDate>
#include <QList>
#include <QString>

class Program;

namespace shell {

// One line of the user audit trail as the viewer lists it.
struct AuditLogLine {
    QString TransDate;   // the server's stamp as text, "MM/dd/yyyy hh:mm:ss AM/PM"
    QString remarks;
};

// The user's lines of the module "OC" from the first day to the last, both whole days, through
// Clinical_area..LoadUserLogs on the user component's connection. The dates go as "MM/dd/yyyy"
// whatever the workstation's settings; the user ID is trimmed.
QList<AuditLogLine> LoadUserLogs(Program& program, const QDate& start, const QDate& end, const QString& userId);

} // namespace shell
