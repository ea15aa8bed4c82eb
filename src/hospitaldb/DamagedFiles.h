#pragma once
#include "platform/db/DbError.h"
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

namespace hospitaldb {

// What the user is told of database files that SQLite found damaged after launch (a page it
// cannot read as written, a file that is not a database, a file that cannot be attached): the
// files by their full paths and what to do. The number is the server's for a damaged page
// (db::errors::DamagedFile), whatever SQLite answered.
db::DataFolderError damagedFileError(const QStringList& paths);
// The same for a file that could not be opened at all (gone, or not readable by the user):
// SQLite's words are kept beside the file's name.
db::DataFolderError unopenedFileError(const QString& path, const QString& reason);

// Whether SQLite's answer on `handle` says that a database file is damaged: not a database,
// or malformed.
bool reportsDamage(sqlite3* handle);

// The files of `handle` that hold the damage SQLite has just reported. With the statement that
// met it, the files it reads and writes (a statement that uses one database names it without
// reading anything more); without one (the statement could not even be prepared), every file
// attached. Where several are in question, each is read on a connection of its own: its schema,
// then every page (SQLite's quick check), and the files that fail are answered; when none
// fails, all of them are.
// `ready` readies each such connection to read the program's files (the server's text collation,
// which SQLite needs to check an index).
using ReadyConnection = void (*)(sqlite3*);
QStringList locateDamage(sqlite3* handle, sqlite3_stmt* statement, ReadyConnection ready);

// Attaches the database file `path` (opened through `uri`) to `handle` as `schema`. A file that
// SQLite cannot attach (damaged, not a database, gone since launch) is named to the user
// (damagedFileError, unopenedFileError); a lock that another station held too long is the lock
// time-out (1222).
void attachFile(sqlite3* handle, const QString& schema, const QString& path, const QString& uri, ReadyConnection ready);

} // namespace hospitaldb
