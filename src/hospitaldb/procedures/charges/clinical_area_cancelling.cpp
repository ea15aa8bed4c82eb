// CLINICAL_AREA: cancelling posted charges and posting package items. The total still charged
// for a posted line, the cancellation of a service line, the items of a package and their
// charging lines, and each employee's charge-slip sequence (HEMODIALYSIS..Update_Chargeslip).
// A cancelled ledger line keeps its row with Status "R" and who, when and why; the posted list
// shows it as a negative line beside the line it cancels.
#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"
#include "hospitaldb/Registry.h"
#include <QDateTime>

namespace hospitaldb {
namespace {


QString stampOf(const QVariant& v)
{
    const QDateTime when = db::Recordset::toDateTime(v);
    if (!when.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return db::Recordset::storedText(when);
}

const RegisterSchema cancelling([] { return SchemaPart{
    QStringLiteral("CLINICAL_AREA.cancelling"),
    {// The packages' item table (the package builder writes it).
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbhemopackage ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, PackageCode varchar(10), PackageName varchar(50), PackageType varchar(1),"
         " PackageAmount numeric(15,2), RevenueID varchar(2), ItemID varchar(8), ItemDescription varchar(100), Quantity numeric(12,2),"
         " Amount numeric(15,2))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixHemoPackageCode ON tbhemopackage (PackageCode)")},
    [](db::Connection& c) {
        // A package of two supplies and one laboratory examination.
        struct P { const char *revenue, *item, *description; double quantity, amount; };
        const P items[] = {{"CS", "CS0101", "IV Set, Macro", 1, 95}, {"CS", "CS0305", "Syringe 10cc", 2, 36},
                           {"LB", "LB0001", "Complete Blood Count", 1, 350}};
        for (const P& p : items)
            c.execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType, PackageAmount,"
                                     " RevenueID, ItemID, ItemDescription, Quantity, Amount) values ('PK01', 'CHEMO STARTER', '0',"
                                     " 481, ?, ?, ?, ?, ?)"),
                      {p.revenue, p.item, p.description, p.quantity, p.amount});
        // Slip sequences: N0001 last used 120; the laboratory already holds C121K and C122K.
        c.execute(QStringLiteral("update HEMODIALYSIS..tbDorvanChargeSlip set ChargeSlip = 120 where Employeeid = 'N0001'"));
        for (const char* slip : {"C121K", "C122K"})
            c.execute(QStringLiteral("insert into STATION..tbNurseLabMaster (HospNum, IdNum, ItemID, Amount, Quantity, RevenueID,"
                                     " UserID, RefNum, RequestDate) values ('000123', '240101', 'LB0001', 350, 1, 'LB', 'N0001', ?,"
                                     " getdate())"), {QString::fromLatin1(slip)});
    },
    {QStringLiteral("CLINICAL_AREA.charging"), QStringLiteral("HEMODIALYSIS.records"), QStringLiteral("STATION.chargeRequests")}}; });

// Admission, item, slip, department: the total still charged for them (cancelled lines count
// nothing); no row when nothing was ever posted under them.
const RegisterProcedure verifyCharges(u"Clinical_Area..spVelmor_VerifyCharges",
                                      {"@IdNum", "@ItemID", "@RefNum", "@RevenueID"}, [](ProcedureCall& call) {
    const db::Recordset rs = call.connection.openRecordset(QStringLiteral(
        "select count(*) as Lines, isnull(sum(case when Status is null then Amount else 0 end), 0) as Amount"
        " from BILLING..tbBillCharges where IdNum = ? and ItemID = ? and RefNum = ? and RevenueID = ?"),
        {call.arg("@IdNum").trimmed(), call.arg("@ItemID").trimmed(), call.arg("@RefNum").trimmed(),
         call.arg("@RevenueID").trimmed()});
    db::Result r;
    r.fields = QStringList{QStringLiteral("Amount")};
    if (rs.number(QStringLiteral("Lines")) > 0)
        r.rows << QVariantList{rs.number(QStringLiteral("Amount"))};
    return r;
});

// The 15 values of a service line's cancellation: hospital number, admission, item, amount,
// quantity, date and time, department, user, patient kind, "C", room, slip, (empty), reason,
// package code. The line cancelled is the oldest live ledger line that every value describing a
// line names: the patient and the admission, the item under the slip, the department, quantity
// and amount, and the package it was posted under (none: no package). The others describe the
// cancellation (its time, user, reason) or the patient now (kind, room), not a line; a doctor,
// a description or who posted a line is not among them, so lines that differ only there are not
// told apart (sql/README.md). None (another station cancelled it first) is an error and nothing
// is written.
const RegisterProcedure updateCharging(u"Clinical_Area..spVelmor_UpdateCharging",
    {"@HospNum", "@IdNum", "@ItemID", "@Amount", "@Quantity", "@TransDate", "@RevenueID", "@UserID", "@PatientType",
     "@Flag", "@RoomID", "@RefNum", {"@Reference", ""}, {"@Reason", ""}, {"@PackageID", ""}},
    [](ProcedureCall& call) {
    const double amount = moneyArg(call.value("@Amount"));
    const double quantity = quantityArg(call.value("@Quantity"));
    const db::Recordset line = call.connection.openRecordset(QStringLiteral(
        "select top 1 ChargeID from BILLING..tbBillCharges where HospNum = ? and IdNum = ? and ItemID = ? and RefNum = ?"
        " and RevenueID = ? and abs(Quantity - ?) < 0.005 and abs(Amount - ?) < 0.005 and ltrim(rtrim(isnull(PackageID, ''))) = ltrim(rtrim(isnull(?, '')))"
        " and Status is null order by ChargeID"),
        {call.arg("@HospNum").trimmed(), call.arg("@IdNum").trimmed(), call.arg("@ItemID").trimmed(), call.arg("@RefNum").trimmed(),
         call.arg("@RevenueID").trimmed(), quantity, amount, call.arg("@PackageID")});
    if (line.isEmpty())
        throw db::DbError(QStringLiteral("There is no charge of %1 under %2 left to cancel.")
                              .arg(call.arg("@ItemID").trimmed(), call.arg("@RefNum").trimmed()));
    call.connection.execute(QStringLiteral(
        "update BILLING..tbBillCharges set Status = 'R', RevokeDate = ?, RevokeUserID = ?, RevokeReason = ? where ChargeID = ?"),
        {stampOf(call.value("@TransDate")), call.arg("@UserID"), call.arg("@Reason"), line.value(0)});
    return db::Result{};
});

// Package code: the package's items, each with its department's stock location (empty for a
// department that keeps none) and stock-card code.
const RegisterProcedure packageItems(u"Clinical_Area..spVelmor_GetPackageItems", {"@PackageCode"},
                                     [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(QStringLiteral(
        "select P.RevenueID, P.ItemID, P.Quantity, P.Amount, isnull(R.StockCardRevenueID, '') as InvCode,"
        " isnull(R.LocationID, '') as LocationID, P.ItemDescription"
        " from HEMODIALYSIS..tbhemopackage P left outer join BUILD_FILE..tbCoRevenueCode R on R.RevenueID = P.RevenueID"
        " where P.PackageCode = ? order by P.LineID"), {call.arg("@PackageCode").trimmed()}));
});

// The 19 values of a package item's charging line: hospital number, admission, item, amount,
// quantity, date and time, department, "X", user, description, patient kind, "D", room, label
// code, doctor code, slip, (empty), doctor name, package code. A negative line cancels the
// item's live line under the slip.
const RegisterProcedure appendChargingNew(u"Clinical_Area..spVelmor_AppendChargingNew",
    {"@HospNum", "@IdNum", "@ItemID", "@Amount", "@Quantity", "@TransDate", "@RevenueID", "@Flag", "@UserID",
     "@Description", "@PatientType", "@ChargeType", "@RoomID", "@LabelCode", "@DoctorCode", "@RefNum", {"@Reference", ""},
     {"@DoctorName", ""}, {"@PackageID", ""}},
    [](ProcedureCall& call) {
    const double amount = moneyArg(call.value("@Amount"));
    const double quantity = quantityArg(call.value("@Quantity"));
    const QString stamp = stampOf(call.value("@TransDate"));
    if (quantity < 0 || amount < 0) {
        call.connection.execute(QStringLiteral(
            "update BILLING..tbBillCharges set Status = 'R', RevokeDate = ?, RevokeUserID = ? where ChargeID ="
            " (select min(ChargeID) from BILLING..tbBillCharges where IdNum = ? and ItemID = ? and RefNum = ? and Status is null)"),
            {stamp, call.arg("@UserID"), call.arg("@IdNum").trimmed(), call.arg("@ItemID").trimmed(), call.arg("@RefNum").trimmed()});
        return db::Result{};
    }
    call.connection.execute(QStringLiteral(
        "insert into BILLING..tbBillCharges (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID, Description, Quantity,"
        " Amount, ChargeType, RoomID, DoctorCode, DoctorName, UserID, PackageID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {call.arg("@RefNum"), stamp, call.arg("@HospNum"), call.arg("@IdNum"), call.arg("@RevenueID").trimmed(),
         call.arg("@ItemID"), call.arg("@Description"), quantity, amount, call.arg("@ChargeType"), call.arg("@RoomID"),
         call.arg("@DoctorCode"), call.arg("@DoctorName"), call.arg("@UserID"), call.arg("@PackageID")});
    return db::Result{};
});

// Employee, number: the employee's last charge slip becomes the number. An employee without a
// row gets one, sharing the department's request-number counter (Labnum) of the first row.
const RegisterProcedure updateChargeslip(u"Hemodialysis..Update_Chargeslip", {"@EmployeeID", "@ChargeSlip"},
                                         [](ProcedureCall& call) {
    const double number = numericArg(call.value("@ChargeSlip"), text::NumericColumn{});
    const QString employee = call.arg("@EmployeeID");
    const db::Recordset row = call.connection.openRecordset(
        QStringLiteral("select Employeeid from HEMODIALYSIS..tbDorvanChargeSlip where Employeeid = ?"), {employee});
    if (!row.isEmpty()) {
        call.connection.execute(QStringLiteral("update HEMODIALYSIS..tbDorvanChargeSlip set ChargeSlip = ? where Employeeid = ?"),
                                {number, employee});
        return db::Result{};
    }
    call.connection.execute(QStringLiteral(
        "insert into HEMODIALYSIS..tbDorvanChargeSlip (Employeeid, ChargeSlip, Labnum)"
        " values (?, ?, (select top 1 Labnum from HEMODIALYSIS..tbDorvanChargeSlip order by Employeeid))"),
        {employee, number});
    return db::Result{};
});

} // namespace
} // namespace hospitaldb
