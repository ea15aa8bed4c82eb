// INVENTORY: the items with their selling prices, what each location has on hand, the
// locations and the stock card that every issue to a patient writes; and the program's own tie
// of each stock line of the charges ledger to its stock-card row.
#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"
#include "hospitaldb/Registry.h"
#include <QDateTime>

namespace hospitaldb {
namespace {

const RegisterSchema inventory([] { return SchemaPart{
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
     QStringLiteral("CREATE INDEX IF NOT EXISTS INVENTORY.ixStockcardRef ON tbInvStockcard (IDNum, ItemId, RefNum)"),
     // The program's: the stock-card row written with each stock line that Post Charges posts
     // (the line as the charge view numbers it), written in the posting's transaction; a return
     // and the posted list find the location a line was issued from by it (sql/inventory.sql).
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS INVENTORY.tbVelmorStockLine ("
         " ChargeID int NOT NULL PRIMARY KEY, SequenceNumber int NOT NULL)")},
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
            // Priced to the four decimals the price columns keep, as the hospital prices small supplies.
            {"CS0512", "Transparent Dressing 6x7cm", "CS", 4.084, 4.4925, 500, 0, "S"},
        };
        for (const I& i : items) {
            c.execute(QStringLiteral("insert into INVENTORY..tbInvMaster (ItemID, ItemName, RevenueID, SellingPriceIn,"
                                     " SellingPriceOut, IsPNF, ClassificationType) values (?, ?, ?, ?, ?, ?, ?)"),
                      {i.id, i.name, i.revenue, i.priceIn, i.priceOut, i.pnf, i.kind});
            c.execute(QStringLiteral("insert into INVENTORY..tbinvent (ItemID, LocationID, OnHand) values (?, ?, ?)"),
                      {i.id, QString::fromLatin1(i.revenue) + QStringLiteral("01"), i.onHand});
        }
    },
    {}}; });

// The stock-card write spInv_AppendStockCard runs from sql/inventory.sql.

} // namespace
} // namespace hospitaldb
