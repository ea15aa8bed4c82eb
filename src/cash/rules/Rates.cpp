/*
 * Fetches one revenue center's item-and-rate list through a stored procedure, passing the revenue
 * id as its only value.
 */
#include "cash/rules/Rates.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace cash {

db::Recordset DepartmentRates(db::Connection& connection, const QString& revenueId)
{
    return connection.callProcedure(QStringLiteral("Hemodialysis..spDorvan_Rates"), {revenueId});
}

} // namespace cash
