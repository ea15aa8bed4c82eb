#include "reporting/rules/AuditReport.h"
#include "platform/db/Connection.h"

namespace reporting {

void LoadAuditReport(db::Connection& connection, const QString& encoder, const QString& start, const QString& end)
{
    connection.callProcedure(QStringLiteral("Hemodialysis..spDorvan_LoadAuditReport"), {encoder, start, end});
}

} // namespace reporting
