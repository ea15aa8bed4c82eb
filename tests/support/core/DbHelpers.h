#pragma once
#include "hospitaldb/EmbeddedServer.h"
#include "platform/db/Forward.h"
#include <QVariantMap>

namespace testing {

class DataFolder;

// Inserts one row given as column -> value.
void insertRow(db::Connection& connection, const QString& table, const QVariantMap& values);

// Every table of the stand-in's databases, as "schema.table" parts for statements (REPORTS is
// the connection's "main").
struct StandInTable {
    QString schema, name;
};
QList<StandInTable> standInTables(db::Connection& connection);

// The first column of the statement's first row as a number (a count, a counter), or -1 when
// the statement gives no row.
qint64 scalar(db::Connection& connection, const QString& sql, const QVariantList& params = {});

// How many times the stand-in received a call of the named procedure.
int callCount(const hospitaldb::EmbeddedServer& server, const QString& procedure);

// Whether another station (a connection of its own to the folder's databases) takes the
// application lock at once, and lets it go again: false while a connection holds it.
bool applicationLockFree(const DataFolder& folder, const QString& database, const QString& resource);

} // namespace testing
