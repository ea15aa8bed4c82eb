#pragma once
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Connection;
}

// The nurse's discharge order to billing: what the order window (frmHBPS) reads, checks and
// sends, without its widgets.
namespace discharge {

// What an empty date box reads.
inline const QString kEmptyDate = QStringLiteral("__/__/____");

// True for a month/day/year date such as "01/18/2002".
bool isOrderDate(const QString& text);

// The date boxes' messages.
QString InvalidOrderDateText(const QString& typed);        // the order box (Enter, leaving, buttons)
QString InvalidOperationDateText(const QString& typed);    // the buttons' check of the operation box
QString InvalidBillDateText(const QString& typed);         // the buttons' check of the bill box
inline const QString kInvalidOperationDate = QStringLiteral("Invalid OPERATION DATE");   // its Enter and leaving

// The buttons' check of the date boxes, in order: the order date, the operation date, the bill
// date. A box left empty ("__/__/____" or unmasked and empty) passes.
enum class DateFault { None, OrderDate, OperationDate, BillDate };
DateFault CheckButtonDates(const QString& order, const QString& operation, const QString& bill);

// The order window's box texts.
struct OrderBoxes {
    QString dtpOrder, dtpOrderTime, dtpBill, dtpOperation, dtpOperTime;
    QString txtMedDiagnosis, txtOperation, txtMedicalFees, txtRemarks;
};

// True for a time of day as the server reads it after a date: "10:30 PM", "10:30:15 PM",
// "22:30" or "22:30:15"; an empty box (the date alone) too.
bool isOrderTime(const QString& text);
// The time boxes' message for a time that is none: names the box and shows what was typed.
QString InvalidTimeText(const QString& boxCaption, const QString& typed);
// Save's check of the time boxes, before the second sign-in: a time goes to the server with its
// date, so each time whose date box is filled must be a time of day. None when both are.
enum class TimeFault { None, OrderTime, OperationTime };
TimeFault CheckSaveTimes(const OrderBoxes& boxes);

// The saved order of an admission (Hemodialysis..spDorvan_CheckDcrNotice), none when no order
// was sent.
struct SavedOrder {
    QDateTime billupto, OperationDate, OrderedDate;
    QString MedicalFees, remarks, FinalDiagnosis, Procedures, Recordstatus;
    // With operation: a procedure that is neither empty nor NONE (trimmed, any case).
    bool withOperation() const;
};
std::optional<SavedOrder> CheckDcrNotice(db::Connection& connection, const QString& idNum);

// The admission's discharge notice (Hemodialysis..spDorvan_SearchNurseDischargeOrder), none
// when there is none.
struct NoticeRow {
    QDateTime noticedate, billupto;
};
std::optional<NoticeRow> SearchNotice(db::Connection& connection, const QString& idNum);

// The twelve values of Hemodialysis..spDorvan_SendDcrNotice, in order. Dates go as date-times:
// the ordered and the operation date-times are each null when their date box is empty; Final
// Printing sends both null. The bill date is midnight of its day. A box that holds no date goes
// as typed (the server refuses it).
// `idNum` and `patientName` are the charted patient's banner (txtId, txtPatient).
QVariantList NoticeValues(const QString& idNum, const QString& patientName, const OrderBoxes& boxes, const QString& user,
                          const QDateTime& serverTime, bool finalPrinting);
void SendDcrNotice(db::Connection& connection, const QVariantList& values);

// The audit line's remarks of the three buttons.
QString OrderAuditText(const QString& idNum);

// The out-patient's registration as Final Printing reads it (Hemodialysis..spdorvan_GetOPD_Patient),
// none when the hospital number has no registration row.
struct OutPatientRegistration {
    QString LastName, FirstName, MiddleName;
    QDateTime admitted;   // "admission date"
};
std::optional<OutPatientRegistration> GetOPDPatient(db::Connection& connection, const QString& hospNum);

} // namespace discharge
