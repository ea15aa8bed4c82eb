// HEMODIALYSIS packages as the package builder writes them and the package pickers read them:
// the saving employee and an item's optional mark on the package table, the builder's two
// procedures, the package lists of the pickers, the breakdown of a posted package, and demo
// packages of both types.
#include "hospitaldb/Registry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace hospitaldb {
namespace {

const RegisterSchema packages([] { return SchemaPart{
    QStringLiteral("HEMODIALYSIS.packages"),
    {// Who saved the row; an item the picker offers unticked ("2") rather than ticked.
     QStringLiteral("ALTER TABLE HEMODIALYSIS.tbhemopackage ADD COLUMN EmployeeID varchar(10)"),
     QStringLiteral("ALTER TABLE HEMODIALYSIS.tbhemopackage ADD COLUMN IsOptional bit")},
    [](db::Connection& c) {
        // The hemodialysis medicines and supplies, kept at their own stock locations (a pharmacy's
        // and a supply room's), which hold the packages' items.
        c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, WithItems, SearchInventory,"
                                 " LocationID, StockCardRevenueID, OnCoActive, DorvanActive) values"
                                 " ('KM', 'HEMO MEDICINES', 'Y', 1, '199', 'PH', 'N', 'N'),"
                                 " ('KU', 'HEMO MEDICAL SUPPLIES', 'Y', 1, '200', 'CS', 'N', 'N')"));
        c.execute(QStringLiteral("insert into INVENTORY..tbInvLocation (LocationID, Description, InventoryType) values"
                                 " ('199', 'Hemodialysis Medicines', 'P'), ('200', 'Hemodialysis Medical Supplies', 'C')"));
        const char* stocked[][3] = {{"PH1021", "199", "60"}, {"PH5120", "199", "0"}, {"CS0101", "200", "80"},
                                    {"CS0220", "200", "200"}, {"CS0305", "200", "300"}, {"CS0410", "200", "20"}};
        for (const auto& item : stocked)
            c.execute(QStringLiteral("insert into INVENTORY..tbinvent (ItemID, LocationID, OnHand) values (?, ?, ?)"),
                      {item[0], item[1], item[2]});
        struct P {
            const char *code, *name, *type;
            double packageAmount;
            const char *revenue, *item, *description;
            double quantity, amount;
            bool optional;
        };
        const P rows[] = {
            {"P0001", "DIALYSIS SET", "1", 2700, "LB", "CBC", "Complete Blood Count", 1, 350, false},
            {"P0001", "DIALYSIS SET", "1", 2700, "LB", "CREA", "Creatinine", 1, 280, false},
            {"P0001", "DIALYSIS SET", "1", 2700, "KM", "PH1021", "Ondansetron 8mg/4ml amp", 2, 340, false},
            {"P0001", "DIALYSIS SET", "1", 2700, "KU", "CS0101", "IV Set, Macro", 1, 95, false},
            {"P0001", "DIALYSIS SET", "1", 2700, "KU", "CS0305", "Syringe 10cc", 3, 54, true},
            {"P0001", "DIALYSIS SET", "1", 2700, "OC", "OC0001", "Dialysis Procedure Fee", 1, 1581, false},
            {"P0002", "CHEMO DAY CARE", "0", 0, "LB", "CBC", "Complete Blood Count", 1, 350, false},
            {"P0002", "CHEMO DAY CARE", "0", 0, "KM", "PH5120", "Cisplatin 50mg vial", 1, 1750, false},
            {"P0002", "CHEMO DAY CARE", "0", 0, "KU", "CS0410", "Huber Needle 20G", 1, 350, true},
            {"P0002", "CHEMO DAY CARE", "0", 0, "KU", "CS0220", "Chemo Gloves (pair)", 2, 90, false},
        };
        for (const P& p : rows)
            c.execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                     " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount, EmployeeID,"
                                     " IsOptional) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'N0001', ?)"),
                      {p.code, p.name, p.type, p.packageAmount, p.revenue, p.item, p.description, p.quantity, p.amount,
                       p.optional ? 1 : 0});
    },
    {QStringLiteral("CLINICAL_AREA.cancelling"), QStringLiteral("BUILD_FILE.tbCoRevenueCode"), QStringLiteral("INVENTORY.stock")}}; });

// One item row of a package: code, item, department, quantity, amount, employee, description,
// type, name, package amount.
const RegisterProcedure buildPackage(
    u"Hemodialysis..spDorvan_BuildPackage",
    {"@PackageCode", "@ItemID", "@RevenueID", "@Quantity", "@Amount", "@EmployeeID", "@ItemDescription", "@PackageType",
     "@PackageName", "@PackageAmount"},
    [](ProcedureCall& call) {
        call.connection.execute(
            QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, ItemID, RevenueID, Quantity, Amount,"
                           " EmployeeID, ItemDescription, PackageType, PackageName, PackageAmount) values"
                           " (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {call.arg("@PackageCode"), call.arg("@ItemID"), call.arg("@RevenueID"), quantityArg(call.value("@Quantity")),
             moneyArg(call.value("@Amount")), call.arg("@EmployeeID"), call.arg("@ItemDescription"),
             call.arg("@PackageType"), call.arg("@PackageName"), moneyArg(call.value("@PackageAmount"))});
        return db::Result{};
    });

// The same ten values with the old item code after the description: the package's row of the
// old item becomes the new one.
const RegisterProcedure updatePackage(
    u"Hemodialysis..spDorvan_UpdatePackage",
    {"@PackageCode", "@ItemID", "@RevenueID", "@Quantity", "@Amount", "@EmployeeID", "@ItemDescription", "@OldItemID",
     "@PackageType", "@PackageName", "@PackageAmount"},
    [](ProcedureCall& call) {
        call.connection.execute(
            QStringLiteral("update HEMODIALYSIS..tbhemopackage set ItemID = ?, RevenueID = ?, Quantity = ?, Amount = ?,"
                           " EmployeeID = ?, ItemDescription = ?, PackageType = ?, PackageName = ?, PackageAmount = ?"
                           " where PackageCode = ? and ItemID = ?"),
            {call.arg("@ItemID"), call.arg("@RevenueID"), quantityArg(call.value("@Quantity")),
             moneyArg(call.value("@Amount")), call.arg("@EmployeeID"), call.arg("@ItemDescription"),
             call.arg("@PackageType"), call.arg("@PackageName"), moneyArg(call.value("@PackageAmount")),
             call.arg("@PackageCode"), call.arg("@OldItemID")});
        return db::Result{};
    });

// Admission, slip, package code: the live lines posted under that slip for the package.
const RegisterProcedure packageCharges(
    u"HEMODIALYSIS..spDorvan_GetPackageCharges", {"@IdNum", "@RefNum", "@PackageCode"},
    [](ProcedureCall& call) {
        return toResult(call.connection.openRecordset(
            QStringLiteral("select ItemID as Code, Description, Quantity, Amount from BILLING..tbBillCharges"
                           " where IdNum = ? and RefNum = ? and PackageID = ? and Status is null order by ChargeID"),
            {call.arg("@IdNum").trimmed(), call.arg("@RefNum").trimmed(), call.arg("@PackageCode").trimmed()}));
    });

// The packages the builder stored: code, name and the sum of their lines.
const RegisterProcedure admPackages(u"Clinical_Area..sp_Get_AdmPackages", {"@Kind"}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(
        QStringLiteral("select PackageCode, max(PackageName) as PackageName, sum(Amount) as GrossTotal"
                       " from HEMODIALYSIS..tbhemopackage group by PackageCode order by PackageCode")));
});

// A package's items as the pickers list them: picture text, code, department, description,
// quantity, amount, the department's stock location, the state ("1" ticked, "2" offered
// unticked), a reserved column and the dosage.
db::Recordset packageItemRows(ProcedureCall& call)
{
    return call.connection.openRecordset(
        QStringLiteral("select '' as Pic, P.ItemID, P.RevenueID, P.ItemDescription, P.Quantity, P.Amount,"
                       " isnull(R.LocationID, '') as LocationID,"
                       " case when P.IsOptional = 1 then '2' else '1' end as ItemState, '' as Reserved, '' as DosageID"
                       " from HEMODIALYSIS..tbhemopackage P left outer join BUILD_FILE..tbCoRevenueCode R"
                       " on R.RevenueID = P.RevenueID where P.PackageCode = ? order by P.LineID"),
        {call.arg("@PackageCode").trimmed()});
}

const RegisterProcedure admPackageItems(u"Clinical_Area..sp_Get_ADMPackage_Items", {"@PackageCode", "@Kind"},
                                        [](ProcedureCall& call) { return toResult(packageItemRows(call)); });

const RegisterProcedure stationPackageItems(u"STATION..sp_Get_ADMPackage_Items", {"@PackageCode"},
                                            [](ProcedureCall& call) {
    db::Result all = toResult(packageItemRows(call));
    all.fields = all.fields.mid(0, 8);
    for (QVariantList& row : all.rows)
        row = row.mid(0, 8);
    return all;
});

} // namespace
} // namespace hospitaldb
