/*
 * Test helpers for the database. insertRow turns a column-to-value map into one parameterised
 * insert, tagged in the SQL log as test seeding. callCount counts how many calls the embedded
 * server recorded under a procedure name.
 */
#include "support/DbHelpers.h"
#include "platform/db/SqlLog.h"

namespace testing {

void insertRow(db::Connection& connection, const QString& table, const QVariantMap& values)
{
    QStringList cols, marks;
    QVariantList params;
    // QVariantMap iterates in key order, so the column names, the "?" marks and the parameters
    // stay matched by position.
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    // A row the test seeds, on whichever connection it names.
    const db::sqllog::Origin seeding(db::sqllog::Test);
    connection.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                           .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))), params);
}

int callCount(const hospitaldb::EmbeddedServer& server, const QString& procedure)
{
    int n = 0;
    // Each recorded call whose name matches exactly adds one, because the bool comparison converts
    // to 0 or 1.
    for (const auto& c : server.calls())
        n += c.name == procedure;
    return n;
}

} // namespace testing
