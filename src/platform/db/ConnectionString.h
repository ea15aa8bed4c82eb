#pragma once
#include "platform/db/Backend.h"
#include "platform/db/Forward.h"
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {

// Connection strings are "key=value;key=value". The embedded stand-in is
// "Provider=Embedded;Data Source=<folder>"; anything else is an ODBC connection string
// for SQL Server ("Driver=FreeTDS;Server=...;Database=...;UID=...;PWD=..."), handed to the driver
// as written. Each string is read as the driver that it reaches reads it:
// - the driver is the one the first of its Driver and DSN names, as the driver manager (unixODBC)
//   finds it: a Driver by its entry in odbcinst.ini (or as the library it names), a DSN by the
//   driver its entry in the user's or the system's odbc.ini names (a string with neither is the
//   data source DEFAULT). FreeTDS is the library libtdsodbc (or a driver named FreeTDS that
//   odbcinst.ini does not know);
// - a value runs from the '=' to the next ';', every character as it stands; a value that starts
//   with a brace ("PWD={a;b}") holds ';' and '=' as they are, and where it ends is the driver's
//   to say:
//   - FreeTDS: the value runs to the first '}' that a ';' follows, every character as it stands.
//     A '}' inside it is written once ("PWD={a}b}" is a}b; "}}" is two braces), and no value can
//     hold "};". The string's own end counts as a ';': the program hands every string to the
//     driver ended with one (FreeTDS itself keeps the closing brace of a value that ends the
//     string without it);
//   - any other driver, as ODBC reads it: the value runs to its closing '}', a '}' inside it
//     written "}}".
// What a driver would read otherwise than the program, or only by a quirk of its own, is refused
// (connectionStringProblem): a blank beside a key or its '=', a value that ends in a blank before
// its ';', a part that is no key=value (a value cut by a ';' that is not in braces, or the rest of
// a FreeTDS value that held "};"), a key set twice, FreeTDS given its login as User ID or
// Password (it reads only UID and PWD), a value in braces that holds a '}' where the driver
// cannot be told, and what Qt's ODBC layer would hand the driver changed (a string holding
// ".dsn", or one that names no Driver and no Server and does not begin with "DSN=").
QMap<QString, QString> parseConnectionString(const QString& text);   // keys in lower case, values out of their braces
// The attributes as written, "key=value" each, braces kept.
QStringList connectionStringParts(const QString& text);
// What in a connection string its driver cannot read as the program does, in words that name a
// key and show no value ("a blank stands beside the = of UID"); empty when there is nothing.
QString connectionStringProblem(const QString& text);
// What keeps `value` from being written for the driver that `connectionString` reaches
// (FreeTDS: a value that holds "};"), in words that show no value; empty when it can be.
QString connectionStringValueProblem(const QString& value, const QString& connectionString);
// A value written for a connection string of the driver that `connectionString` reaches: in braces
// where it holds what would end or cut it, as that driver reads braces. Throws DbError for a value
// the driver cannot be given (connectionStringValueProblem).
QString connectionStringValue(const QString& value, const QString& connectionString);
// `connectionString` signed in as another login: its own login left out, `user` and `password`
// written for its driver. Throws DbError for a value the driver cannot be given.
QString connectionStringWithLogin(const QString& connectionString, const QString& user, const QString& password);
bool isEmbedded(const QString& connectionString);
QString embeddedConnectionString(const QString& folder);

// The embedded stand-in as the connection layer reaches it. The stand-in is a library of its
// own beside this one: main() installs it at start-up (hospitaldb::install), and the settings
// then choose it or SQL Server. The connection layer itself knows nothing of it; a program that
// never installs it opens ODBC connections only.
struct EmbeddedDatabases {
    // Opens a data folder's files (a connection string that names the embedded provider).
    std::function<std::unique_ptr<Backend>(const QString& folder)> open;
    // Makes a data folder ready for a start (created, with `demo` seeded with the demo
    // department, when it holds none of the files) and answers the connection it did so on.
    // A folder the program cannot start on is a DataFolderError.
    std::function<std::shared_ptr<Connection>(const QString& folder, bool demo)> prepare;
};
void setEmbeddedDatabases(EmbeddedDatabases databases);
// The installed stand-in's prepare; throws DbError when no stand-in is installed.
std::shared_ptr<Connection> prepareEmbeddedDatabases(const QString& folder, bool demo);

// Opens the backend a connection string names; throws DbError when it cannot.
std::unique_ptr<Backend> openBackend(const QString& connectionString);

} // namespace db
