// Receivables: the billed accounts that still take late charges, the older receivable window's
// patient look-ups, the receivable information update, the slip print table, and the list,
// check and revoke of late charges. Demo rows: billed patients, the two stock departments of
// the older receivable window (HY and HQ), and late charges to revoke.
#include "platform/db/Recordset.h"
#include "hospitaldb/PatientMatching.h"
#include "hospitaldb/Registry.h"
#include "platform/db/DbError.h"
#include <QDateTime>

namespace hospitaldb {
namespace {

const RegisterSchema receivableTables([] { return SchemaPart{
    QStringLiteral("BILLING.receivables"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS STATION.tbORChargePrint ("
                    " LineID integer PRIMARY KEY AUTOINCREMENT, ItemCode varchar(30), Amount varchar(20), Quantity varchar(20),"
                    " RevenueID varchar(2), Description varchar(100))"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS BILLING.tbReceivableOtherInfo ("
                    " IdNum varchar(20) PRIMARY KEY, OtherInfo varchar(10), UpdateDate datetime)")},
    [](db::Connection& c) {
        // Billed accounts open to late charges: 240104 (in-patient) and OC24-0006 (out-patient),
        // both awaiting discharge, and the discharged 230912 (in-patient) and OC23-0502
        // (out-patient), which the receivable entry list offers; 240107, closed this morning,
        // takes none.
        c.execute(QStringLiteral("update PATIENT_DATA..tbPatient set Latecharges = 1, AttendingDr = 'D0107'"
                                 " where IdNum in ('240104', '230912')"));
        c.execute(QStringLiteral("update PATIENT_DATA..tbOutPatient set Latecharges = 1 where IdNum in ('OC24-0006', 'OC23-0502')"));
        // The older receivable window's stock departments: the pharmacy (HY, location 155) and
        // the central supply (HQ, location 156, a supply location).
        c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, WithItems, SearchInventory,"
                                 " LocationID, StockCardRevenueID, OnCoActive, DorvanActive) values"
                                 " ('HY', 'RECEIVABLE PHARMACY', 'Y', 1, '155', 'PH', 'N', 'Y'),"
                                 " ('HQ', 'RECEIVABLE SUPPLIES', 'Y', 1, '156', 'CS', 'N', 'Y')"));
        c.execute(QStringLiteral("insert into INVENTORY..tbInvLocation (LocationID, Description, InventoryType) values"
                                 " ('155', 'Pharmacy - Receivables', 'P'), ('156', 'Central Supply - Receivables', 'C')"));
        const char* stocked[][3] = {{"PH1021", "155", "80"}, {"PH1150", "155", "120"}, {"CS0101", "156", "90"},
                                    {"CS0305", "156", "400"}};
        for (const auto& s : stocked)
            c.execute(QStringLiteral("insert into INVENTORY..tbinvent (ItemID, LocationID, OnHand) values (?, ?, ?)"),
                      {s[0], s[1], s[2]});
        // Late charges of 240104, posted after its billing date: a service and a stock issue.
        const QDateTime now = QDateTime::currentDateTime();
        auto hoursAgo = [&](int h) { return db::Recordset::storedText(now.addSecs(-3600 * h)); };
        c.execute(QStringLiteral(
            "insert into BILLING..tbBillCharges (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID, Description, Quantity,"
            " Amount, ChargeType, RoomID, UserID) values"
            " ('G1590C', ?, '001213', '240104', 'XR', 'XR0010', 'Chest PA', 1, 450, 'D', '320', 'N0001')"),
            {hoursAgo(2)});
        c.execute(QStringLiteral(
            "insert into INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, Amount, UserID,"
            " LocationID, RoomID, RevenueID, StockRevenueID, PatientType, PackageID) values"
            " ('001213', '240104', 'PH1021', ?, 'G1591C', 2, 90, 'N0001', '155', '320', 'PH', 'PH', 'I', '')"),
            {hoursAgo(1)});
        c.execute(QStringLiteral("update INVENTORY..tbinvent set OnHand = OnHand - 2 where ItemID = 'PH1021' and LocationID = '155'"));
    },
    {QStringLiteral("PATIENT_DATA.patients"), QStringLiteral("BUILD_FILE.tbCoRevenueCode"), QStringLiteral("INVENTORY.stock"),
     QStringLiteral("BILLING.reports"), QStringLiteral("HEMODIALYSIS.cashRequests")}}; });

// The accounts that take late charges: billed, open to late charges and discharged (an account
// billed but not yet discharged is closed to every charge), in-patient admissions and
// out-patient registrations, with their doctor.
const QString kReceivablePatients = QStringLiteral(
    "select V.IdNum, V.HospNum, concat(M.LastName, ', ', M.FirstName, ' ', isnull(M.MiddleName, '')) as PatientName,"
    " V.AdmDate, V.DcrDate, V.PatientType, V.BillingDate, V.DoctorID,"
    " case when D.DoctorID is null then '' else concat('DR. ', D.FirstName, ' ', D.LastName) end as DoctorName"
    " from (select IdNum, HospNum, AdmDate, DcrDate, 'I' as PatientType, BillingDate, AttendingDr as DoctorID"
    "       from PATIENT_DATA..tbPatient where BillingDate is not null and DcrDate is not null and Latecharges = 1"
    "       union all"
    "       select IdNum, HospNum, AdmDate, DcrDate, 'O', BillingDate, DoctorID1"
    "       from PATIENT_DATA..tbOutPatient where BillingDate is not null and DcrDate is not null and Latecharges = 1) V"
    " inner join PATIENT_DATA..tbMaster M on M.HospNum = V.HospNum"
    " left outer join BUILD_FILE..tbCoDoctor D on D.DoctorID = V.DoctorID");

db::Result receivablePatients(ProcedureCall& call, const PatientFilter& filter)
{
    return toResult(call.connection.openRecordset(
        kReceivablePatients + filter.whereClause() + QStringLiteral(" order by M.LastName, M.FirstName, V.AdmDate"),
        filter.params()));
}

const RegisterProcedure loadReceivable(u"Clinical_Area..spVelmor_LoadReceivable_Patient", {},
                                       [](ProcedureCall& call) { return receivablePatients(call, PatientFilter()); });

// By the first letters of the last name, as the patient search matches names.
const RegisterProcedure searchReceivable(u"Clinical_Area..spVelmor_LoadReceivable_Patient_Seach", {"@LastName"},
                                         [](ProcedureCall& call) {
    PatientFilter filter;
    filter.startsWith(QStringLiteral("M.LastName"), call.arg("@LastName"));
    return receivablePatients(call, filter);
});

// By the admission or registration number, exactly.
const RegisterProcedure searchReceivableById(u"Clinical_Area..spVelmor_LoadReceivable_Patient_SeachbyIdnum",
                                             {"@IdNum"}, [](ProcedureCall& call) {
    PatientFilter filter;
    filter.equals(QStringLiteral("V.IdNum"), call.arg("@IdNum"));
    return receivablePatients(call, filter);
});

// The older receivable window's patient search: kind "I" (admissions) or "O" (out-patient
// registrations), by the first letters of the last name. Hospital number, admission number,
// name, admission date, charging status, discharge date.
const RegisterProcedure searchPatient(u"STATION..spDorvan_SearchPatient", {"@Kind", "@Text"},
                                      [](ProcedureCall& call) {
    PatientFilter filter;
    filter.startsWith(QStringLiteral("M.LastName"), call.arg("@Text"));
    const bool inpatients = call.arg("@Kind").trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive) == 0;
    const QString stays = inpatients ? QStringLiteral("PATIENT_DATA..tbPatient")
                                     : QStringLiteral("(select * from PATIENT_DATA..tbOutPatient where PatientType = 'O')");
    return toResult(call.connection.openRecordset(
        QStringLiteral("select V.HospNum, V.IdNum, concat(M.LastName, ', ', M.FirstName, ' ', isnull(M.MiddleName, ''))"
                       " as PatientName, V.AdmDate,"
                       " case when V.BillingDate is null then 'OPEN' when V.Latecharges = 1 then 'LATE CHARGES'"
                       " else 'BILLED' end as ChargingStatus, V.DcrDate"
                       " from %1 V inner join PATIENT_DATA..tbMaster M on M.HospNum = V.HospNum%2"
                       " order by M.LastName, M.FirstName, V.AdmDate desc")
            .arg(stays, filter.whereClause()),
        filter.params()));
});

// The radiology look-ups of one registration or admission: current "0" every one, "1" those
// not discharged; kind "1" by number (exactly), "0" by the first letters of the last name.
PatientFilter stayFilter(ProcedureCall& call, const QString& stay)
{
    PatientFilter filter;
    if (call.arg("@Current").trimmed() == QLatin1String("1"))
        filter.add(stay + QStringLiteral(".DcrDate is null"));
    if (call.arg("@Kind").trimmed() == QLatin1String("1"))
        filter.equals(stay + QStringLiteral(".IdNum"), call.arg("@Text"));
    else
        filter.startsWith(QStringLiteral("M.LastName"), call.arg("@Text"));
    return filter;
}

const RegisterProcedure registeredOpd(u"RADIOLOGY..spGlobal_RegisteredOPD", {"@Current", "@Kind", "@Text"},
                                      [](ProcedureCall& call) {
    const PatientFilter filter = stayFilter(call, QStringLiteral("O"));
    return toResult(call.connection.openRecordset(
        QStringLiteral("select O.IdNum, O.HospNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.DcrDate, O.BillingDate"
                       " from PATIENT_DATA..tbOutPatient O inner join PATIENT_DATA..tbMaster M on M.HospNum = O.HospNum%1"
                       " order by M.LastName, M.FirstName, O.AdmDate desc")
            .arg(filter.whereClause()),
        filter.params()));
});

const RegisterProcedure confinedPatients(u"RADIOLOGY..spGlobal_ConfinedPatients", {"@Current", "@Kind", "@Text"},
                                         [](ProcedureCall& call) {
    const PatientFilter filter = stayFilter(call, QStringLiteral("P"));
    return toResult(call.connection.openRecordset(
        QStringLiteral("select P.IdNum, P.HospNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.DcrDate, P.BillingDate,"
                       " P.RoomID, R.RoomClassID"
                       " from PATIENT_DATA..tbPatient P inner join PATIENT_DATA..tbMaster M on M.HospNum = P.HospNum"
                       " left outer join BUILD_FILE..tbCoRoom R on R.RoomID = P.RoomID%1"
                       " order by M.LastName, M.FirstName, P.AdmDate desc")
            .arg(filter.whereClause()),
        filter.params()));
});

// Billing's receivable information of an account: the flag of its last receivable posting.
const RegisterProcedure updateOtherInfo(u"Billing..sp_Pars_UpdateReceivableOtherInfo", {"@IdNum", "@Flag"},
                                        [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral("delete from BILLING..tbReceivableOtherInfo where IdNum = ?"),
                            {call.arg("@IdNum").trimmed()});
    call.connection.execute(QStringLiteral("insert into BILLING..tbReceivableOtherInfo (IdNum, OtherInfo, UpdateDate)"
                                           " values (?, ?, getdate())"),
                            {call.arg("@IdNum").trimmed(), call.arg("@Flag")});
    return db::Result{};
});

// One line of the receivable slip: department and item, amount, quantity, department, description.
const RegisterProcedure stationSaveChargePrint(u"STATION..sp_Dorvan_SaveChargePrint",
                                        {"@ItemCode", "@Amount", "@Quantity", "@RevenueID", "@Description"},
                                        [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral("insert into STATION..tbORChargePrint (ItemCode, Amount, Quantity, RevenueID, Description)"
                                           " values (?, ?, ?, ?, ?)"),
                            {call.arg("@ItemCode"), call.arg("@Amount"), call.arg("@Quantity"), call.arg("@RevenueID"),
                             call.arg("@Description")});
    return db::Result{};
});

// The late charges of an admission or registration: ledger lines still standing and stock
// issues not returned, posted after the account's billing date. Department, slip, description, item, date,
// quantity, amount.
const RegisterProcedure showReceivable(u"CLINICAL_AREA..spHemo_ShowRecievable", {"@IdNum"},
                                       [](ProcedureCall& call) {
    const QString id = call.arg("@IdNum").trimmed();
    return toResult(call.connection.openRecordset(
        QStringLiteral(
            "select RevenueID as Department, RefNum as ChargeSlip, Description, ItemID as ItemCode, TransDate,"
            " Quantity, Amount from ("
            " select C.RevenueID, C.RefNum, C.Description, C.ItemID, C.TransDate, C.Quantity, C.Amount, C.ChargeID as LineID, 1 as Source"
            " from BILLING..tbBillCharges C"
            " where C.IdNum = ? and C.Status is null and C.TransDate > %1"
            " union all"
            // A stock line is listed under the department that keeps its location.
            " select isnull((select min(R.RevenueID) from BUILD_FILE..tbCoRevenueCode R where R.LocationID = S.LocationID),"
            " S.RevenueID), S.RefNum, isnull(I.ItemName, S.ItemId), S.ItemId, S.TransDate, S.Quantity, S.Amount,"
            " S.SequenceNumber, 2"
            " from INVENTORY..tbInvStockcard S left outer join INVENTORY..tbInvMaster I on I.ItemID = S.ItemId"
            " where S.IDNum = ? and S.Quantity > 0 and S.TransDate > %1"
            " and not exists (select 1 from BILLING..tbBillCharges B where B.RefNum = S.RefNum and B.ItemID = S.ItemId"
            " and B.IdNum = S.IDNum)"
            // Until it is returned: the returns of an item under a slip (the issue negated) take out
            // the issues of that quantity and amount, the oldest first.
            " and (select count(*) from INVENTORY..tbInvStockcard R where R.IDNum = S.IDNum and R.ItemId = S.ItemId"
            " and R.RefNum = S.RefNum and R.Quantity < 0 and abs(R.Quantity + S.Quantity) < 0.005"
            " and abs(R.Amount + S.Amount) < 0.005)"
            " < (select count(*) from INVENTORY..tbInvStockcard E where E.IDNum = S.IDNum and E.ItemId = S.ItemId"
            " and E.RefNum = S.RefNum and abs(E.Quantity - S.Quantity) < 0.005 and abs(E.Amount - S.Amount) < 0.005"
            " and E.SequenceNumber <= S.SequenceNumber)"
            ") L order by TransDate, Source, LineID")
            .arg(QStringLiteral("(select max(BillingDate) from (select BillingDate from PATIENT_DATA..tbPatient where IdNum = ?"
                                " union all select BillingDate from PATIENT_DATA..tbOutPatient where IdNum = ?) B)")),
        {id, id, id, id, id, id}));
});

// What still stands of an item on a slip: the live ledger lines and the stock card's issues
// less its returns. No row when neither holds the item under the slip.
const RegisterProcedure verifyCharges(u"Hemodialysis..spHemo_VerifyCharges", {"@IdNum", "@ItemID", "@RefNum"},
                                      [](ProcedureCall& call) {
    const QVariantList key{call.arg("@IdNum").trimmed(), call.arg("@ItemID").trimmed(), call.arg("@RefNum").trimmed()};
    const db::Recordset ledger = call.connection.openRecordset(
        QStringLiteral("select count(*) as n, isnull(sum(case when Status is null then Amount else 0 end), 0) as Amount,"
                       " isnull(sum(case when Status is null then Quantity else 0 end), 0) as Quantity"
                       " from BILLING..tbBillCharges where IdNum = ? and ItemID = ? and RefNum = ?"),
        key);
    const db::Recordset stock = call.connection.openRecordset(
        QStringLiteral("select count(*) as n, isnull(sum(Amount), 0) as Amount, isnull(sum(Quantity), 0) as Quantity"
                       " from INVENTORY..tbInvStockcard where IDNum = ? and ItemId = ? and RefNum = ?"),
        key);
    db::Result r;
    r.fields = QStringList{QStringLiteral("IdNum"), QStringLiteral("ItemID"), QStringLiteral("RefNum"), QStringLiteral("Quantity"),
                           QStringLiteral("Amount")};
    if (ledger.number(QStringLiteral("n")) + stock.number(QStringLiteral("n")) == 0)
        return r;
    r.rows << QVariantList{key[0], key[1], key[2],
                           ledger.number(QStringLiteral("Quantity")) + stock.number(QStringLiteral("Quantity")),
                           ledger.number(QStringLiteral("Amount")) + stock.number(QStringLiteral("Amount"))};
    return r;
});

// The revoke of a charge that is not a stock issue, with the 13 values of the receivables list:
// hospital number, admission, item, amount, quantity, date and time, department, user, patient
// kind, "C", (empty), slip, (empty). The line revoked is the oldest live ledger line that every
// value describing a line names: the patient and the admission, the item under the slip, the
// department, quantity and amount (of 2 x 900.00 and 1 x 450.00 under one slip, the one whose
// row was selected). The patient is the hospital number passed, or none: the list shows the
// admission's lines whatever hospital number they carry, a line another program wrote without
// one included, and such a line is the admission's. Lines equal in all of them are not told
// apart (sql/README.md). None (another station revoked it first, or no such line) revokes
// nothing.
const RegisterProcedure updateCharging(
    u"Hemodialysis..spHemo_UpdateCharging",
    {"@HospNum", "@IdNum", "@ItemID", "@Amount", "@Quantity", "@TransDate", "@RevenueID", "@UserID", "@PatientType",
     "@Flag", {"@Reference", ""}, "@RefNum", {"@Remarks", ""}},
    [](ProcedureCall& call) {
        const QDateTime when = db::Recordset::toDateTime(call.value("@TransDate"));
        if (!when.isValid())
            throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
        const double amount = moneyArg(call.value("@Amount"));
        const double quantity = quantityArg(call.value("@Quantity"));
        call.connection.execute(QStringLiteral(
            "update BILLING..tbBillCharges set Status = 'R', RevokeDate = ?, RevokeUserID = ? where ChargeID ="
            " (select min(ChargeID) from BILLING..tbBillCharges where (HospNum = ? or HospNum is null) and IdNum = ?"
            " and ItemID = ? and RefNum = ?"
            " and RevenueID = ? and abs(Quantity - ?) < 0.005 and abs(Amount - ?) < 0.005 and Status is null)"),
            {db::Recordset::storedText(when), call.arg("@UserID"), call.arg("@HospNum").trimmed(), call.arg("@IdNum").trimmed(),
             call.arg("@ItemID").trimmed(), call.arg("@RefNum").trimmed(), call.arg("@RevenueID").trimmed(), quantity, amount});
        return db::Result{};
    });

} // namespace
} // namespace hospitaldb
