// The older cash and walk-in windows: the paid-request store and its cancellation, the slip
// reference counter, the charges they post, the paid flag of the cashier's communications, the
// walk-in and out-patient look-ups, the older assessment's lines and its slip print table.
#include "hospitaldb/Registry.h"
#include "platform/db/PrefixSearch.h"
#include "platform/db/Recordset.h"

namespace hospitaldb {
namespace {

const RegisterSchema cashTables([] { return SchemaPart{
    QStringLiteral("HEMODIALYSIS.cashRequests"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS STATION.tbDorvanSlip (RefNum numeric)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbDorvanRequest ("
         " RequestNum integer PRIMARY KEY AUTOINCREMENT, PatientType varchar(1), IdNum varchar(20), HospNum varchar(20),"
         " RefNum varchar(20), RevenueID varchar(2), ItemID varchar(20), Exam varchar(100), Amount numeric(15,2),"
         " DoctorID varchar(10), RoomID varchar(10), UserID varchar(20), TransDate datetime, Status varchar(1),"
         " CancelDate datetime)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixDorvanRequestRefNum ON tbDorvanRequest (RefNum)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbDorvanAssessment ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, RefNum varchar(20), TransDate datetime, PatientName varchar(150),"
         " ItemID varchar(20), RevenueID varchar(2), Description varchar(100), Quantity numeric(12,2), Amount numeric(15,2),"
         " TransType varchar(2), UserID varchar(20), IdNum varchar(20), HospNum varchar(20), PackageCode varchar(20),"
         " PackageAmount numeric(15,2), DoctorCode varchar(10), DoctorName varchar(100))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixDorvanAssessmentRefNum ON tbDorvanAssessment (RefNum)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbDorvanChargePrint ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, Kind varchar(1), ItemCode varchar(30), Description varchar(100),"
         " Quantity varchar(20), Price varchar(20), Amount varchar(20), UserID varchar(20), PackageCode varchar(20),"
         " PackageName varchar(100), PackageAmount varchar(20))"),
     QStringLiteral("ALTER TABLE BILLING.tbCashCommunication ADD COLUMN RevenueID varchar(2)"),
     QStringLiteral("ALTER TABLE BILLING.tbCashCommunication ADD COLUMN Posted varchar(1)")},
    [](db::Connection& c) {
        // The G slip counters move together; this one starts where the generic counter does.
        c.execute(QStringLiteral("insert into STATION..tbDorvanSlip (RefNum) values (1601)"));
        // Paid requests: one under a cashier's receipt, one of an in-patient, one of an out-patient.
        struct R { const char *kind, *id, *hosp, *ref, *dept, *item, *exam; double amount; const char* room; };
        const R rows[] = {
            {"O", "CS24-0001", "001819", "OR-100021", "LB", "LB0001", "Complete Blood Count", 350, "OPD"},
            {"I", "240101", "000123", "G5000C", "XR", "XR0010", "Chest PA", 450, "301"},
            {"O", "OC24-0001", "001011", "G4999C", "PA", "PA0001", "Spirometry", 1500, "OPD"},
        };
        for (const R& r : rows)
            c.execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanRequest (PatientType, IdNum, HospNum, RefNum, RevenueID,"
                                     " ItemID, Exam, Amount, DoctorID, RoomID, UserID, TransDate)"
                                     " values (?, ?, ?, ?, ?, ?, ?, ?, 'D0107', ?, 'C0002', getdate())"),
                      {r.kind, r.id, r.hosp, r.ref, r.dept, r.item, r.exam, r.amount, r.room});
        c.execute(QStringLiteral("update BILLING..tbCashCommunication set RevenueID = substr(ItemID, 1, 2), Posted = 'Y'"
                                 " where RefNum = 'OR-100021'"));
    },
    {QStringLiteral("BILLING.tbCashCommunication"), QStringLiteral("PATIENT_DATA.patients")}}; });

// The departments the older windows list and charge: the hemodialysis pharmacy (H2, location 46)
// and supply room (HC, 45) with items on hand, and doctors' fees, marked active beside the
// laboratory, X-ray, ultrasound and pulmonary departments.
const RegisterSchema olderDepartments([] { return SchemaPart{
    QStringLiteral("BUILD_FILE.olderCashDepartments"),
    {},
    [](db::Connection& c) {
        c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, WithItems, SearchInventory,"
                                 " LocationID, StockCardRevenueID, OnCoActive, DorvanActive) values"
                                 " ('H2', 'HEMO PHARMACY', 'Y', 1, '46', 'PH', 'N', 'Y'),"
                                 " ('HC', 'HEMO SUPPLIES', 'Y', 1, '45', 'CS', 'N', 'Y')"));
        c.execute(QStringLiteral("update BUILD_FILE..tbCoRevenueCode set DorvanActive = 'Y' where RevenueID = 'MD'"));
        c.execute(QStringLiteral("insert into INVENTORY..tbInvLocation (LocationID, Description, InventoryType) values"
                                 " ('46', 'Hemodialysis Pharmacy', 'P'), ('45', 'Hemodialysis Supplies', 'C')"));
        const char* stocked[][3] = {{"PH1021", "46", "40"}, {"PH1150", "46", "90"}, {"PH3001", "46", "30"},
                                    {"CS0101", "45", "60"}, {"CS0305", "45", "300"}, {"CS0410", "45", "10"}};
        for (const auto& s : stocked)
            c.execute(QStringLiteral("insert into INVENTORY..tbinvent (ItemID, LocationID, OnHand) values (?, ?, ?)"),
                      {s[0], s[1], s[2]});
        // Other-revenue items of the hemodialysis departments, one without a class C rate.
        c.execute(QStringLiteral(
            "insert into BUILD_FILE..TbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, RateB, RateC, RateD,"
            " RateE, RateF, RateG, RateH, RateI) values"
            " ('H2', 'H2001', 'Dialyzer Reprocessing', 650, 700, 750, 800, 850, 900, 950, 1000, 1050),"
            " ('HC', 'HC001', 'Hemodialysis Kit', 1200, 1300, 0, 1500, 1600, 1700, 1800, 1900, 2000)"));
    },
    {QStringLiteral("BUILD_FILE.tbCoRevenueCode"), QStringLiteral("INVENTORY.stock"), QStringLiteral("BUILD_FILE.TbCoOtherRevenue")}}; });

// What a department's item is called: the other-revenue item of that section, a stock item, the
// doctor of a doctor's fee; the code itself when none is known.
QString describe(db::Connection& c, const QString& department, const QString& item)
{
    db::Recordset rs = c.openRecordset(
        QStringLiteral("select OtherRevenue as Name from BUILD_FILE..TbCoOtherRevenue where OtherSectionID = ? and OtherRevenueID = ?"),
        {department, item});
    if (rs.eof())
        rs = c.openRecordset(QStringLiteral("select ItemName as Name from INVENTORY..tbInvMaster where ItemID = ?"), {item});
    if (rs.eof())
        rs = c.openRecordset(QStringLiteral("select concat('(PF) DR. ', LastName, ', ', FirstName) as Name"
                                            " from BUILD_FILE..tbCoDoctor where DoctorID = ?"), {item});
    return rs.eof() ? item : rs.text(QStringLiteral("Name")).left(100);
}

// One paid request: admission, hospital number, slip or receipt, department, item, amount,
// doctor, patient kind, room, employee. Answers the new request number.
const RegisterProcedure saveRequest(
    u"Hemodialysis..spDorvan_SaveRequest",
    {"@IdNum", "@HospNum", "@RefNum", "@RevenueID", "@ItemID", "@Amount", "@DoctorID", "@PatientType", "@RoomID", "@UserID"},
    [](ProcedureCall& call) {
        db::Connection& c = call.connection;
        c.execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanRequest (PatientType, IdNum, HospNum, RefNum, RevenueID,"
                                 " ItemID, Exam, Amount, DoctorID, RoomID, UserID, TransDate)"
                                 " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate())"),
                  {call.arg("@PatientType"), call.arg("@IdNum"), call.arg("@HospNum"), call.arg("@RefNum"),
                   call.arg("@RevenueID"), call.arg("@ItemID"),
                   describe(c, call.arg("@RevenueID"), call.arg("@ItemID")), moneyArg(call.value("@Amount")),
                   call.arg("@DoctorID"), call.arg("@RoomID"), call.arg("@UserID")});
        return toResult(c.openRecordset(QStringLiteral("select max(RequestNum) as RequestNum from HEMODIALYSIS..tbDorvanRequest")));
    });

const RegisterProcedure loadRequest(u"Hemodialysis..spDorvan_LoadRequest", {"@RequestNum"}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select RequestNum, PatientType, IdNum, HospNum, RefNum, RevenueID, ItemID, Exam, Amount, RoomID"
                       " from HEMODIALYSIS..tbDorvanRequest where RequestNum = ? and Status is null"),
        {call.arg("@RequestNum").trimmed()}));
});

const RegisterProcedure cancelRequest(u"Hemodialysis..spDorvan_CancelRequest", {"@RequestNum"},
                                      [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral("update HEMODIALYSIS..tbDorvanRequest set Status = 'C', CancelDate = getdate()"
                                           " where RequestNum = ?"),
                            {call.arg("@RequestNum").trimmed()});
    return db::Result{};
});

// The requests that can still be cancelled: kind "0" by the patient's last name (first
// letters), "1" by the slip or receipt number (first characters).
const RegisterProcedure cancelList(u"Hemodialysis..spDorvan_CancelList", {"@Kind", "@Text"},
                                   [](ProcedureCall& call) {
    const bool bySlip = call.arg("@Kind").trimmed() == QLatin1String("1");
    const QString text = call.arg("@Text").trimmed();
    // An empty text lists every request, those of a patient without a master row too.
    const db::Condition match = text.isEmpty()
        ? db::Condition{QStringLiteral("1 = 1"), {}}
        : db::startsWith(call.connection, bySlip ? QStringLiteral("R.RefNum") : QStringLiteral("M.LastName"), text);
    return toResult(call.connection.openRecordset(
        QStringLiteral("select R.RequestNum, R.RefNum, concat(M.LastName, ', ', M.FirstName, ' ', isnull(M.MiddleName, ''))"
                       " as Patient, R.Exam, R.TransDate from HEMODIALYSIS..tbDorvanRequest R"
                       " left outer join PATIENT_DATA..tbMaster M on M.HospNum = R.HospNum"
                       " where R.Status is null and %1 order by R.TransDate, R.RequestNum").arg(match.sql),
        match.params));
});

// Cash patients: kind "0" by last name (first letters), "1" by hospital number.
const RegisterProcedure walkIn(u"PATIENT_DATA..spGlobal_WalkIn", {"@Kind", "@Text"}, [](ProcedureCall& call) {
    const bool byNumber = call.arg("@Kind").trimmed() == QLatin1String("1");
    const QString text = call.arg("@Text").trimmed();
    const db::Condition match = byNumber ? db::Condition{QStringLiteral("M.HospNum = ?"), {text}}
                                         : db::startsWith(call.connection, QStringLiteral("M.LastName"), text);
    return toResult(call.connection.openRecordset(
        QStringLiteral("select M.HospNum, M.LastName, M.FirstName, M.MiddleName from PATIENT_DATA..tbMaster M"
                       " where exists (select 1 from PATIENT_DATA..tbOutPatient O where O.HospNum = M.HospNum"
                       " and O.PatientType in ('C', 'W')) and %1 order by M.LastName, M.FirstName").arg(match.sql),
        match.params));
});

// The names of a registration (any kind) by its number.
const RegisterProcedure outMaster(u"PATIENT_DATA..spGlobal_OutMaster", {"@PatientType", "@IdNum"},
                                  [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select M.LastName, M.FirstName, M.MiddleName, O.IdNum, O.HospNum, M.CivilStatus, M.Sex, M.BirthDate, M.Age,"
                       " M.HouseStreet, M.Barangay, Z.Town, Z.Province, 'OPD' as RoomID, O.AdmDate, O.DoctorID1 as DoctorID,"
                       " D.FirstName as DRFirstName, D.LastName as DRLastName, O.AccountNum, C.Company"
                       " from PATIENT_DATA..tbOutPatient O"
                       " inner join PATIENT_DATA..tbMaster M on M.HospNum = O.HospNum"
                       " left outer join BUILD_FILE..tbCoZipCode Z on Z.ZipCode = M.ZipCode"
                       " left outer join BUILD_FILE..tbCoDoctor D on D.DoctorID = O.DoctorID1"
                       " left outer join BUILD_FILE..tbCoCompany C on C.AccountNum = O.AccountNum where O.IdNum = ?"),
        {call.arg("@IdNum").trimmed()}));
});

// The paid examinations under a cashier's receipt that are still to be posted (a posted one is
// marked "Y" until its posting is cancelled). Given the exam department of the window that
// processes them, those it posts: the department's own examinations and the doctors' fees
// ("MD") paid with them; every one when no department is given.
const RegisterProcedure cashExams(u"Hemodialysis..spDorvan_CashExams", {"@RefNum", "@RevenueID"},
                                  [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select RefNum, IdNum, HospNum, PatientName, RevenueID, ItemID, ItemID as Code, Description, null as Quantity,"
                       " Amount, Posted"
                       " from BILLING..tbCashCommunication where RefNum = ? and (isnull(?, '') = '' or RevenueID = ? or RevenueID = 'MD')"
                       " and isnull(Cancelled, 0) = 0 and isnull(Posted, '') <> 'Y' order by CommunicationID"),
        {call.arg("@RefNum").trimmed(), call.arg("@RevenueID").trimmed(), call.arg("@RevenueID").trimmed()}));
});

// The posted mark of a paid examination: "Y" once posted, empty when the posting was cancelled.
const RegisterProcedure cashUpdate(u"BILLING..spGlobal_CashUpdate", {"@RefNum", "@RevenueID", "@ItemID", "@Flag"},
                                   [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral("update BILLING..tbCashCommunication set Posted = ? where RefNum = ? and ItemID = ?"
                                           " and (RevenueID is null or RevenueID = ?)"),
                            {call.arg("@Flag"), call.arg("@RefNum").trimmed(), call.arg("@ItemID").trimmed(),
                             call.arg("@RevenueID").trimmed()});
    return db::Result{};
});

// One charge to a patient's account: kind, admission, hospital number, slip, department, item,
// quantity, amount, doctor, employee, room, "P" (doctor's fee) or "D", the posting department.
const RegisterProcedure saveCharges(
    u"STATION..spGlobal_SaveCharges",
    {"@PatientType", "@IdNum", "@HospNum", "@RefNum", "@RevenueID", "@ItemID", "@Quantity", "@Amount", "@DoctorCode",
     "@UserID", "@RoomID", "@ChargeType", "@DeptCode"},
    [](ProcedureCall& call) {
        db::Connection& c = call.connection;
        c.execute(QStringLiteral(
            "insert into BILLING..tbBillCharges (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID, Description, Quantity,"
            " Amount, ChargeType, RoomID, DoctorCode, UserID) values (?, getdate(), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {call.arg("@RefNum"), call.arg("@HospNum"), call.arg("@IdNum"), call.arg("@RevenueID"), call.arg("@ItemID"),
             describe(c, call.arg("@RevenueID"), call.arg("@ItemID")), quantityArg(call.value("@Quantity")),
             moneyArg(call.value("@Amount")), call.arg("@ChargeType"), call.arg("@RoomID"), call.arg("@DoctorCode"),
             call.arg("@UserID")});
        return db::Result{};
    });

// One line of an older assessment.
const RegisterProcedure assessment(
    u"Hemodialysis..spDorvan_Assessment",
    {"@RefNum", "@PatientName", "@ItemID", "@RevenueID", "@Quantity", "@Amount", "@TransType", "@UserID", "@IdNum",
     "@HospNum", "@PackageCode", "@PackageAmount", "@DoctorCode", "@DoctorName"},
    [](ProcedureCall& call) {
        db::Connection& c = call.connection;
        c.execute(QStringLiteral(
            "insert into HEMODIALYSIS..tbDorvanAssessment (RefNum, TransDate, PatientName, ItemID, RevenueID, Description,"
            " Quantity, Amount, TransType, UserID, IdNum, HospNum, PackageCode, PackageAmount, DoctorCode, DoctorName)"
            " values (?, getdate(), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {call.arg("@RefNum"), call.arg("@PatientName"), call.arg("@ItemID"), call.arg("@RevenueID"),
             describe(c, call.arg("@RevenueID"), call.arg("@ItemID")), quantityArg(call.value("@Quantity")),
             moneyArg(call.value("@Amount")), call.arg("@TransType"), call.arg("@UserID"), call.arg("@IdNum"),
             call.arg("@HospNum"), call.arg("@PackageCode"), moneyArg(call.value("@PackageAmount")), call.arg("@DoctorCode"),
             call.arg("@DoctorName")});
        return db::Result{};
    });

// The slip print table: a priced line (item, description, quantity, price, amount, employee)...
const RegisterProcedure globalDump(
    u"Hemodialysis..spDorvan_GlobalDumpChargeSlip",
    {"@ItemCode", "@Description", "@Quantity", "@Price", "@Amount", "@UserID"}, [](ProcedureCall& call) {
        call.connection.execute(QStringLiteral(
            "insert into HEMODIALYSIS..tbDorvanChargePrint (Kind, ItemCode, Description, Quantity, Price, Amount, UserID)"
            " values ('G', ?, ?, ?, ?, ?, ?)"),
            {call.arg("@ItemCode"), call.arg("@Description"), call.arg("@Quantity"), call.arg("@Price"), call.arg("@Amount"),
             call.arg("@UserID")});
        return db::Result{};
    });

// ...and the line with its package (item, description, quantity, amount, package code, name, amount).
const RegisterProcedure packageDump(
    u"Hemodialysis..spdorvan_DumpChargeSlip",
    {"@ItemCode", "@Description", "@Quantity", "@Amount", "@PackageCode", "@PackageName", "@PackageAmount"},
    [](ProcedureCall& call) {
        call.connection.execute(QStringLiteral(
            "insert into HEMODIALYSIS..tbDorvanChargePrint (Kind, ItemCode, Description, Quantity, Amount, PackageCode,"
            " PackageName, PackageAmount) values ('P', ?, ?, ?, ?, ?, ?, ?)"),
            {call.arg("@ItemCode"), call.arg("@Description"), call.arg("@Quantity"), call.arg("@Amount"),
             call.arg("@PackageCode"), call.arg("@PackageName"), call.arg("@PackageAmount")});
        return db::Result{};
    });

} // namespace
} // namespace hospitaldb
