// INVENTORY: the items with their selling prices, what each location has on hand, the
// locations and the stock card that every issue to a patient writes.
#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"
#include "platform/hospitaldb/Registry.h"
#include <QDateTime>

namespace hospitaldb {
namespace {

const RegisterSchema inventory({
    QStringLiteral("INVENTORY.stock"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS INVENTORY.tbInvMaster ("
         " ItemID varchar(8) PRIMARY KEY, ItemName varchar(35), RevenueID varchar(2), SellingPriceIn numeric,"
         " SellingPriceOut numeric, IsPNF bit, ClassificationType varchar(1))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS INVENTORY.ixInvMasterName ON tbInvMaster (ItemName)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS INVENTORY.tbinvent ("
         " ItemID varchar(8) NOT NULL, LocationID varchar(10) NOT NULL, OnHand numeric, PRIMARY KEY (ItemID, LocationID))"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS INVENTORY.tbInvLocation ("
         " LocationID varchar(10) PRIMARY KEY, Description varchar(50), InventoryType varchar(1))"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS INVENTORY.tbInvStockcard ("
         " SequenceNumber integer PRIMARY KEY AUTOINCREMENT, HospNum varchar(20), IDNum varchar(20), ItemId varchar(8),"
         " TransDate datetime, RefNum varchar(20), Quantity numeric(12,2), Amount numeric(15,2), UserID varchar(20),"
         " DosageID varchar(8), LocationID varchar(10), RoomID varchar(10), RevenueID varchar(2),"
         " StockRevenueID varchar(2), PatientType varchar(1), PackageID varchar(20))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS INVENTORY.ixStockcardRef ON tbInvStockcard (IDNum, ItemId, RefNum)")},
    [](db::Connection& c) {
        c.execute(QStringLiteral("insert into INVENTORY..tbInvLocation (LocationID, Description, InventoryType) values"
                                 " ('PH01', 'Main Pharmacy', 'P'), ('CS01', 'Central Supply', 'C')"));
        struct I { const char *id, *name, *revenue; double priceIn, priceOut, onHand; int pnf; const char* kind; };
        const I items[] = {
            {"PH1021", "Ondansetron 8mg/4ml amp", "PH", 185, 205, 120, 1, "D"},
            {"PH2210", "Paclitaxel 300mg/50ml vial", "PH", 9800, 10500, 14, 1, "D"},
            {"PH1150", "Dexamethasone 4mg amp", "PH", 65, 72.5, 300, 1, "D"},
            {"PH3001", "Sodium Chloride 0.9% 1L", "PH", 120, 135, 80, 1, "D"},
            {"PH4410", "Filgrastim 300mcg PFS", "PH", 2450, 2680, 6, 0, "D"},
            {"PH5120", "Cisplatin 50mg vial", "PH", 1750, 1890, 0, 1, "D"},
            {"CS0101", "IV Set, Macro", "CS", 95, 105, 200, 0, "S"},
            {"CS0220", "Chemo Gloves (pair)", "CS", 45, 50, 500, 0, "S"},
            {"CS0305", "Syringe 10cc", "CS", 18, 20, 1000, 0, "S"},
            {"CS0410", "Huber Needle 20G", "CS", 350, 385, 25, 0, "S"},
        };
        for (const I& i : items) {
            c.execute(QStringLiteral("insert into INVENTORY..tbInvMaster (ItemID, ItemName, RevenueID, SellingPriceIn,"
                                     " SellingPriceOut, IsPNF, ClassificationType) values (?, ?, ?, ?, ?, ?, ?)"),
                      {i.id, i.name, i.revenue, i.priceIn, i.priceOut, i.pnf, i.kind});
            c.execute(QStringLiteral("insert into INVENTORY..tbinvent (ItemID, LocationID, OnHand) values (?, ?, ?)"),
                      {i.id, QString::fromLatin1(i.revenue) + QStringLiteral("01"), i.onHand});
        }
    },
    {}});


// The drug component's stock-card movement, its 26 arguments in order: hospital number,
// admission, item, date and time, reference (slip) number, quantity, (unused), amount, user,
// dosage, (unused), location, (unused), room, (unused), revenue, stock-card revenue, four
// defaults, patient kind, three defaults, (unused). One card row, with no package; the
// location's on-hand falls by the quantity. A return (a negative quantity) marked "D" in the
// 19th position also cancels the charge it returns: the patient's oldest live ledger line of the
// item under the reference, of that quantity and amount, whose department keeps its stock at
// the location. When no such line stands (another station cancelled it first) nothing is
// written and the call is refused.
const RegisterProcedure appendStockCard(QStringLiteral("INVENTORY..spInv_AppendStockCard"),
    {"@HospNum", "@IDNum", "@ItemID", "@TransDate", "@RefNum", "@Quantity", {"@Flag1", 0}, "@Amount", "@UserID",
     {"@DosageID", ""}, {"@Remarks", ""}, "@LocationID", {"@Reference", ""}, {"@RoomID", ""}, {"@Flag2", 1},
     "@RevenueID", "@StockRevenueID", {"@Option1", Null}, {"@Option2", Null}, {"@Option3", Null}, {"@Option4", Null},
     {"@PatientType", ""}, {"@Option5", Null}, {"@Option6", Null}, {"@Option7", Null}, {"@Flag3", 0}},
    [](ProcedureCall& call) {
    const QDateTime when = db::Recordset::toDateTime(call.value("@TransDate"));
    if (!when.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    const double quantity = quantityArg(call.value("@Quantity"));
    const double amount = moneyArg(call.value("@Amount"));
    QVariant cancelled;
    if (quantity < 0 && call.arg("@Option2") == QLatin1String("D")) {
        const db::Recordset line = call.connection.openRecordset(QStringLiteral(
            "select top 1 C.ChargeID from BILLING..tbBillCharges C"
            " inner join BUILD_FILE..tbCoRevenueCode R on R.RevenueID = C.RevenueID"
            " where C.IdNum = ? and C.ItemID = ? and C.RefNum = ? and R.LocationID = ? and abs(C.Quantity + ?) < 0.005"
            " and abs(C.Amount + ?) < 0.005 and C.Status is null order by C.ChargeID"),
            {call.arg("@IDNum").trimmed(), call.arg("@ItemID").trimmed(), call.arg("@RefNum").trimmed(),
             call.arg("@LocationID").trimmed(), quantity, amount});
        if (line.isEmpty())
            throw db::DbError(QStringLiteral("There is no charge of %1 under %2 left to return.")
                                  .arg(call.arg("@ItemID").trimmed(), call.arg("@RefNum").trimmed()));
        cancelled = line.value(0);
    }
    call.connection.execute(QStringLiteral(
        "insert into INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, Amount, UserID, DosageID,"
        " LocationID, RoomID, RevenueID, StockRevenueID, PatientType, PackageID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
        {call.arg("@HospNum"), call.arg("@IDNum"), call.arg("@ItemID"), db::Recordset::storedText(when),
         call.arg("@RefNum"), quantity, amount, call.arg("@UserID"), call.arg("@DosageID"),
         call.arg("@LocationID"), call.arg("@RoomID"), call.arg("@RevenueID"), call.arg("@StockRevenueID"), call.arg("@PatientType")});
    call.connection.execute(QStringLiteral(
        "update INVENTORY..tbinvent set OnHand = isnull(OnHand, 0) - ? where ItemID = ? and LocationID = ?"),
        {quantity, call.arg("@ItemID"), call.arg("@LocationID")});
    if (cancelled.isValid())
        call.connection.execute(QStringLiteral(
            "update BILLING..tbBillCharges set Status = 'R', RevokeDate = ?, RevokeUserID = ? where ChargeID = ?"),
            {db::Recordset::storedText(when), call.arg("@UserID"), cancelled});
    return db::Result{};
});

} // namespace
} // namespace hospitaldb
