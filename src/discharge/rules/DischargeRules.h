#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace db {
class Connection;
}

// Discharge and room transfer: the checks and texts of the discharge window without its widgets.
namespace discharge {

// True when the discharge date-time lies between midnight of the admission's day and midnight
// of the server's day, both included. A stay without an admission date never passes.
bool Check_Dcr(const QDateTime& discharge, const QDateTime& admission, const QDateTime& serverTime);

// The discharge date-time as the component takes it: the date in the short form "M/d/yyyy",
// a blank, the time "hh:mm:ss AM".
QString DischargeDateText(const QDate& date, const QTime& time);
// The transfer date-time: the server clock as "MM/dd/yyyy hh:mm AM".
QString TransferDateText(const QDateTime& serverTime);

// The result code "1" to "5" and the disposition code "1" to "6" of an option's index, "" for none.
QString OptionCode(int index);

// Why Save Discharge refuses, in the order it looks.
enum class DischargeRefusal { None, NoOrderSent, NotProcessed, InvalidDate, PendingRequests };
QString RefusalText(DischargeRefusal refusal);
// Steps 1 to 4 of Save Discharge: the order sent to billing and processed ("P", exactly), the
// discharge date, no pending request. Database errors reach the caller.
DischargeRefusal CheckDischarge(db::Connection& connection, const QString& idNum, const QDateTime& discharge,
                                const QDateTime& admission, const QDateTime& serverTime);

} // namespace discharge
