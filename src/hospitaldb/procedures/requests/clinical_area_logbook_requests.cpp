// CLINICAL_AREA: requests written into (and cancelled in) the department log book by the nurse datasheet and the
// central supply and pharmacy request windows.
#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"
#include "hospitaldb/Registry.h"
#include <QDateTime>

namespace hospitaldb {
namespace {

// An amount or quantity: null or empty is no value; anything else as the column takes it.
QVariant numberArg(const QVariant& value, text::NumericColumn column)
{
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return {};
    return numericArg(value, column);
}

// 18 values (a 19th, sent by the stat-laboratory form of the save, may follow): hospital number,
// admission, patient kind, code, amount, quantity, dosage, section, request date-time, department,
// doctor, a reserved blank, requesting user, remarks, name, station, stat flag, request flag.
constexpr ParamSpec kLogBookParams[]{"@HospNum", "@IdNum", "@PatientType", "@ItemID", "@Amount", "@Quantity", "@Dosage", "@SectionID", "@RequestDate",
     "@RevenueID", "@DoctorCode", "@Reserved", "@RequestBy", "@Remarks", "@Description", "@StationID", "@StatFlag",
     "@RequestFlag", {"@StatReference", ""}};
db::Result appendToLogBook(ProcedureCall& call)
{
    call.connection.execute(
        QStringLiteral("insert into CLINICAL_AREA..tbVelmorlogbook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity,"
                       " Dosage, SectionID, RequestDate, RevenueID, DoctorCode, Reserved, RequestBy, Remarks, Description,"
                       " StationID, StatFlag, RequestFlag) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {call.arg("@HospNum"), call.arg("@IdNum"), call.arg("@PatientType"), call.arg("@ItemID"), numberArg(call.value("@Amount"), text::kMoneyColumn), numberArg(call.value("@Quantity"), text::kQuantityColumn), call.arg("@Dosage"), call.arg("@SectionID"), call.dateTime("@RequestDate"), call.arg("@RevenueID"), call.arg("@DoctorCode"), call.arg("@Reserved"), call.arg("@RequestBy"), call.arg("@Remarks"), call.arg("@Description"), call.arg("@StationID"), call.arg("@StatFlag"), call.arg("@RequestFlag")});
    return db::Result{};
}
const RegisterProcedure appendLogBook(u"Clinical_Area..spVelmor_AppendVelmorLogBook", kLogBookParams, appendToLogBook);
// The older procedure of the request windows' hidden buttons: the same 18 values, the same row.
const RegisterProcedure appendLogBookOlder(u"Clinical_Area..spDorvan_AppendVelmorLogBook", kLogBookParams,
                                           appendToLogBook);

// STATION's cancel of a pending request, 8 values: hospital number, admission, code, department,
// request date-time as the request list shows it, a blank, the cancel date-time, the user who
// vouched for it.
const RegisterProcedure cancelRequest(
    u"STATION..Nurse_UpdateNurseLogBook",
    {"@HospNum", "@IdNum", "@ItemID", "@RevenueID", "@RequestDate", "@Reserved", "@CancelDate", "@CancelBy"},
    [](ProcedureCall& call) {
    call.connection.execute(
        QStringLiteral("update CLINICAL_AREA..tbVelmorlogbook set CancelDate = ?, CancelBy = ?"
                       " where HospNum = ? and IdNum = ? and ItemID = ? and RevenueID = ? and RequestDate = ?"
                       " and ProcessDate is null and CancelDate is null"),
        {call.dateTime("@CancelDate"), call.arg("@CancelBy").trimmed(), call.arg("@HospNum").trimmed(),
         call.arg("@IdNum").trimmed(), call.arg("@ItemID").trimmed(), call.arg("@RevenueID").trimmed(),
         call.dateTime("@RequestDate")});
    return db::Result{};
});

} // namespace
} // namespace hospitaldb
