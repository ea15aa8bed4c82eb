/*
 * Opens a component's own connection and checks it with a trivial query; a db::DbError from
 * opening or querying turns into false or a null pointer.
 */
#include "platform/components/SuiteComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace components {

bool connectionWorks(db::Connection& connection)
{
    try {
        connection.openRecordset(QStringLiteral("select 1 as Ok"));
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

db::ConnectionPtr openWorkingConnection(const QString& connectionString)
{
    try {
        auto conn = db::Connection::open(connectionString);
        // A connection that opens but cannot run the query is dropped here.
        return connectionWorks(*conn) ? conn : nullptr;
    } catch (const db::DbError&) {
        return nullptr;
    }
}

} // namespace components
