// The nurse station's report data: the statements the datasheet's report links run before they
// print (diet list, census by station, discharges of the day, the admission's request status),
// and the stat-laboratory request form's procedures (LABORATORY's request form, the station's
// stat-request numbers and ward print summary).
#include "hospitaldb/Registry.h"
#include "platform/db/Recordset.h"
#include <QDateTime>

namespace hospitaldb {
namespace {

const RegisterSchema stationReports([] { return SchemaPart{
    QStringLiteral("STATION.reports"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbNurseDietList ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, IdNum varchar(20), PatientName varchar(160), RoomID varchar(10), Diet varchar(50))"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS REPORTS.tbCensusByStation ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, CensusDate datetime, StationID varchar(10), IdNum varchar(20),"
         " PatientName varchar(160), RoomID varchar(10), AdmDate datetime)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS STATION.tbNurseDischargeList ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, StationID varchar(10), ListDate datetime, IdNum varchar(20),"
         " HospNum varchar(20), PatientName varchar(160), RoomID varchar(10), AdmDate datetime, DcrDate datetime)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbNurseRequestStatus ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, IdNum varchar(20), RevenueID varchar(2), ItemID varchar(20),"
         " Description varchar(100), RequestDate datetime, RequestBy varchar(20), StatFlag varchar(1), ProcessDate datetime,"
         " ResultDate datetime, CancelDate datetime, Status varchar(20))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS CLINICAL_AREA.ixNurseRequestStatusId ON tbNurseRequestStatus (IdNum)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS LABORATORY.tbLabRequestForm ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, Source varchar(4), ExamID varchar(20), SpecimenID varchar(20),"
         " RequestBy varchar(20), SectionID varchar(10), EncodedBy varchar(20), Priority varchar(10), AccountNum varchar(20),"
         " RequestNum varchar(20), DoctorCode varchar(20), RequestDate datetime, UserID varchar(20))"),
     // The hemodialysis patients' kind, read by the datasheet's hemodialysis reader.
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbHemoMaster ("
         " IDnum varchar(20) PRIMARY KEY, HospNum varchar(20), PatientType varchar(1))"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbNurseHemoSlip ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, RequestNum numeric, IdNum varchar(20))")},
    [](db::Connection& c) {
        // The other departments' charges may go on the demo admissions' accounts, but for one
        // admission under cash basis for audiometry.
        c.execute(QStringLiteral("update PATIENT_DATA..tbPatient set OkeyPT = 1, OkeyCT = 1, OkeyRTS = 1, OkeyNU = 1, OkeyHS = 1,"
                                 " OkeyAU = case when IdNum = '240102' then 0 else 1 end"));
        // The first patient's requests besides the resulted ones: an X-ray pending, an
        // ultrasound processed and awaiting its result.
        c.execute(QStringLiteral(
            "insert into CLINICAL_AREA..tbVelmorlogbook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, RequestDate,"
            " RevenueID, RequestBy, Description, StationID, StatFlag, RequestFlag, Remarks)"
            " values ('000123', '240101', 'I', '345', 520, 1, getdate(), 'XR', 'N0001', 'Chest pa', 'ON', 'Y', '0',"
            " 'Portable, patient on oxygen')"));
        c.execute(QStringLiteral(
            "insert into CLINICAL_AREA..tbVelmorlogbook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, RequestDate,"
            " RevenueID, RequestBy, Description, StationID, StatFlag, RequestFlag, ProcessDate, ProcessBy)"
            " values ('000123', '240101', 'I', '10', 2100, 1, getdate(), 'US', 'N0001', 'Whole abdomen', 'ON', 'N', '0',"
            " getdate(), 'US001')"));
    },
    {QStringLiteral("STATION.tbNurseExams"), QStringLiteral("CLINICAL_AREA.tbVelmorlogbook"), QStringLiteral("PATIENT_DATA.patients")}}; });

// The patient's name as the lists print it.
const QString kName = QStringLiteral("concat(M.LastName, ', ', M.FirstName, ' ', isnull(M.MiddleName, ''))");

// The diet list: every admitted patient with a room (no diet order is kept: the column is empty).
const RegisterProcedure dietList(u"CLINICAL_AREA..spVelmor_DietList", {}, [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral("delete from CLINICAL_AREA..tbNurseDietList"));
    call.connection.execute(QStringLiteral("insert into CLINICAL_AREA..tbNurseDietList (IdNum, PatientName, RoomID, Diet)"
                                           " select P.IdNum, ") + kName +
                            QStringLiteral(", P.RoomID, '' from PATIENT_DATA..tbPatient P"
                                           " left outer join PATIENT_DATA..tbMaster M on M.HospNum = P.HospNum"
                                           " where P.DcrDate is null order by P.RoomID"));
    return db::Result{};
});

// Census of one station at the end of a day: the in-patients admitted by then,
// not discharged before it, lying in the station's rooms.
const RegisterProcedure census(u"PATIENT_DATA..sp_Adm_CensusByStation", {"@Date", "@StationID"},
                               [](ProcedureCall& call) {
    const QDate day = db::Recordset::toDateTime(call.value("@Date")).date();
    const QString station = call.arg("@StationID").trimmed();
    const QString dayStart = db::Recordset::storedText(day.startOfDay());
    const QString dayEnd = db::Recordset::storedText(day.addDays(1).startOfDay());
    call.connection.execute(QStringLiteral("delete from REPORTS..tbCensusByStation where StationID = ?"), {station});
    call.connection.execute(
        QStringLiteral("insert into REPORTS..tbCensusByStation (CensusDate, StationID, IdNum, PatientName, RoomID, AdmDate)"
                       " select ?, R.StationID, P.IdNum, ") + kName +
            QStringLiteral(", P.RoomID, P.AdmDate from PATIENT_DATA..tbPatient P"
                           " join BUILD_FILE..tbCoRoom R on R.RoomID = P.RoomID"
                           " left outer join PATIENT_DATA..tbMaster M on M.HospNum = P.HospNum"
                           " where R.StationID = ? and P.AdmDate < ? and (P.DcrDate is null or P.DcrDate >= ?)"),
        {dayStart, station, dayEnd, dayEnd});
    return db::Result{};
});

// The station's discharges of one day.
const RegisterProcedure dischargeList(u"STATION..Nurse_dischargeList", {"@StationID", "@Date"},
                                      [](ProcedureCall& call) {
    const QDate day = db::Recordset::toDateTime(call.value("@Date")).date();
    const QString station = call.arg("@StationID").trimmed();
    const QString dayStart = db::Recordset::storedText(day.startOfDay());
    const QString dayEnd = db::Recordset::storedText(day.addDays(1).startOfDay());
    call.connection.execute(QStringLiteral("delete from STATION..tbNurseDischargeList where StationID = ?"), {station});
    call.connection.execute(
        QStringLiteral("insert into STATION..tbNurseDischargeList (StationID, ListDate, IdNum, HospNum, PatientName, RoomID,"
                       " AdmDate, DcrDate) select R.StationID, ?, P.IdNum, P.HospNum, ") + kName +
            QStringLiteral(", P.RoomID, P.AdmDate, P.DcrDate from PATIENT_DATA..tbPatient P"
                           " join BUILD_FILE..tbCoRoom R on R.RoomID = P.RoomID"
                           " left outer join PATIENT_DATA..tbMaster M on M.HospNum = P.HospNum"
                           " where R.StationID = ? and P.DcrDate >= ? and P.DcrDate < ? order by P.DcrDate"),
        {dayStart, station, dayStart, dayEnd});
    return db::Result{};
});

// The admission's requests to the departments with where each stands. The list's report reads
// the whole table, so the table holds this admission's requests alone: an earlier admission's
// list never prints on this one's.
const RegisterProcedure requestStatus(u"CLINICAL_AREA..spVelmor_RequestStatus", {"@IdNum"}, [](ProcedureCall& call) {
    const QString id = call.arg("@IdNum").trimmed();
    call.connection.execute(QStringLiteral("delete from CLINICAL_AREA..tbNurseRequestStatus"));
    call.connection.execute(
        QStringLiteral("insert into CLINICAL_AREA..tbNurseRequestStatus (IdNum, RevenueID, ItemID, Description, RequestDate,"
                       " RequestBy, StatFlag, ProcessDate, ResultDate, CancelDate, Status)"
                       " select IdNum, RevenueID, ItemID, Description, RequestDate, RequestBy, StatFlag, ProcessDate, ResultDate,"
                       " CancelDate, case when CancelDate is not null then 'CANCELLED' when ResultDate is not null then 'WITH RESULT'"
                       " when ProcessDate is not null then 'PROCESSED' else 'PENDING' end"
                       " from CLINICAL_AREA..tbVelmorlogbook where IdNum = ? order by RequestDate"),
        {id});
    return db::Result{};
});

// ---- The stat-laboratory request form ------------------------------------------------------------------

// The stat laboratory requests kept at the station (the save keeps them under the second user,
// the form asks with the signed-in one, so the stand-in answers every kept request): one row per
// exam with its request number.
const RegisterProcedure statLabRequests(u"STATION..sp_Nurse__GetLabStatRequest_RequestNumber",
                                        {"@IdNum", "@UserID", "@ReferenceNum"}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select Code as ExamID, '' as SpecimenID, SectionCode as SectionID, StatFlag as Stat,"
                       " cast(LineID as varchar(20)) as RequestNum from STATION..tbNurse_StatRequest order by LineID")));
});

const RegisterProcedure labFormCleanUp(u"LABORATORY..Lab_CleanUp_tbLabRequestForm", {"@UserID"},
                                       [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral("delete from LABORATORY..tbLabRequestForm where UserID = ?"), {call.arg("@UserID").trimmed()});
    return db::Result{};
});

const RegisterProcedure labFormSave(u"LABORATORY..Lab_SaveRequestForm",
                                    {"@Source", "@ExamID", "@SpecimenID", "@RequestBy", "@SectionID", "@EncodedBy", "@Priority",
                                     "@AccountNum", "@RequestNum", "@DoctorCode", "@RequestDate", "@UserID"},
                                    [](ProcedureCall& call) {
    call.connection.execute(
        QStringLiteral("insert into LABORATORY..tbLabRequestForm (Source, ExamID, SpecimenID, RequestBy, SectionID, EncodedBy,"
                       " Priority, AccountNum, RequestNum, DoctorCode, RequestDate, UserID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {call.arg("@Source"), call.arg("@ExamID"), call.arg("@SpecimenID"), call.arg("@RequestBy"), call.arg("@SectionID"),
         call.arg("@EncodedBy"), call.arg("@Priority"), call.arg("@AccountNum"), call.arg("@RequestNum"), call.arg("@DoctorCode"),
         call.dateTime("@RequestDate"), call.arg("@UserID")});
    return db::Result{};
});

// The request number of the latest stat laboratory request kept at the station, and its
// reference number (asked with the kind "X").
const RegisterProcedure requestNumbers(u"STATION..sp_Nurse_Get_RequestNum_ReferenceNum",
                                       {"@IdNum", "@UserID", "@RequestNum", "@Kind"}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select cast(LineID as varchar(20)) as RequestNum, concat('REF', cast(LineID as varchar(20))) as ReferenceNum"
                       " from STATION..tbNurse_StatRequest order by LineID desc")));
});

const RegisterProcedure printToWard(u"STATION..spNurse_PrintToWard", {"@RequestDate", "@StationID"},
                                    [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select concat(cast(count(*) as varchar(10)), ' stat request(s) for ', ?) as Summary from STATION..tbNurse_StatRequest"),
        {call.arg("@StationID").trimmed()}));
});

const RegisterProcedure nurseCharging(u"LABORATORY..Lab_NurseCharging2", {"@IdNum"},
                                      [](ProcedureCall&) { return db::Result{}; });

} // namespace
} // namespace hospitaldb

namespace hospitaldb {
namespace {

// The diagnosis codes the diagnosis-code search lists.
const RegisterSchema icd10([] { return SchemaPart{
    QStringLiteral("BUILD_FILE.tbCoICD10"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoICD10 (ICDCode varchar(10) PRIMARY KEY, Description varchar(200))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BUILD_FILE.ixICD10Description ON tbCoICD10 (Description)")},
    [](db::Connection& c) {
        const char* const codes[][2] = {{"C18.9", "Malignant neoplasm of colon, unspecified"},
                                        {"C34.9", "Malignant neoplasm of bronchus or lung, unspecified"},
                                        {"C50.9", "Malignant neoplasm of breast, unspecified"},
                                        {"C53.9", "Malignant neoplasm of cervix uteri, unspecified"},
                                        {"C61", "Malignant neoplasm of prostate"},
                                        {"C83.3", "Diffuse large B-cell lymphoma"},
                                        {"C91.0", "Acute lymphoblastic leukaemia"},
                                        {"D61.8", "Other specified aplastic anaemias"},
                                        {"D70", "Agranulocytosis"},
                                        {"R11", "Nausea and vomiting"},
                                        {"Z51.1", "Chemotherapy session for neoplasm"}};
        for (const auto& code : codes)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbCoICD10 (ICDCode, Description) values (?, ?)"), {code[0], code[1]});
    }}; });

} // namespace
} // namespace hospitaldb
