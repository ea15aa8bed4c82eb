#include "support/core/DbHelpers.h"
#include "hospitaldb/EmbeddedBackend.h"
#include "hospitaldb/Registry.h"
#include "platform/db/Backend.h"
#include "platform/db/DbError.h"
#include "support/core/DataFolder.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlLog.h"

namespace testing {

void insertRow(db::Connection& connection, const QString& table, const QVariantMap& values)
{
    QStringList cols, marks;
    QVariantList params;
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

qint64 scalar(db::Connection& connection, const QString& sql, const QVariantList& params)
{
    const db::Recordset rs = connection.openRecordset(sql, params);
    return rs.isEmpty() ? -1 : rs.value(0).toLongLong();
}

int callCount(const hospitaldb::EmbeddedServer& server, const QString& procedure)
{
    int n = 0;
    for (const auto& c : server.calls())
        n += c.name == procedure;
    return n;
}

bool applicationLockFree(const DataFolder& folder, const QString& database, const QString& resource)
{
    const db::ConnectionPtr station = folder.openOwnConnection();
    static_cast<hospitaldb::EmbeddedBackend&>(station->backend()).setLockTimeoutMs(50);
    try {
        station->takeApplicationLock(database, resource, QStringLiteral("held"), db::WaitFor::Printing);
    } catch (const db::DbError& e) {
        if (!e.isLockConflict())
            throw;
        return false;
    }
    station->releaseApplicationLock(database, resource);
    return true;
}

QList<StandInTable> standInTables(db::Connection& connection)
{
    QList<StandInTable> out;
    for (const QString& database : hospitaldb::databaseNames()) {
        const QString schema = database == QLatin1String("REPORTS") ? QStringLiteral("main") : database;
        const db::Recordset tables = connection.openRecordset(
            QStringLiteral("select name from %1.sqlite_master where type = 'table' and name not like 'sqlite%'").arg(schema));
        for (const QVariantList& t : tables.rows())
            out.append({schema, t.value(0).toString()});
    }
    return out;
}

} // namespace testing
