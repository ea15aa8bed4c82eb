/*
 * Both calls are thin wrappers over stored procedures on the caller's connection. AppendDiet sends
 * the order's seven fields by position, with the time bound as a date-time. RequestFormsToReprint
 * answers the procedure's recordset as it comes.
 */
#include "requests/rules/DietAndForms.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"

namespace requests {

void AppendDiet(db::Connection& connection, const DietOrder& order)
{
    connection.callProcedure(QStringLiteral("STATION..Nurse_AppendDiet"),
                             {order.idNum, order.hospNum, order.dietCode,
                              text::boundDateTime(order.orderedAt), order.remarks, order.orderedBy,
                              order.extraMeal});
}

db::Recordset RequestFormsToReprint(db::Connection& connection, const QString& revenueId)
{
    // The first argument is sent as an empty string, and the revenue identifier goes second.
    return connection.callProcedure(QStringLiteral("HemoDialysis..spHemo_LoadPHCSRequest"), {QString(), revenueId});
}

} // namespace requests
