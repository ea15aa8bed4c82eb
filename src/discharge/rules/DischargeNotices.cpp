#include "discharge/rules/DischargeNotices.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace discharge {

namespace {
QVariant valueOrInvalid(const QVariant& value) { return db::Recordset::isNullValue(value) ? QVariant() : value; }
} // namespace

QList<NoticeListRow> LoadDischargeNotices(db::Connection& connection)
{
    const db::Recordset rs = connection.callProcedure(QStringLiteral("Hemodialysis..spdorvan_LoadDischargeNotice"));
    const int patient = rs.fieldIndex(QStringLiteral("PatientName")), room = rs.fieldIndex(QStringLiteral("RoomID")),
              id = rs.fieldIndex(QStringLiteral("IdNum")), nurse = rs.fieldIndex(QStringLiteral("DischargeNurse")),
              notice = rs.fieldIndex(QStringLiteral("noticedate")), cleared = rs.fieldIndex(QStringLiteral("ClearDate"));
    QList<NoticeListRow> rows;
    rows.reserve(rs.recordCount());
    for (const QVariantList& row : rs.rows())
        rows.append({db::Recordset::toText(row.value(patient)), db::Recordset::toText(row.value(room)),
                     db::Recordset::toText(row.value(id)), db::Recordset::toText(row.value(nurse)),
                     valueOrInvalid(row.value(notice)), !db::Recordset::isNullValue(row.value(cleared))});
    return rows;
}

std::optional<NoticePatient> LoadNoticePatient(db::Connection& connection, const QString& idNum)
{
    const db::Recordset rs = connection.callProcedure(QStringLiteral("Hemodialysis..spdorvan_LoadDischargeNoticePatient"), {idNum});
    if (rs.eof())
        return std::nullopt;
    NoticePatient p;
    p.LastName = rs.text(QStringLiteral("LastName"));
    p.FirstName = rs.text(QStringLiteral("FirstName"));
    p.MiddleName = rs.text(QStringLiteral("MiddleName"));
    p.HospNum = rs.text(QStringLiteral("HospNum"));
    p.IdNum = rs.text(QStringLiteral("IdNum"));
    p.Doctor = rs.text(QStringLiteral("Doctor"));
    p.RoomID = rs.text(QStringLiteral("RoomID"));
    p.DischargeNurse = rs.text(QStringLiteral("DischargeNurse"));
    p.remarks = rs.text(QStringLiteral("remarks"));
    p.AdmDate = valueOrInvalid(rs.value(QStringLiteral("AdmDate")));
    p.noticedate = valueOrInvalid(rs.value(QStringLiteral("noticedate")));
    p.OrderedDate = valueOrInvalid(rs.value(QStringLiteral("OrderedDate")));
    if (!rs.isNull(QStringLiteral("UserId")))
        p.clearedBy = rs.text(QStringLiteral("UserId"));
    p.ClearDate = valueOrInvalid(rs.value(QStringLiteral("ClearDate")));
    p.ClearRemarks = rs.text(QStringLiteral("ClearRemarks"));
    return p;
}

void ClearPatientForDischarge(db::Connection& connection, const QString& idNum, const QString& employee, QString remarks)
{
    remarks.replace(QLatin1Char('\''), QChar(96));
    connection.callProcedure(QStringLiteral("Hemodialysis..spDorvan_ClearPatientForDischarge"), {idNum, employee, remarks});
}

} // namespace discharge
