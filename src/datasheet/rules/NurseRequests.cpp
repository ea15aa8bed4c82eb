/*
 * Acts on a row of the pending-requests list: it marks the row's log-book request cancelled, or
 * reads the stat flag the request was saved with. Both find the request by its shown date, parsed
 * back into a date-time.
 */
#include "datasheet/rules/NurseRequests.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"

namespace datasheet::orders {

namespace {
// The request date as the lists show it, as the date-time the log book is searched by.
QVariant requestDateTime(const QString& shown)
{
    // The US locale lets the AM/PM marker parse. A text that does not fit the format is bound as
    // null, not as an invalid date-time.
    const QDateTime when = text::usLocale().toDateTime(shown.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return when.isValid() ? QVariant(when) : QVariant();
}
} // namespace

void CancelLogBookRequest(db::Connection& connection, const BannerPatient& patient, const PendingRequest& request,
                          const QDateTime& serverTime, const QString& user)
{
    // The keys go untrimmed here, unlike in RequestStatFlag, which trims each one.
    connection.callProcedure(QStringLiteral("STATION..Nurse_UpdateNurseLogBook"),
                             {patient.hospNum, patient.idNum, request.code, request.department,
                              requestDateTime(request.requestDate), QStringLiteral(" "), text::boundDateTime(serverTime), user});
}

QString RequestStatFlag(db::Connection& connection, const QString& idNum, const PendingRequest& request)
{
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("select StatFlag from CLINICAL_AREA..tbVelmorlogbook where IdNum = ? and ItemID = ? and RevenueID = ?"
                       " and RequestDate = ?"),
        {idNum.trimmed(), request.code.trimmed(), request.department.trimmed(), requestDateTime(request.requestDate)});
    // No matching row gives "", which a saved flag never is, since a saved flag is trimmed.
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("StatFlag")).trimmed();
}

} // namespace datasheet::orders
