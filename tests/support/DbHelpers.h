#pragma once
#include "platform/db/Connection.h"
#include "platform/hospitaldb/EmbeddedServer.h"
#include <QVariantMap>

namespace testing {

// Inserts one row given as column -> value.
void insertRow(db::Connection& connection, const QString& table, const QVariantMap& values);

// How many times the stand-in received a call of the named procedure.
int callCount(const hospitaldb::EmbeddedServer& server, const QString& procedure);

} // namespace testing
