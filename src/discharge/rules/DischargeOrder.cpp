#include "discharge/rules/DischargeOrder.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"
#include <QRegularExpression>

namespace discharge {

namespace {

bool isEmptyDate(const QString& text) { return text == kEmptyDate || text.trimmed().isEmpty(); }

// A typed date as the server receives it: midnight of the day, "MM/dd/yyyy hh:mm:ss AM"; a text
// that is no date goes as typed (the server refuses it).
QString midnightText(const QString& typed)
{
    const text::TypedDate d = text::readDate(typed);
    if (!d.isValid())
        return typed;
    return text::usLocale().toString(d.date.startOfDay(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

} // namespace

bool isOrderDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*\\d{1,2}/\\d{1,2}/\\d{4}\\s*$"));
    return form.match(text).hasMatch() && text::readDate(text).isValid();
}

QString InvalidOrderDateText(const QString& typed)
{
    return QStringLiteral("Invalid ORDER DATE -> ") + typed + QStringLiteral(" e.g (01/18/2002)");
}

QString InvalidOperationDateText(const QString& typed)
{
    return QStringLiteral("Invalid OPERATION DATE") + typed + QStringLiteral(" e.g (01/18/2002)");
}

QString InvalidBillDateText(const QString& typed)
{
    return QStringLiteral("Invalid BILL UP TO DATE -> ") + typed + QStringLiteral(" e.g (01/18/2002)");
}

DateFault CheckButtonDates(const QString& order, const QString& operation, const QString& bill)
{
    if (!isEmptyDate(order) && !isOrderDate(order))
        return DateFault::OrderDate;
    if (!isEmptyDate(operation) && !isOrderDate(operation))
        return DateFault::OperationDate;
    if (!isEmptyDate(bill) && !isOrderDate(bill))
        return DateFault::BillDate;
    return DateFault::None;
}

bool isOrderTime(const QString& text)
{
    const QString t = text.simplified().toUpper();
    if (t.isEmpty())
        return true;
    static const char* const forms[] = {"hh:mm AP", "h:mm AP", "hh:mm:ss AP", "h:mm:ss AP", "HH:mm", "H:mm", "HH:mm:ss", "H:mm:ss"};
    for (const char* form : forms)
        if (QTime::fromString(t, QString::fromLatin1(form)).isValid())
            return true;
    return false;
}

QString InvalidTimeText(const QString& boxCaption, const QString& typed)
{
    return QStringLiteral("Invalid ") + boxCaption + QStringLiteral(" -> ") + typed + QStringLiteral(" e.g (10:30 AM)");
}

TimeFault CheckSaveTimes(const OrderBoxes& boxes)
{
    if (!isEmptyDate(boxes.dtpOrder) && !isOrderTime(boxes.dtpOrderTime))
        return TimeFault::OrderTime;
    if (!isEmptyDate(boxes.dtpOperation) && !isOrderTime(boxes.dtpOperTime))
        return TimeFault::OperationTime;
    return TimeFault::None;
}

bool SavedOrder::withOperation() const
{
    const QString p = Procedures.trimmed();
    return !p.isEmpty() && p.toUpper() != QLatin1String("NONE");
}

std::optional<SavedOrder> CheckDcrNotice(db::Connection& connection, const QString& idNum)
{
    const db::Recordset rs = connection.callProcedure(QStringLiteral("Hemodialysis..spDorvan_CheckDcrNotice"), {idNum});
    if (rs.eof())
        return std::nullopt;
    SavedOrder o;
    o.billupto = rs.dateTime(QStringLiteral("billupto"));
    o.OperationDate = rs.dateTime(QStringLiteral("OperationDate"));
    o.OrderedDate = rs.dateTime(QStringLiteral("OrderedDate"));
    o.MedicalFees = rs.text(QStringLiteral("MedicalFees"));
    o.remarks = rs.text(QStringLiteral("remarks"));
    o.FinalDiagnosis = rs.text(QStringLiteral("FinalDiagnosis"));
    o.Procedures = rs.text(QStringLiteral("Procedures"));
    o.Recordstatus = rs.text(QStringLiteral("Recordstatus"));
    return o;
}

std::optional<NoticeRow> SearchNotice(db::Connection& connection, const QString& idNum)
{
    const db::Recordset rs = connection.callProcedure(QStringLiteral("Hemodialysis..spDorvan_SearchNurseDischargeOrder"), {idNum});
    if (rs.eof())
        return std::nullopt;
    return NoticeRow{rs.dateTime(QStringLiteral("noticedate")), rs.dateTime(QStringLiteral("billupto"))};
}

QVariantList NoticeValues(const QString& idNum, const QString& patientName, const OrderBoxes& boxes, const QString& user,
                          const QDateTime& serverTime, bool finalPrinting)
{
    const auto dateTime = [finalPrinting](const QString& date, const QString& time) {
        return finalPrinting || isEmptyDate(date) ? QString() : date + QLatin1Char(' ') + time;
    };
    return {idNum,
            patientName,
            user,
            text::usLocale().toString(serverTime, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")),
            dateTime(boxes.dtpOrder, boxes.dtpOrderTime),
            isEmptyDate(boxes.dtpBill) ? QString() : midnightText(boxes.dtpBill),
            dateTime(boxes.dtpOperation, boxes.dtpOperTime),
            boxes.txtMedDiagnosis,
            boxes.txtOperation,
            boxes.txtMedicalFees,
            boxes.txtRemarks,
            finalPrinting ? QStringLiteral("F") : QStringLiteral("S")};
}

void SendDcrNotice(db::Connection& connection, const QVariantList& values)
{
    connection.callProcedure(QStringLiteral("Hemodialysis..spDorvan_SendDcrNotice"), values);
}

QString OrderAuditText(const QString& idNum) { return QStringLiteral("Save and Send Discharge Order (HBPS) :") + idNum; }

std::optional<OutPatientRegistration> GetOPDPatient(db::Connection& connection, const QString& hospNum)
{
    const db::Recordset rs = connection.callProcedure(QStringLiteral("Hemodialysis..spdorvan_GetOPD_Patient"), {hospNum});
    if (rs.eof())
        return std::nullopt;
    return OutPatientRegistration{rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                                  rs.text(QStringLiteral("MiddleName")), rs.dateTime(QStringLiteral("admission date"))};
}

} // namespace discharge
