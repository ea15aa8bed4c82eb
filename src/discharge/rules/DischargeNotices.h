#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

// The discharge notices that billing clears: the list, one notice's details, its clearing.
namespace discharge {

// A notice of the list (Hemodialysis..spdorvan_LoadDischargeNotice), in the list's order.
struct NoticeListRow {
    QString PatientName, RoomID, IdNum, DischargeNurse;
    QVariant noticedate;   // as the server answers it; null as an invalid value
    bool cleared = false;  // the notice has a clearing date
};
QList<NoticeListRow> LoadDischargeNotices(db::Connection& connection);

// One notice with its patient (Hemodialysis..spdorvan_LoadDischargeNoticePatient). The dates are
// as the server answers them, null as an invalid value.
struct NoticePatient {
    QString LastName, FirstName, MiddleName, HospNum, IdNum, Doctor, RoomID, DischargeNurse, remarks;
    QVariant AdmDate, noticedate, OrderedDate;
    std::optional<QString> clearedBy;   // UserId; none while nobody has cleared it
    QVariant ClearDate;                 // invalid while the notice is not cleared
    QString ClearRemarks;
    bool cleared() const { return ClearDate.isValid(); }
};
// None when the admission has no notice.
std::optional<NoticePatient> LoadNoticePatient(db::Connection& connection, const QString& idNum);

// Clears the admission's notice in the employee's name with the remarks; an apostrophe of the
// remarks is kept as a back-quote.
void ClearPatientForDischarge(db::Connection& connection, const QString& idNum, const QString& employee, QString remarks);

} // namespace discharge
