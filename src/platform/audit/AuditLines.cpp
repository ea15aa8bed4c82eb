/*
 * Writes one audit line per remark through the stored procedure, all inside a single
 * db::Transaction on the given connection. Commit follows the last call.
 */
#include "platform/audit/AuditLines.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace audit {

void WriteAuditLines(db::Connection& on, const QString& module, const QString& user, const QStringList& remarks)
{
    // With no remarks, no transaction is opened.
    if (remarks.isEmpty())
        return;
    db::Transaction transaction(on);
    for (const QString& remark : remarks)
        on.callProcedure(QStringLiteral("Clinical_Area..spSaveUserLogs"), {module, user, remark});
    transaction.commit();
}

} // namespace audit
