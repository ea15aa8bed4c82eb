#pragma once
#include "platform/db/Backend.h"
#include <QMap>
#include <QString>
#include <memory>

namespace db {

// Connection strings are "key=value;key=value". The embedded stand-in is
// "Provider=Embedded;Data Source=<folder>"; anything else is an ODBC connection string
// for SQL Server ("Driver=FreeTDS;Server=...;Database=...;UID=...;PWD=...").
QMap<QString, QString> parseConnectionString(const QString& text);   // keys in lower case
bool isEmbedded(const QString& connectionString);
QString embeddedConnectionString(const QString& folder);

// Opens the backend a connection string names; throws DbError when it cannot.
std::unique_ptr<Backend> openBackend(const QString& connectionString);

} // namespace db
