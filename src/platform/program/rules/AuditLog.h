#pragma once
#include "platform/db/Forward.h"
#include <QDate>
#include <QList>
#include <QString>

namespace program {

// One line of the user audit trail as the viewer lists it.
struct AuditLogLine {
    QString TransDate;   // the server's stamp as text, "MM/dd/yyyy hh:mm:ss AM/PM"
    QString remarks;
};

// The user's lines of the module "OC" from the first day to the last, both whole days, through
// Clinical_area..LoadUserLogs. The days go as date-times (their midnights); the user ID is
// trimmed.
QList<AuditLogLine> readUserLogs(db::Connection& connection, const QDate& start, const QDate& end, const QString& userId);

} // namespace program
