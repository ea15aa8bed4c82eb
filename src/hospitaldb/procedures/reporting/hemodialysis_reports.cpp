// HEMODIALYSIS: the patient data sheet, the charges of a patient, the statement row of the
// ledger, the charge-slip lines and the staging of the sibling module's audit.
#include "platform/text/Dates.h"
#include "hospitaldb/PatientAddress.h"
#include "hospitaldb/ReportData.h"
#include "hospitaldb/Registry.h"
#include <QLocale>

namespace hospitaldb {
namespace {

using namespace reportdata;

// An invalid date-time gives an empty string rather than formatted text. A valid one uses the US
// locale, so "hh:mmAP" turns 15:40 into "03:40PM".
QString usFormat(const QDateTime& dt, const char* pattern)
{
    return dt.isValid() ? text::usLocale().toString(dt, QString::fromLatin1(pattern)) : QString();
}

// The admission or registration of a number, with its patient, room and account.
db::Recordset visit(ProcedureCall& call, const QString& idNum, const QString& hospNum)
{
    // The inner union stacks the admission row (kind "I", with its room) over the registration
    // row. Registrations have a null room and kind "C" when PatientType is "C", else "O".
    // Registrations have no room, so the room and room-class joins only fill for admissions. An
    // empty hospital number matches any patient; otherwise the visit must belong to that patient.
    const QString sql = QStringLiteral(
        "select V.IdNum, V.HospNum, V.AdmDate, V.DcrDate, V.BillingDate, V.RoomID, V.AccountNum, V.Kind,"
        " %1 as PatientName, M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate, M.CivilStatus, M.Address,"
        " M.HouseStreet, M.Barangay,"
        " M.ZipCode, K.Company, RC.RoomClassID, RC.Description as RoomClass, RC.RoomRate, RM.StationID"
        " from (select IdNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AccountNum, 'I' as Kind"
        "       from PATIENT_DATA..tbPatient where IdNum = ?"
        "       union all"
        "       select IdNum, HospNum, AdmDate, DcrDate, BillingDate, null, AccountNum,"
        "       case when PatientType = 'C' then 'C' else 'O' end from PATIENT_DATA..tbOutPatient where IdNum = ?) V"
        " left outer join PATIENT_DATA..tbMaster M on M.HospNum = V.HospNum"
        " left outer join BUILD_FILE..tbCoCompany K on K.AccountNum = V.AccountNum"
        " left outer join BUILD_FILE..tbCoRoom RM on RM.RoomID = V.RoomID"
        " left outer join BUILD_FILE..tbCoRoomClass RC on RC.RoomClassID = RM.RoomClassID"
        " where (? = '' or V.HospNum = ?)").arg(patientNameSql(QStringLiteral("M")));
    // idNum is bound once per union branch, and hospNum twice, once for the empty test and once
    // for the match.
    return call.connection.openRecordset(sql, {textArg(idNum), textArg(idNum), textArg(hospNum), textArg(hospNum)});
}

// The patient's address on one line: house and street, barangay, town or city and province.
QString fullAddress(const db::Recordset& v)
{
    return addressLine({v.text(QStringLiteral("HouseStreet")), v.text(QStringLiteral("Barangay")), v.text(QStringLiteral("Address"))});
}


// The charges posted to a number, slip by slip (the reprint window's list).
const RegisterProcedure chargesByPatient(u"Hemodialysis..spDorvan_ChargesbyPatient", {"@IdNum"},
                                         [](ProcedureCall& call) {
    // Revoked lines (status "R") are left out. The order keeps each slip's lines together in
    // posting order, with ChargeID breaking ties within a slip.
    return select(call, QStringLiteral(
        "select RefNum, TransDate, ItemID, Description, Quantity, Amount, UserID as UserId, RevenueID"
        " from BILLING..tbBillCharges where IdNum = ? and Status is null order by TransDate, RefNum, ChargeID"),
        {call.arg("@IdNum").trimmed()});
});

// The statement row of the patient ledger for a hospital number and an admission or
// registration number: dates as "MM/dd/yyyy", times as "hh:mmAM/PM".
const RegisterProcedure patientInfoForSoa(u"HEMODIALYSIS..sp_Hemo_PatientInfoForSOA", {"@HospNum", "@IdNum"},
                                          [](ProcedureCall& call) {
    // Only the hospital number is trimmed, so one of spaces alone becomes empty and matches any
    // patient who holds this number.
    db::Recordset v = visit(call, call.arg("@IdNum"), call.arg("@HospNum").trimmed());
    db::Result r;
    // The columns are set before the empty check, so a number with no visit still returns the full
    // header with no rows.
    r.fields = QStringList{QStringLiteral("AccountNum"), QStringLiteral("PatientName"), QStringLiteral("Address1"),
                           QStringLiteral("Address2"), QStringLiteral("Company"), QStringLiteral("HospNum"),
                           QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), QStringLiteral("RoomID"),
                           QStringLiteral("RoomRate"), QStringLiteral("AdmTime"), QStringLiteral("DcrTime"),
                           QStringLiteral("BillDate"), QStringLiteral("billTime")};
    // When both tables hold the number, only the first row, the admission, is read.
    if (v.eof())
        return r;
    const QDateTime adm = v.dateTime(QStringLiteral("AdmDate"));
    const QDateTime dcr = v.dateTime(QStringLiteral("DcrDate"));
    const QDateTime bill = v.dateTime(QStringLiteral("BillingDate"));
    const bool inpatient = v.text(QStringLiteral("Kind")) == QLatin1String("I");
    // Address2 carries the zip code. Registrations print room "OPD" with no rate. Dates print as
    // "MM/dd/yyyy" and times as "hh:mmAP", blank where the date is invalid.
    r.rows << QVariantList{v.value(QStringLiteral("AccountNum")), v.value(QStringLiteral("PatientName")),
                           fullAddress(v), v.value(QStringLiteral("ZipCode")), v.value(QStringLiteral("Company")),
                           v.value(QStringLiteral("HospNum")), usFormat(adm, "MM/dd/yyyy"), usFormat(dcr, "MM/dd/yyyy"),
                           inpatient ? v.value(QStringLiteral("RoomID")) : QVariant(QStringLiteral("OPD")),
                           inpatient ? v.value(QStringLiteral("RoomRate")) : QVariant(),
                           usFormat(adm, "hh:mmAP"), usFormat(dcr, "hh:mmAP"), usFormat(bill, "MM/dd/yyyy"), usFormat(bill, "hh:mmAP")};
    return r;
});


// Stages an encoder's lines over a period for the sibling module's audit report.
const RegisterProcedure loadAudit(u"Hemodialysis..spDorvan_LoadAuditReport", {"@Encoder", "@StartDate", "@EndDate"},
                                  [](ProcedureCall& call) {
    // The trimmed encoder is both the staging key and the UserID filter, so stray spaces in the
    // argument do not miss lines.
    const QString encoder = call.arg("@Encoder").trimmed();
    // The encoder's earlier staged lines are cleared first, so a rerun replaces them instead of
    // adding duplicates. Other encoders' rows stay.
    call.connection.execute(QStringLiteral("delete from STATION..tbDorvanAuditReport where Encoder = ?"), {encoder});
    // Unlike the reprint list, revoked lines are kept and marked "CANCELLED". Lines are taken from
    // dayStart of the start up to, but not including, dayAfter of the end.
    call.connection.execute(QStringLiteral(
        "insert into STATION..tbDorvanAuditReport (Encoder, TransDate, RefNum, IdNum, PatientName, Description, Quantity,"
        " Amount, StatusText) select ?, C.TransDate, C.RefNum, C.IdNum, %1, C.Description, C.Quantity, C.Amount,"
        " case when C.Status = 'R' then 'CANCELLED' else '' end"
        " from BILLING..tbBillCharges C left outer join PATIENT_DATA..tbMaster M on M.HospNum = C.HospNum"
        " where C.UserID = ? and C.TransDate >= ? and C.TransDate < ?").arg(patientNameSql(QStringLiteral("M"))),
        {encoder, encoder, dayStart(call.value("@StartDate")), dayAfter(call.value("@EndDate"))});
    // The procedure returns no rows; the staged lines are read from the staging table.
    return db::Result{};
});

// Only the staging table and its encoder index are created. nullptr stands where other parts pass
// a seeding function.
const RegisterSchema auditStaging([] { return SchemaPart{
    QStringLiteral("STATION.tbDorvanAuditReport"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS STATION.tbDorvanAuditReport ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, Encoder varchar(20), TransDate datetime, RefNum varchar(20),"
         " IdNum varchar(20), PatientName varchar(150), Description varchar(100), Quantity numeric(12,2), Amount numeric(15,2),"
         " StatusText varchar(20))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS STATION.ixDorvanAuditEncoder ON tbDorvanAuditReport (Encoder)")},
    nullptr}; });

} // namespace
} // namespace hospitaldb
