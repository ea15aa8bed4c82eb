// HEMODIALYSIS, STATION, CLINICAL_AREA, PATIENT_DATA: discharge notices and orders. One notice
// row per stay: the notice itself (notice date, discharge nurse, remarks), the nurse's
// discharge order sent to billing over it (order, bill and operation dates, diagnosis,
// procedures, fees, remarks, status, who sent it and when) and the station's clearing. Also the
// stays' discharge columns, the room-transfer record and the nurse stations the rooms belong to.
#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"
#include "hospitaldb/Registry.h"
#include <QDateTime>

namespace hospitaldb {
namespace {

QString storedTime(const QDateTime& when) { return db::Recordset::storedText(when); }

// A date-time bound as one, or a text as the server converts it: month first, with or without a
// time (12- or 24-hour, with or without seconds). An empty text is null; any other unreadable
// text fails.
QVariant dateTimeArg(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().isValid() ? storedTime(value.toDateTime()) : QVariant();
    const QString t = db::Recordset::toText(value).trimmed().toUpper();
    if (t.isEmpty())
        return {};
    static const char* const forms[] = {"MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy hh:mm AP",
                                        "M/d/yyyy h:mm AP",       "MM/dd/yyyy HH:mm:ss",  "M/d/yyyy H:mm:ss",
                                        "MM/dd/yyyy HH:mm",       "M/d/yyyy H:mm",        "MM/dd/yyyy",
                                        "M/d/yyyy"};
    for (const char* form : forms) {
        const QDateTime when = QDateTime::fromString(t, QString::fromLatin1(form));
        if (when.isValid() && when.date().year() >= 1753)
            return storedTime(when);
    }
    throw db::DbError(241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
}

const RegisterSchema notices([] { return SchemaPart{
    QStringLiteral("HEMODIALYSIS.dischargeNotices"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbDorvanDischargeNotice ("
         " IdNum varchar(20) PRIMARY KEY, HospNum varchar(20), PatientName varchar(160), LastName varchar(50),"
         " FirstName varchar(50), MiddleName varchar(50), AdmDate datetime, Doctor varchar(100), RoomID varchar(10),"
         " noticedate datetime, DischargeNurse varchar(100), OrderedDate datetime, billupto datetime,"
         " OperationDate datetime, FinalDiagnosis varchar(1000), Procedures varchar(1000), MedicalFees varchar(1000),"
         " remarks varchar(1000), Recordstatus varchar(1), SentBy varchar(20), SentDate datetime,"
         " UserId varchar(20), ClearDate datetime, ClearRemarks varchar(500))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixDischargeNoticeOpen ON tbDorvanDischargeNotice (ClearDate)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixDischargeNoticeDate ON tbDorvanDischargeNotice (noticedate)"),
     // The stays' discharge: result, disposition and the employee who discharged.
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbPatient ADD COLUMN DcrResult varchar(1)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbPatient ADD COLUMN DcrDisposition varchar(1)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbPatient ADD COLUMN DischargedBy varchar(20)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbOutPatient ADD COLUMN DcrResult varchar(1)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbOutPatient ADD COLUMN DcrDisposition varchar(1)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbOutPatient ADD COLUMN DischargedBy varchar(20)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbPatientHistory ADD COLUMN Procedures varchar(250)"),
     // Every move of an admission to another room.
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbPatientRoomTransfer ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, IdNum varchar(20), OldRoomID varchar(10), NewRoomID varchar(10),"
         " TransferDate datetime, UserID varchar(20), Remarks varchar(100), TransferFlag varchar(1))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixRoomTransferId ON tbPatientRoomTransfer (IdNum)"),
     // The nurse stations the rooms belong to (tbCoRoom.StationID).
     QStringLiteral("CREATE TABLE IF NOT EXISTS STATION.tbNurseStation (StationID varchar(10) PRIMARY KEY, Description varchar(50))")},
    [](db::Connection& c) {
        c.execute(QStringLiteral("insert into STATION..tbNurseStation (StationID, Description) values"
                                 " ('ONC', 'ONCOLOGY WARD - 3RD FLOOR'), ('ICU', 'INTENSIVE CARE UNIT')"));
        // Notices at every stage. `order`: "" no order sent yet; otherwise the order's status.
        const QDateTime now = QDateTime::currentDateTime();
        struct N { const char *id, *nurse, *remarks, *order; int hoursAgo; bool cleared; };
        const N rows[] = {
            {"240103", "CORTEZ, ANNA", "May go home after the last cycle.", "", 5, false},
            {"240102", "SALVADOR, RINA", "For discharge once the platelet count is back.", "S", 20, false},
            {"240107", "CORTEZ, ANNA", "Billing closed the account this morning.", "F", 26, false},
            {"240110", "SALVADOR, RINA", "Home medicines explained to the family.", "P", 30, false},
            {"240101", "CORTEZ, ANNA", "Wait for the chest X-ray result.", "P", 8, false},
            {"240108", "SALVADOR, RINA", "Transferred back to the ward first.", "P", 50, true},
        };
        for (const N& n : rows) {
            const QDateTime notice = now.addSecs(-3600LL * n.hoursAgo);
            c.execute(QStringLiteral(
                "insert into HEMODIALYSIS..tbDorvanDischargeNotice (IdNum, HospNum, PatientName, LastName, FirstName,"
                " MiddleName, AdmDate, Doctor, RoomID, noticedate, DischargeNurse, remarks)"
                " select P.IdNum, P.HospNum, concat(M.LastName, ' ,', M.FirstName, ' ', M.MiddleName), M.LastName,"
                " M.FirstName, M.MiddleName, P.AdmDate, isnull(D.LastName, ''), P.RoomID, ?, ?, ?"
                " from PATIENT_DATA..tbPatient P inner join PATIENT_DATA..tbMaster M on M.HospNum = P.HospNum"
                " left outer join BUILD_FILE..tbCoDoctor D on D.DoctorID = P.AttendingDr where P.IdNum = ?"),
                {storedTime(notice), n.nurse, n.remarks, n.id});
            if (*n.order) {
                const QDateTime sent = notice.addSecs(1800);
                c.execute(QStringLiteral(
                    "update HEMODIALYSIS..tbDorvanDischargeNotice set OrderedDate = ?, billupto = ?, FinalDiagnosis = ?,"
                    " Procedures = 'NONE', MedicalFees = ?, Recordstatus = ?, SentBy = 'N0001', SentDate = ? where IdNum = ?"),
                    {storedTime(notice), storedTime(QDateTime(notice.date(), QTime(0, 0))),
                     QStringLiteral("BREAST CARCINOMA, S/P CYCLE 4 CHEMOTHERAPY"), QStringLiteral("DR. LIM      5,000.00"),
                     n.order, storedTime(sent), n.id});
            }
            if (n.cleared)
                c.execute(QStringLiteral("update HEMODIALYSIS..tbDorvanDischargeNotice set UserId = 'N0001', ClearDate = ?,"
                                         " ClearRemarks = 'Cleared by the ward.' where IdNum = ?"),
                          {storedTime(notice.addSecs(7200)), n.id});
        }
    },
    {QStringLiteral("PATIENT_DATA.patients"), QStringLiteral("PATIENT_DATA.chartColumns"), QStringLiteral("BUILD_FILE.rooms"),
     QStringLiteral("BUILD_FILE.TbCoOtherRevenue"), QStringLiteral("STATION.reports")}}; });

// Admission: its discharge notice (a row once there is one).
const RegisterProcedure searchOrder(u"Hemodialysis..spDorvan_SearchNurseDischargeOrder", {"@IdNum"},
                                    [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select noticedate, billupto from HEMODIALYSIS..tbDorvanDischargeNotice"
                       " where IdNum = ? and noticedate is not null"),
        {call.arg("@IdNum")}));
});

// Admission: the discharge order sent to billing (a row only once one was sent).
const RegisterProcedure checkOrder(u"Hemodialysis..spDorvan_CheckDcrNotice", {"@IdNum"}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select billupto, OperationDate, OrderedDate, MedicalFees, remarks, FinalDiagnosis, Procedures,"
                       " Recordstatus from HEMODIALYSIS..tbDorvanDischargeNotice where IdNum = ? and SentDate is not null"),
        {call.arg("@IdNum")}));
});

// 12 values: admission, patient name, sender, time of sending, ordered date-time, bill up to,
// operation date-time, diagnosis, procedures, fees, remarks, status. One row per admission:
// the order is written over the admission's notice, or starts the row when there is none.
const RegisterProcedure sendOrder(u"Hemodialysis..spDorvan_SendDcrNotice",
    {"@IdNum", "@PatientName", "@UserID", "@SentDate", "@OrderedDate", "@BillUpTo", "@OperationDate", "@FinalDiagnosis",
     "@Procedures", "@MedicalFees", "@Remarks", "@RecordStatus"},
    [](ProcedureCall& call) {
    const QString id = call.arg("@IdNum");
    const QVariantList values{call.arg("@PatientName"), call.arg("@UserID"), dateTimeArg(call.value("@SentDate")),
                              dateTimeArg(call.value("@OrderedDate")), dateTimeArg(call.value("@BillUpTo")),
                              dateTimeArg(call.value("@OperationDate")), call.arg("@FinalDiagnosis"), call.arg("@Procedures"),
                              call.arg("@MedicalFees"), call.arg("@Remarks"), call.arg("@RecordStatus")};
    if (call.connection.openRecordset(QStringLiteral("select IdNum from HEMODIALYSIS..tbDorvanDischargeNotice where IdNum = ?"), {id})
            .isEmpty())
        call.connection.execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanDischargeNotice (IdNum) values (?)"), {id});
    call.connection.execute(
        QStringLiteral("update HEMODIALYSIS..tbDorvanDischargeNotice set PatientName = ?, SentBy = ?, SentDate = ?,"
                       " OrderedDate = ?, billupto = ?, OperationDate = ?, FinalDiagnosis = ?, Procedures = ?, MedicalFees = ?,"
                       " remarks = ?, Recordstatus = ? where IdNum = ?"),
        values + QVariantList{id});
    // A row the order started takes the stay's particulars: its attending doctor (as the
    // notices list him: an admission's attending doctor, an out-patient registration's doctor) and, for the notice date, the day the order was sent.
    call.connection.execute(
        QStringLiteral("update HEMODIALYSIS..tbDorvanDischargeNotice set"
                       " HospNum = (select HospNum from PATIENT_DATA..tbPatient where IdNum = ?"
                       "            union all select HospNum from PATIENT_DATA..tbOutPatient where IdNum = ?),"
                       " RoomID = isnull((select RoomID from PATIENT_DATA..tbPatient where IdNum = ?), 'OPD'),"
                       " AdmDate = (select AdmDate from PATIENT_DATA..tbPatient where IdNum = ?"
                       "            union all select AdmDate from PATIENT_DATA..tbOutPatient where IdNum = ?),"
                       " Doctor = isnull((select D.LastName from PATIENT_DATA..tbPatient P"
                       "                  inner join BUILD_FILE..tbCoDoctor D on D.DoctorID = P.AttendingDr where P.IdNum = ?"
                       "                  union all select D.LastName from PATIENT_DATA..tbOutPatient O"
                       "                  inner join BUILD_FILE..tbCoDoctor D on D.DoctorID = O.DoctorID1 where O.IdNum = ?), ''),"
                       " noticedate = isnull(noticedate, ?)"
                       " where IdNum = ? and HospNum is null"),
        {id, id, id, id, id, id, id, dateTimeArg(call.value("@SentDate")), id});
    call.connection.execute(
        QStringLiteral("update HEMODIALYSIS..tbDorvanDischargeNotice set"
                       " LastName = (select LastName from PATIENT_DATA..tbMaster M where M.HospNum = tbDorvanDischargeNotice.HospNum),"
                       " FirstName = (select FirstName from PATIENT_DATA..tbMaster M where M.HospNum = tbDorvanDischargeNotice.HospNum),"
                       " MiddleName = (select MiddleName from PATIENT_DATA..tbMaster M where M.HospNum = tbDorvanDischargeNotice.HospNum),"
                       " DischargeNurse = isnull((select concat(E.LastName, ', ', E.FirstName) from PASSWORD..tbpasswordmaster E"
                       "                          where E.EmployeeID = ?), ?)"
                       " where IdNum = ? and LastName is null"),
        {call.arg("@UserID"), call.arg("@UserID"), id});
    return db::Result{};
});

// Hospital number: the patient's latest out-patient registration, with its date as
// "admission date".
const RegisterProcedure opdPatient(u"Hemodialysis..spdorvan_GetOPD_Patient", {"@HospNum"}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select M.LastName, M.FirstName, M.MiddleName, O.AdmDate as \"admission date\", O.IdNum"
                       " from PATIENT_DATA..tbOutPatient O inner join PATIENT_DATA..tbMaster M on M.HospNum = O.HospNum"
                       " where O.HospNum = ? order by O.AdmDate desc"),
        {call.arg("@HospNum")}));
});

// The notices, newest first.
const RegisterProcedure loadNotices(u"Hemodialysis..spdorvan_LoadDischargeNotice", {}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select PatientName, RoomID, IdNum, DischargeNurse, noticedate, ClearDate"
                       " from HEMODIALYSIS..tbDorvanDischargeNotice order by noticedate desc, IdNum")));
});

// Admission: the notice's details.
const RegisterProcedure noticePatient(u"Hemodialysis..spdorvan_LoadDischargeNoticePatient", {"@IdNum"},
                                      [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select LastName, FirstName, MiddleName, HospNum, IdNum, AdmDate, Doctor, RoomID, noticedate,"
                       " OrderedDate, DischargeNurse, remarks, UserId, ClearDate, ClearRemarks"
                       " from HEMODIALYSIS..tbDorvanDischargeNotice where IdNum = ?"),
        {call.arg("@IdNum")}));
});

// Admission, clearing employee, remarks: clears the notice. A notice already cleared keeps its
// first clearing.
const RegisterProcedure clearNotice(u"Hemodialysis..spDorvan_ClearPatientForDischarge",
                                    {"@IdNum", "@UserID", {"@ClearRemarks", ""}}, [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral("update HEMODIALYSIS..tbDorvanDischargeNotice set UserId = ?, ClearDate = getdate(),"
                                           " ClearRemarks = ? where IdNum = ? and ClearDate is null"),
                            {call.arg("@UserID"), call.arg("@ClearRemarks"), call.arg("@IdNum")});
    return db::Result{};
});

// The notices not yet cleared, as recCount.
const RegisterProcedure noticeCount(u"Clinical_Area..spVelmor_LoadDischargeNoticeCount", {}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select count(*) as recCount from HEMODIALYSIS..tbDorvanDischargeNotice where ClearDate is null")));
});

// Admission: the status of the discharge order sent to billing (no row: none was sent).
const RegisterProcedure orderStatus(u"STATION..Nurse_CheckDischargeNotice", {"@IdNum"}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select IdNum, Recordstatus, SentDate from HEMODIALYSIS..tbDorvanDischargeNotice"
                       " where IdNum = ? and SentDate is not null"),
        {call.arg("@IdNum")}));
});

// Admission: its requests still pending in the department log book (not processed, not cancelled).
const RegisterProcedure pendingRequests(u"STATION..List_PendingRequest", {"@IdNum"}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select RevenueID, ItemID, Description, RequestDate from CLINICAL_AREA..tbVelmorlogbook"
                       " where IdNum = ? and ProcessDate is null and CancelDate is null order by RequestDate"),
        {call.arg("@IdNum")}));
});

} // namespace
} // namespace hospitaldb
