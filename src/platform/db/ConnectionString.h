#pragma once
#include "platform/db/Backend.h"
#include <QMap>
#include <QString>
#include <functional>
#include <memory>

namespace db {

// Connection strings are "key=value;key=value". The embedded stand-in is
// "Provider=Embedded;Data Source=<folder>"; anything else is an ODBC connection string
// for SQL Server ("Driver=FreeTDS;Server=...;Database=...;UID=...;PWD=...").
QMap<QString, QString> parseConnectionString(const QString& text);   // keys in lower case
bool isEmbedded(const QString& connectionString);
QString embeddedConnectionString(const QString& folder);

// How the embedded stand-in opens a data folder. The stand-in installs it when the program's
// library loads; the connection layer itself knows nothing of it.
using EmbeddedOpener = std::function<std::unique_ptr<Backend>(const QString& folder)>;
void setEmbeddedOpener(EmbeddedOpener opener);

// Opens the backend a connection string names; throws DbError when it cannot.
std::unique_ptr<Backend> openBackend(const QString& connectionString);

} // namespace db
