// BUILD_FILE: the revenue (department) codes the reports name departments by, and the demo
// room rates the statement of account prints.
#include "platform/hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

// Creates the revenue code table and seeds thirteen codes; only Pharmacy and Central Supply name a
// stock location and a stock-card revenue code, the others leave both null.
const RegisterSchema revenueCodes({
    QStringLiteral("BUILD_FILE.tbCoRevenueCode"),
    {QStringLiteral(
        "CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoRevenueCode ("
        " RevenueID varchar(2) PRIMARY KEY, ItemName varchar(60), LocationID varchar(10), StockCardRevenueID varchar(2),"
        " OnCoActive varchar(1), DorvanActive varchar(1))")},
    [](db::Connection& c) {
        struct R { const char *id, *name, *location, *stock; };
        const R rows[] = {
            {"OC", "Chemotherapy", nullptr, nullptr},
            {"LB", "Laboratory", nullptr, nullptr},
            {"XR", "X-Ray", nullptr, nullptr},
            {"US", "Ultrasound", nullptr, nullptr},
            {"CT", "CT Scan", nullptr, nullptr},
            {"HS", "Heart Station", nullptr, nullptr},
            {"PT", "Rehabilitation Medicine", nullptr, nullptr},
            {"NU", "Nuclear Medicine", nullptr, nullptr},
            {"PA", "Pulmo Procedures", nullptr, nullptr},
            {"PH", "Pharmacy", "PHAR", "PH"},
            {"CS", "Central Supply", "CSR", "CS"},
            {"MD", "Doctor's Fee", nullptr, nullptr},
            {"SM", "Patient Discount", nullptr, nullptr},
        };
        // Each code is written active under both OnCoActive and DorvanActive ('Y'); a null pointer
        // becomes a null QVariant rather than empty text.
        for (const R& r : rows)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID,"
                                     " OnCoActive, DorvanActive) values (?, ?, ?, ?, 'Y', 'Y')"),
                      {r.id, r.name, r.location ? QVariant(QString::fromLatin1(r.location)) : QVariant(),
                       r.stock ? QVariant(QString::fromLatin1(r.stock)) : QVariant()});
        // These rates update rows of tbCoRoomClass, a table this part does not create, so only
        // room classes A to D already present change; a class that is missing updates nothing and
        // raises no error.
        const QList<QPair<QString, int>> rates{{QStringLiteral("A"), 1200}, {QStringLiteral("B"), 1800},
                                               {QStringLiteral("C"), 2500}, {QStringLiteral("D"), 4500}};
        for (const auto& [room, rate] : rates)
            c.execute(QStringLiteral("update BUILD_FILE..tbCoRoomClass set RoomRate = ? where RoomClassID = ?"), {rate, room});
    },
    21});

} // namespace
} // namespace hospitaldb
