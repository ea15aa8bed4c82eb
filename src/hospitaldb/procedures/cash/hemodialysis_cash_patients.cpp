// The cash patient windows of the hemodialysis service: the patient searches by kind, the cash
// communications and their paid examinations, the cash rows saved per examination, the nurse
// requests that the pending list charges and prints, the charging rows, the rate list of a
// revenue centre and the civil statuses of the code search.
#include "hospitaldb/PatientMatching.h"
#include "hospitaldb/Registry.h"
#include "platform/db/PrefixSearch.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"

namespace hospitaldb {
namespace {

// Registers the hemodialysis cash-patient schema with its seed rows, then named procedures that
// each read their call arguments, run one parameterized select, insert or update, and return a
// recordset or an empty result. Hemo_UpdateNurse stamps a nurse request line's slip and PrintDate,
// which moves the line from the pending view of spHemo_NurseRequest to its printed view.
// spdorvan_Append_Charging writes a charging row. The cash list and its name search share one
// select text. The patient and nurse searches build their where clauses through a PatientFilter.
const RegisterSchema cashPatientTables([] { return SchemaPart{
    QStringLiteral("HEMODIALYSIS.cashPatients"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoCivilStatus (CivilStatusID varchar(1) PRIMARY KEY,"
                    " CivilStatus varchar(20))"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbHemoCashPatient ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, HospNum varchar(20), IdNum varchar(20), ItemID varchar(20), Amount numeric(15,2),"
         " Quantity numeric(12,2), UserID varchar(20), PatientType varchar(1), RoomID varchar(10), DoctorID varchar(10),"
         " ORNum varchar(20), TransType varchar(2), RequestNum varchar(20), TransDate datetime)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixHemoCashPatientOR ON tbHemoCashPatient (ORNum)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbHemoNurseRequest ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, HospNum varchar(20), RequestNum varchar(20), IdNum varchar(20),"
         " ItemID varchar(20), Description varchar(100), RevenueID varchar(2), Quantity numeric(12,2), Amount numeric(15,2),"
         " RequestDate datetime, RoomID varchar(10), DoctorID varchar(10), UserID varchar(20), PatientType varchar(1),"
         " Remarks varchar(100), ChargeSlip varchar(20), PrintDate datetime, ProcessedBy varchar(20))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixHemoNurseRequestKey ON tbHemoNurseRequest (RequestNum, ItemID)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixHemoNurseRequestHosp ON tbHemoNurseRequest (HospNum)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbDorvanCharging ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, HospNum varchar(20), RequestNum varchar(20), ItemID varchar(20),"
         " IdNum varchar(20), RevenueID varchar(2), TransDate varchar(30), Station varchar(2), Flag varchar(1),"
         " UserID varchar(20), Description varchar(100), PatientType varchar(1), ChargeType varchar(1), Quantity numeric(12,2),"
         " Department varchar(2), Amount numeric(15,2), ChargeSlip varchar(20), Remarks varchar(50), HRequestNum varchar(20),"
         " RefNum varchar(20), Other varchar(50))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixDorvanChargingSlip ON tbDorvanCharging (ChargeSlip)"),
     QStringLiteral("ALTER TABLE HEMODIALYSIS.tbDorvanChargePrint ADD COLUMN IdNum varchar(20)"),
     QStringLiteral("ALTER TABLE HEMODIALYSIS.tbDorvanChargePrint ADD COLUMN RevenueID varchar(2)"),
     QStringLiteral("ALTER TABLE HEMODIALYSIS.tbDorvanChargePrint ADD COLUMN Station varchar(2)")},
    [](db::Connection& c) {
        // Civil status codes run from 0 to 5. getCashInfo returns a patient's CivilStatus under
        // the alias CivilStatusid, and that value can be looked up in this table.
        const char* civil[][2] = {{"0", "CHILD"}, {"1", "SINGLE"}, {"2", "MARRIED"},
                                  {"3", "WIDOW/ER"}, {"4", "SEPARATED"}, {"5", "DIVORCED"}};
        for (const auto& s : civil)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbCoCivilStatus (CivilStatusID, CivilStatus) values (?, ?)"),
                      {s[0], s[1]});
        // The default doctor of the cash windows.
        c.execute(QStringLiteral("insert into BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization)"
                                 " values ('295', 'NEPHRO', 'RAMON', 'CRUZ', 'Nephrology')"));
        // Nurse requests of the hemodialysis unit: two pending, one whose form was printed.
        struct N { const char *hosp, *request, *id, *item, *description, *dept; double qty, amount; const char* slip; };
        // A null slip marks a pending request. The insert derives PrintDate from the last bound
        // value, which is 1 exactly when a slip is given and null otherwise. So the two slipless
        // rows land in the pending view and the third lands in the printed view. All three rows
        // carry DoctorID 295, the doctor seeded just above.
        const N rows[] = {
            {"000123", "KS1518", "240101", "HD001", "Hemodialysis Session", "HD", 1, 2500, nullptr},
            {"000123", "KS1518", "240101", "HC001", "Hemodialysis Kit", "HC", 1, 1200, nullptr},
            {"000789", "KS1519", "240103", "H2001", "Dialyzer Reprocessing", "H2", 1, 650, "G1590C"},
        };
        // Each row binds ten values. The slip is bound twice: once as the ChargeSlip text, and
        // once as the flag that the case expression tests to decide whether PrintDate gets
        // getdate() or stays null.
        for (const N& n : rows)
            c.execute(QStringLiteral("insert into HEMODIALYSIS..tbHemoNurseRequest (HospNum, RequestNum, IdNum, ItemID, Description,"
                                     " RevenueID, Quantity, Amount, RequestDate, RoomID, DoctorID, UserID, PatientType, ChargeSlip,"
                                     " PrintDate) values (?, ?, ?, ?, ?, ?, ?, ?, getdate(), '301', '295', 'N0001', 'I', ?,"
                                     " case when ? is null then null else getdate() end)"),
                      {n.hosp, n.request, n.id, n.item, n.description, n.dept, n.qty, n.amount,
                       n.slip ? QVariant(QString::fromLatin1(n.slip)) : QVariant(), n.slip ? QVariant(1) : QVariant()});
        // This charging row repeats the request number, item, amount and slip of the printed seed
        // request, so the printed request has a charging counterpart.
        c.execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanCharging (HospNum, RequestNum, ItemID, IdNum, RevenueID,"
                                 " Description, Quantity, Amount, ChargeSlip) values ('000789', 'KS1519', 'H2001', '240103', 'H2',"
                                 " 'Dialyzer Reprocessing', 1, 650, 'G1590C')"));
    },
    {QStringLiteral("HEMODIALYSIS.cashRequests"), QStringLiteral("BUILD_FILE.olderCashDepartments"),
     QStringLiteral("PATIENT_DATA.patients")}}; });

// sp_Get_PTCashPatient text, kind: patients by the first letters of the last name; kind "1"
// in-patients still admitted, "2" out-patients, "3" cash and walk-in patients. Columns: hospital
// number, ID number, name, admission date.
const RegisterProcedure getCashPatient(u"CLINICAL_AREA..sp_Get_PTCashPatient", {"@Text", "@Kind"},
                                       [](ProcedureCall& call) {
    // Kind is trimmed, so padded values such as "1 " still select the in-patient branch.
    const QString kind = call.arg("@Kind").trimmed();
    PatientFilter filter;
    QString stays;
    // Only kind "1" reads the in-patient stays, and only those with no DcrDate.
    if (kind == QLatin1String("1")) {
        stays = QStringLiteral("PATIENT_DATA..tbPatient");
        filter.add(QStringLiteral("S.DcrDate is null"));
    } else {
        // Every other kind, including an empty or unknown one, reads the out-patient stays. Kind
        // "3" keeps only types C and W. Any other kind keeps the rest, and isnull maps a missing
        // PatientType to 'O' so those rows are kept instead of being dropped by the not-in test.
        stays = QStringLiteral("PATIENT_DATA..tbOutPatient");
        filter.add(kind == QLatin1String("3") ? QStringLiteral("S.PatientType in ('C', 'W')")
                                              : QStringLiteral("isnull(S.PatientType, 'O') not in ('C', 'W')"));
    }
    // The prefix condition on the last name is added after the kind condition. Both end up in the
    // clause that whereClause() returns and in the values that params() returns.
    filter.startsWith(QStringLiteral("M.LastName"), call.arg("@Text"));
    // %1 becomes the stays table, aliased S, and %2 becomes the filter's where clause appended
    // after the join. The bound values come from the same filter, so the placeholders and the
    // values stay in step.
    return toResult(call.connection.openRecordset(
        QStringLiteral("select M.HospNum, S.IdNum, concat(M.LastName, ', ', M.FirstName, ' ', isnull(M.MiddleName, '')) as PatientName,"
                       " S.AdmDate from PATIENT_DATA..tbMaster M inner join %1 S on S.HospNum = M.HospNum%2"
                       " order by M.LastName, M.FirstName, S.AdmDate")
            .arg(stays, filter.whereClause()),
        filter.params()));
});

// sp_GetPTCashInfo hospital number: the cash patient's particulars.
const RegisterProcedure getCashInfo(u"CLINICAL_AREA..sp_GetPTCashInfo", {"@HospNum"}, [](ProcedureCall& call) {
    // The hospital number is trimmed before matching. An unknown number yields an empty recordset.
    return toResult(call.connection.openRecordset(
        QStringLiteral("select LastName, FirstName, MiddleName, Age, Sex, CivilStatus as CivilStatusid"
                       " from PATIENT_DATA..tbMaster where HospNum = ?"),
        {call.arg("@HospNum").trimmed()}));
});

// The shared text already ends in a where clause that excludes cancelled rows (a null Cancelled
// counts as 0). Anything appended must therefore start with "and", as the name search does, or
// with "order by", as the full list does.
const QString cashListSelect = QStringLiteral(
    "select RefNum as REFERENCE, PatientName as [PATIENT NAME], ItemID as CODE, Description as [PROCEDURE], Amount as AMOUNT"
    " from BILLING..tbCashCommunication where isnull(Cancelled, 0) = 0");

// spDorvan_HemoCashList: every cash communication not cancelled.
const RegisterProcedure hemoCashList(u"Hemodialysis..spDorvan_HemoCashList", {}, [](ProcedureCall& call) {
    // Both list procedures order by RefNum and then CommunicationID, so the rows of one reference
    // stay together.
    return toResult(call.connection.openRecordset(cashListSelect + QStringLiteral(" order by RefNum, CommunicationID")));
});

// spDorvan_HemoSearchCashList name: those whose patient name begins with the text.
const RegisterProcedure hemoSearchCashList(u"Hemodialysis..spDorvan_HemoSearchCashList", {"@Name"},
                                           [](ProcedureCall& call) {
    // The name is trimmed, and the condition's SQL and parameters both come from the same
    // db::Condition. They must be spliced and bound together.
    const db::Condition name = db::startsWith(call.connection, QStringLiteral("PatientName"), call.arg("@Name").trimmed());
    return toResult(call.connection.openRecordset(
        cashListSelect + QStringLiteral(" and %1 order by RefNum, CommunicationID").arg(name.sql), name.params));
});

// spDorvan_GetHemodCashExams reference: the paid examinations under a cash reference: code,
// examination, quantity, price, amount.
const RegisterProcedure getHemodCashExams(u"Hemodialysis..spDorvan_GetHemodCashExams", {"@RefNum"},
                                          [](ProcedureCall& call) {
    // QTY is the constant 1, and PRICE and AMOUNT both read the same Amount column, so each
    // communication row counts as one unit at its full amount. Cancelled rows are excluded, as in
    // the list.
    return toResult(call.connection.openRecordset(
        QStringLiteral("select ItemID as CODE, Description as EXAMINATION, 1 as QTY, Amount as PRICE, Amount as AMOUNT"
                       " from BILLING..tbCashCommunication where RefNum = ? and isnull(Cancelled, 0) = 0 order by CommunicationID"),
        {call.arg("@RefNum").trimmed()}));
});

// spDorvan_SaveHemoCashPatient: one paid examination of a cash patient (hospital number,
// admission, item, amount, quantity, employee, kind, room, doctor, O.R. number, "KS", request).
const RegisterProcedure saveHemoCashPatient(
    u"Hemodialysis..spDorvan_SaveHemoCashPatient",
    {"@HospNum", "@IdNum", "@ItemID", "@Amount", "@Quantity", "@UserID", "@PatientType", "@RoomID", "@DoctorID", "@ORNum",
     "@TransType", "@RequestNum"},
    [](ProcedureCall& call) {
        // Twelve arguments bind to twelve placeholders in column order. TransDate comes from the
        // server clock and not from the caller. Amount and Quantity pass through moneyArg and
        // quantityArg, while the other values are passed as received, untrimmed.
        call.connection.execute(
            QStringLiteral("insert into HEMODIALYSIS..tbHemoCashPatient (HospNum, IdNum, ItemID, Amount, Quantity, UserID, PatientType,"
                           " RoomID, DoctorID, ORNum, TransType, RequestNum, TransDate) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate())"),
            {call.arg("@HospNum"), call.arg("@IdNum"), call.arg("@ItemID"), moneyArg(call.value("@Amount")),
             quantityArg(call.value("@Quantity")), call.arg("@UserID"), call.arg("@PatientType"), call.arg("@RoomID"),
             call.arg("@DoctorID"), call.arg("@ORNum"), call.arg("@TransType"), call.arg("@RequestNum")});
        return db::Result{};
    });

// spHemo_NurseRequest view, last name: the nurse requests of the patients whose last name begins
// with the text; view "1" those whose request form was printed, "" the pending ones. 29 columns.
const RegisterProcedure nurseRequest(u"Hemodialysis..spHemo_NurseRequest", {"@View", "@Name"},
                                     [](ProcedureCall& call) {
    PatientFilter filter;
    // Only the exact view "1", after trimming, shows the printed lines. Any other value, empty
    // included, shows the lines whose PrintDate is still null.
    filter.add(call.arg("@View").trimmed() == QLatin1String("1") ? QStringLiteral("R.PrintDate is not null")
                                                                 : QStringLiteral("R.PrintDate is null"));
    filter.startsWith(QStringLiteral("M.LastName"), call.arg("@Name"));
    // PRICE divides Amount by Quantity, for example 2500 / 1 = 2500. When Quantity is null or 0 it
    // falls back to Amount, avoiding a division by zero. The revenue centre name comes from a left
    // join, so a request with an unknown RevenueID is still listed with a null DEPARTMENT.
    // RequestDate is concatenated with '' so it is returned as text.
    return toResult(call.connection.openRecordset(
        QStringLiteral(
            "select R.HospNum as [HOSP. #], R.RequestNum as [REQUEST #], M.LastName as [LAST NAME], M.FirstName as [FIRST NAME],"
            " isnull(M.MiddleName, '') as [MIDDLE NAME], R.ItemID, R.Description as EXAMINATION, R.RoomID, concat(R.RequestDate, '') as RequestDate,"
            " R.DoctorID, R.UserID, R.PatientType, R.Remarks, M.Sex, M.Age, M.Address, R.ProcessedBy, R.Quantity as QTY,"
            " R.Amount as AMOUNT, case when R.Quantity is null or R.Quantity = 0 then R.Amount else R.Amount / R.Quantity end as PRICE,"
            " R.RevenueID as DEPT, C.ItemName as DEPARTMENT, R.LineID, R.ChargeSlip as [CHARGE SLIP], M.CivilStatus, R.IdNum as [ADM. #],"
            " M.BirthDate, R.PrintDate as PRINTED, R.IdNum"
            " from HEMODIALYSIS..tbHemoNurseRequest R inner join PATIENT_DATA..tbMaster M on M.HospNum = R.HospNum"
            " left outer join BUILD_FILE..tbCoRevenueCode C on C.RevenueID = R.RevenueID%1"
            " order by M.LastName, M.FirstName, R.RequestNum, R.LineID")
            .arg(filter.whereClause()),
        filter.params()));
});

// spDorvan_SaveChargePrint item, ID number, department, station, description: one line of the
// request form's print table.
const RegisterProcedure saveChargePrint(u"Hemodialysis..spDorvan_SaveChargePrint",
                                        {"@ItemID", "@IdNum", "@RevenueID", "@Station", "@Description"}, [](ProcedureCall& call) {
    // Kind is fixed to 'H', and the item is stored in the ItemCode column. IdNum, RevenueID and
    // Station are the three columns that the schema part's ALTER statements add to
    // tbDorvanChargePrint.
    call.connection.execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanChargePrint (Kind, ItemCode, IdNum, RevenueID, Station,"
                                           " Description) values ('H', ?, ?, ?, ?, ?)"),
                            {call.arg("@ItemID"), call.arg("@IdNum"), call.arg("@RevenueID"), call.arg("@Station"),
                             call.arg("@Description")});
    return db::Result{};
});

// The charging row's TransDate keeps the text the program sent before it bound the date as a
// date-time: month first, 12-hour clock.
QVariant chargingDateText(const ProcedureCall& call)
{
    // A missing or null @TransDate gives a null column value. Otherwise the value is formatted
    // with the US locale as two-digit month, day and four-digit year, then a 12-hour time followed
    // by AM or PM, since the AP marker switches hh to the 12-hour clock.
    const QVariant when = call.dateTime("@TransDate");
    return when.isNull() ? QVariant()
                         : QVariant(text::usLocale().toString(db::Recordset::toDateTime(when), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
}

// spdorvan_Append_Charging, 20 values: the charging row of a processed nurse request.
const RegisterProcedure appendCharging(
    u"Hemodialysis..spdorvan_Append_Charging",
    {"@HospNum", "@RequestNum", "@ItemID", "@IdNum", "@RevenueID", "@TransDate", "@Station", "@Flag", "@UserID", "@Description",
     "@PatientType", "@ChargeType", "@Quantity", "@Department", "@Amount", "@ChargeSlip", "@Remarks", "@HRequestNum", "@RefNum",
     "@Other"},
    [](ProcedureCall& call) {
        // The twenty values are bound in the same order as the column list. Only TransDate is
        // rewritten into text by chargingDateText, matching its varchar(30) column, and only
        // Quantity and Amount pass through their helpers.
        call.connection.execute(
            QStringLiteral("insert into HEMODIALYSIS..tbDorvanCharging (HospNum, RequestNum, ItemID, IdNum, RevenueID, TransDate, Station,"
                           " Flag, UserID, Description, PatientType, ChargeType, Quantity, Department, Amount, ChargeSlip, Remarks,"
                           " HRequestNum, RefNum, Other) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {call.arg("@HospNum"), call.arg("@RequestNum"), call.arg("@ItemID"), call.arg("@IdNum"), call.arg("@RevenueID"),
             chargingDateText(call), call.arg("@Station"), call.arg("@Flag"), call.arg("@UserID"), call.arg("@Description"),
             call.arg("@PatientType"), call.arg("@ChargeType"), quantityArg(call.value("@Quantity")), call.arg("@Department"),
             moneyArg(call.value("@Amount")), call.arg("@ChargeSlip"), call.arg("@Remarks"), call.arg("@HRequestNum"),
             call.arg("@RefNum"), call.arg("@Other")});
        return db::Result{};
    });

// Hemo_UpdateNurse request, slip, item, date, employee, (unused), request date: the request line
// is processed: its slip and the time its form was printed.
const RegisterProcedure updateNurse(u"Hemodialysis..Hemo_UpdateNurse",
                                    {"@RequestNum", "@ChargeSlip", "@ItemID", "@PrintDate", "@UserID", "@Unused", "@RequestDate"},
                                    [](ProcedureCall& call) {
    // Every line with this request number and trimmed ItemID receives the slip, the processing
    // user and the server's current time as PrintDate. That PrintDate is what moves the line into
    // view "1" of spHemo_NurseRequest. If no line matches, nothing changes.
    call.connection.execute(QStringLiteral("update HEMODIALYSIS..tbHemoNurseRequest set ChargeSlip = ?, PrintDate = getdate(),"
                                           " ProcessedBy = ? where RequestNum = ? and ItemID = ?"),
                            {call.arg("@ChargeSlip"), call.arg("@UserID"), call.arg("@RequestNum"), call.arg("@ItemID").trimmed()});
    return db::Result{};
});

// spDorvan_Rates revenue centre: the centre's items with their class rates.
const RegisterProcedure rates(u"Hemodialysis..spDorvan_Rates", {"@RevenueID"}, [](ProcedureCall& call) {
    // The @RevenueID argument is matched against OtherSectionID. Only rates A to E are returned,
    // ordered by item name.
    return toResult(call.connection.openRecordset(
        QStringLiteral("select OtherRevenueID as CODE, OtherRevenue as DESCRIPTION, RateA as [RATE A], RateB as [RATE B],"
                       " RateC as [RATE C], RateD as [RATE D], RateE as [RATE E]"
                       " from BUILD_FILE..TbCoOtherRevenue where OtherSectionID = ? order by OtherRevenue"),
        {call.arg("@RevenueID").trimmed()}));
});

} // namespace
} // namespace hospitaldb
