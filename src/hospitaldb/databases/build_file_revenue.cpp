// BUILD_FILE: the revenue (department) codes; CLINICAL_AREA: their search procedure.
#include "platform/db/Recordset.h"
#include "hospitaldb/Registry.h"
#include "platform/db/PrefixSearch.h"

namespace hospitaldb {
namespace {

// Creates the revenue code table with an index on ItemName, the column the searches below sort by.
const RegisterSchema revenueCodes([] { return SchemaPart{
    QStringLiteral("BUILD_FILE.tbCoRevenueCode"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoRevenueCode (RevenueID varchar(2) PRIMARY KEY,"
                    " ItemName varchar(60), WithItems varchar(1), SearchInventory bit, LocationID varchar(10),"
                    " StockCardRevenueID varchar(2), OnCoActive varchar(1), DorvanActive varchar(1))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BUILD_FILE.ixRevenueName ON tbCoRevenueCode (ItemName)")},
    [](db::Connection& c) {
        // Null location and stock card pointers are bound as null values, and inventory fills the
        // SearchInventory bit. Only PH and CS search the inventory and carry a location.
        struct R { const char *id, *name, *withItems; int inventory; const char *location, *stockCard, *onco, *dorvan; };
        // SM is the only code with OnCoActive 'N', so modes '0' and '2' never list it, while mode
        // '1' still finds it.
        const R rows[] = {
            {"LB", "LABORATORY", "Y", 0, nullptr, nullptr, "Y", "Y"},
            {"XR", "X-RAY", "Y", 0, nullptr, nullptr, "Y", "Y"},
            {"US", "ULTRASOUND", "Y", 0, nullptr, nullptr, "Y", "Y"},
            {"CT", "CT-SCAN", "Y", 0, nullptr, nullptr, "Y", "N"},
            {"HS", "HEART STATION", "Y", 0, nullptr, nullptr, "Y", "N"},
            {"PA", "PULMO PROCEDURES", "Y", 0, nullptr, nullptr, "Y", "Y"},
            {"NU", "NUCLEAR MEDICINE", "Y", 0, nullptr, nullptr, "Y", "N"},
            {"PT", "REHABILITATION MEDICINE", "Y", 0, nullptr, nullptr, "Y", "N"},
            {"PH", "PHARMACY", "Y", 1, "PH01", "PH", "Y", "N"},
            {"CS", "CENTRAL SUPPLY", "Y", 1, "CS01", "CS", "Y", "N"},
            {"OC", "ONCOLOGY PROCEDURES", "Y", 0, nullptr, nullptr, "Y", "N"},
            {"MD", "DOCTOR'S FEE", "N", 0, nullptr, nullptr, "Y", "N"},
            {"SM", "PATIENT DISCOUNT", "N", 0, nullptr, nullptr, "N", "N"},
        };
        for (const R& r : rows)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, WithItems, SearchInventory,"
                                     " LocationID, StockCardRevenueID, OnCoActive, DorvanActive) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {r.id, r.name, r.withItems, r.inventory, r.location ? QVariant(r.location) : QVariant(),
                       r.stockCard ? QVariant(r.stockCard) : QVariant(), r.onco, r.dorvan});
    }}; });

// spVelmor_SearchRevenue mode, text.
// '0': the pick list: name and code of the department's active codes whose code or name starts
//      with the text (every active code for an empty text), by name.
// '1': the code equal to the text, with RevenueID, Revenue, WithItems, SearchInventory, LocationID.
// '2': the active codes whose code or name contains the text.
db::Result searchRevenue(ProcedureCall& call)
{
    // Both arguments are trimmed, so ' 1 ' selects mode '1'. Any mode other than '1' or '2',
    // including an empty one, falls through to the pick list.
    const QString mode = call.arg("@Mode").trimmed();
    const QString text = call.arg("@Text").trimmed();
    db::Connection& c = call.connection;
    // Mode '1' has no OnCoActive filter. rewriteTsql turns isnull into ifnull; null WithItems
    // reads as 'N' and null SearchInventory as 0.
    if (mode == QLatin1String("1"))
        return toResult(c.openRecordset(
            QStringLiteral("select RevenueID, ItemName as Revenue, isnull(WithItems, 'N') as WithItems,"
                           " isnull(SearchInventory, 0) as SearchInventory, LocationID"
                           " from BUILD_FILE..tbCoRevenueCode where RevenueID = ?"),
            {text}));
    if (mode == QLatin1String("2")) {
        const db::Condition code = db::contains(QStringLiteral("RevenueID"), text);
        const db::Condition name = db::contains(QStringLiteral("ItemName"), text);
        // QString::arg with two strings fills %1 and %2 in one pass, so a '%' inside the first
        // condition cannot be taken for a marker. Parameters are joined code first, the order of
        // the placeholders.
        return toResult(c.openRecordset(
            QStringLiteral("select RevenueID, ItemName as Revenue from BUILD_FILE..tbCoRevenueCode"
                           " where OnCoActive = 'Y' and (%1 or %2) order by ItemName").arg(code.sql, name.sql),
            code.params + name.params));
    }
    // Passes the connection and both columns to eitherStartsWith; its sql and params go into the
    // query unchanged.
    const db::Condition codeOrName = db::eitherStartsWith(c, QStringLiteral("RevenueID"), QStringLiteral("ItemName"), text);
    return toResult(c.openRecordset(
        QStringLiteral("select ItemName as Description, RevenueID as Code from BUILD_FILE..tbCoRevenueCode"
                       " where OnCoActive = 'Y' and %1 order by ItemName").arg(codeOrName.sql),
        codeOrName.params));
}

// searchRevenue reads its arguments through call.arg by these same names, @Mode and @Text.
const RegisterProcedure searchRevenueProc(u"CLINICAL_AREA.spVelmor_SearchRevenue", {"@Mode", "@Text"},
                                            searchRevenue);

} // namespace
} // namespace hospitaldb
