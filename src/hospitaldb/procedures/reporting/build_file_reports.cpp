// BUILD_FILE: the demo room rates the statement of account prints.
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

// The revenue codes themselves are seeded with their table (databases/build_file_revenue.cpp).
const RegisterSchema roomRates([] { return SchemaPart{
    QStringLiteral("BUILD_FILE.tbCoRoomClass.RoomRate"),
    {},
    [](db::Connection& c) {
        const QList<QPair<QString, int>> rates{{QStringLiteral("A"), 1200}, {QStringLiteral("B"), 1800},
                                               {QStringLiteral("C"), 2500}, {QStringLiteral("D"), 4500}};
        for (const auto& [room, rate] : rates)
            c.execute(QStringLiteral("update BUILD_FILE..tbCoRoomClass set RoomRate = ? where RoomClassID = ?"), {rate, room});
    },
    {QStringLiteral("BUILD_FILE.rooms")}}; });

} // namespace
} // namespace hospitaldb
