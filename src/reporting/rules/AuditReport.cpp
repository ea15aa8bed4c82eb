/*
 * Passes the encoder and the start and end days, as date-times at each day's start, to the audit
 * report procedure.
 */
#include "reporting/rules/AuditReport.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace reporting {

void LoadAuditReport(db::Connection& connection, const QString& encoder, const QDate& start, const QDate& end)
{
    connection.callProcedure(QStringLiteral("Hemodialysis..spDorvan_LoadAuditReport"), {encoder, start.startOfDay(), end.startOfDay()});
}

} // namespace reporting
