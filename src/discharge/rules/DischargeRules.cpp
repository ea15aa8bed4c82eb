#include "discharge/rules/DischargeRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"

namespace discharge {

bool Check_Dcr(const QDateTime& discharge, const QDateTime& admission, const QDateTime& serverTime)
{
    if (!admission.isValid() || !discharge.isValid())
        return false;
    const QDateTime first = admission.date().startOfDay();
    const QDateTime last = serverTime.date().startOfDay();
    return discharge >= first && discharge <= last;
}

QString DischargeDateText(const QDate& date, const QTime& time)
{
    return date.toString(QStringLiteral("M/d/yyyy")) + QLatin1Char(' ') + text::usLocale().toString(time, QStringLiteral("hh:mm:ss AP"));
}

QString TransferDateText(const QDateTime& serverTime)
{
    return text::usLocale().toString(serverTime, QStringLiteral("MM/dd/yyyy hh:mm AP"));
}

QString OptionCode(int index) { return index < 0 ? QString() : QString::number(index + 1); }

QString RefusalText(DischargeRefusal refusal)
{
    switch (refusal) {
    case DischargeRefusal::NoOrderSent:
        return QStringLiteral("You are not allowed to discharge this patient. Please process/send first the Discharge Order to "
                              "Billing Dept.");
    case DischargeRefusal::NotProcessed:
        return QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print the Processing Sheet.");
    case DischargeRefusal::InvalidDate:
        return QStringLiteral("Invalid Discharged Date.....");
    case DischargeRefusal::PendingRequests:
        return QStringLiteral("Patient Has Pending Request(s)! Can't Discharge this Patient...");
    case DischargeRefusal::None:
        break;
    }
    return QString();
}

DischargeRefusal CheckDischarge(db::Connection& connection, const QString& idNum, const QDateTime& discharge,
                                const QDateTime& admission, const QDateTime& serverTime)
{
    const db::Recordset order = connection.callProcedure(QStringLiteral("STATION..Nurse_CheckDischargeNotice"), {idNum});
    if (order.eof())
        return DischargeRefusal::NoOrderSent;
    const QVariant status = order.value(QStringLiteral("Recordstatus"));
    if (db::Recordset::isNullValue(status) || status.toString() != QLatin1String("P"))
        return DischargeRefusal::NotProcessed;
    if (!Check_Dcr(discharge, admission, serverTime))
        return DischargeRefusal::InvalidDate;
    if (!connection.callProcedure(QStringLiteral("STATION..List_PendingRequest"), {idNum}).eof())
        return DischargeRefusal::PendingRequests;
    return DischargeRefusal::None;
}

} // namespace discharge
