// BUILD_FILE: rooms, room classes and the accounts (companies) that pay for admissions.
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

// Registers the BUILD_FILE part for room classes, rooms and paying companies. Its function inserts
// the sample rows on the connection it is given.
const RegisterSchema rooms([] { return SchemaPart{
    QStringLiteral("BUILD_FILE.rooms"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoRoomClass (RoomClassID varchar(1) PRIMARY KEY, Description varchar(50),"
                    " RoomRate numeric)"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoRoom (RoomID varchar(10) PRIMARY KEY, RoomClassID varchar(1),"
                    " StationID varchar(10), Description varchar(50))"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoCompany (AccountNum varchar(20) PRIMARY KEY, Company varchar(100))")},
    [](db::Connection& c) {
        // Only code and description are inserted, so RoomRate stays null for every class.
        const QList<QStringList> classes{{"A", "Ward"}, {"B", "Semi-Private"}, {"C", "Private"}, {"D", "Suite"}};
        for (const auto& r : classes)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRoomClass (RoomClassID, Description) values (?, ?)"), {r[0], r[1]});
        // Each room's class is one of the codes A to D above, and its station is ONC or ICU.
        const QList<QStringList> rooms{{"301", "A", "ONC", "Oncology Ward 301"}, {"302", "A", "ONC", "Oncology Ward 302"},
                                       {"310", "B", "ONC", "Semi-Private 310"}, {"315", "C", "ONC", "Private 315"},
                                       {"320", "D", "ONC", "Suite 320"}, {"ICU1", "C", "ICU", "Intensive Care 1"}};
        // The BUILD_FILE..table names are written in T-SQL form; rewriteTsql reduces them to
        // BUILD_FILE.table.
        for (const auto& r : rooms)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRoom (RoomID, RoomClassID, StationID, Description) values (?, ?, ?, ?)"),
                      {r[0], r[1], r[2], r[3]});
        // AccountNum is the primary key, so each account code may appear only once.
        const QList<QStringList> companies{{"PHIC", "Philippine Health Insurance"}, {"MAXI", "Maxicare Health Plans"},
                                           {"HARBOR", "Harbor Shipping Lines Inc."}};
        for (const auto& r : companies)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbCoCompany (AccountNum, Company) values (?, ?)"), {r[0], r[1]});
    }}; });

} // namespace
} // namespace hospitaldb
