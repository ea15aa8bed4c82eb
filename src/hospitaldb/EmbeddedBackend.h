#pragma once
#include "platform/db/Backend.h"
#include "platform/db/DbError.h"
#include <QHash>
#include <QSet>
#include <memory>

namespace db {
class Connection;
}

struct sqlite3;
struct sqlite3_stmt;

namespace hospitaldb {

class EmbeddedServer;

// The embedded stand-in of the hospital's server: one SQLite file per database, attached under
// the database's name to one connection, with the server's functions and text collation
// registered on the handle and the procedures run as C++ functions. Its failures carry SQL
// Server's error numbers: a duplicate key 2627/2601, a lock wait that ran out 1222, a
// constraint 547 or 515, and whatever number a function or trigger raises through
// server_error(number, text) (e.g. 8152 for a text longer than its column).
class EmbeddedBackend : public db::Backend {
public:
    explicit EmbeddedBackend(const QString& folder);
    ~EmbeddedBackend() override;

    db::Result run(const QString& sql, const QVariantList& params) override;
    db::Result callProcedure(db::Connection& connection, const QString& name, const QVariantList& args) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void rollbackToSavepoint(const QString& name) override;
    void setDefaultDatabase(const QString& database) override { m_defaultDatabase = database; }
    void setCommandTimeout(int seconds) override;
    // The same in milliseconds, below the command time-out's whole seconds: for tests that meet
    // another station's lock many times over.
    void setLockTimeoutMs(int ms) { m_lockTimeoutMs = ms; }
    int lockTimeoutMs() const override { return m_lockTimeoutMs; }
    // The server's application locks, kept as locks of the connection's own on a byte of the data
    // folder's REPORTS.db (LockFileName), one byte a lock's name: every connection to the folder,
    // in this program or another station's, waits for the one that holds it, and a connection
    // that closes (or a station that ends) lets its locks go, as a session's end does on the server.
    // The file is the database the connection opens first, which the program never removes or
    // replaces, so every station's lock of a name is on the same file for as long as the stations
    // run; the bytes are below those SQLite locks. A file that cannot be opened or locked is an
    // error naming it and the cause.
    bool takeApplicationLock(const QString& database, const QString& resource, int waitMs) override;
    void releaseApplicationLock(const QString& database, const QString& resource) override;
    static constexpr const char* LockFileName = "REPORTS.db";
    void setLockWaitListener(std::shared_ptr<db::LockWaitListener> listener) override { m_lockWait = std::move(listener); }
    QString serverName() const override;
    // The program's prefix search comes in SQL Server's form ("like ? escape"); run() answers it
    // as a range of the text collation, which sorts the highest character last, so that the
    // index answers (prefixLikeAsRange).
    qint64 advanceCounter(const QString& table, const QString& column, const QString& where,
                          const QVariantList& whereParams, qint64 step) override;

    // The rows of a read that the stand-in's own procedures run again and again (the patient
    // search): the statement is prepared once and kept apart from run()'s, so that the program's
    // statements never push it out. Values and errors as run() gives them.
    db::Result readRows(const QString& sql, const QVariantList& params);

    EmbeddedServer& server() { return *m_server; }
    // The files (by file name, "BILLING.db") that hold none of the tables `tables` names for
    // their database (by database name; any case). Reads each file's schema.
    QStringList filesHoldingNoneOf(const QHash<QString, QSet<QString>>& tables);
    // The SQLite connection underneath, functions and collation registered (for timing a bare
    // statement against the same files).
    sqlite3* handle() const;

private:
    void attachDatabases();
    db::Result runRaw(const QString& sql, const QVariantList& params);
    // The statement prepared once and kept for this connection (reads and writes of rows only);
    // null for any other statement, which is prepared each time it runs.
    sqlite3_stmt* keptStatement(const QString& sql);
    QString m_folder;
    bool m_attached = false;
    QString m_defaultDatabase;
    std::shared_ptr<EmbeddedServer> m_server;
    sqlite3* m_handle = nullptr;
    // Statements run again and again (every list reload, every line of a save) are translated
    // and prepared once per connection, as the server keeps their plans.
    QHash<QString, QString> m_translated;
    QHash<QString, sqlite3_stmt*> m_statements;
    // Waiting for another station's lock: at most the command time-out, the listener told.
    static int waitForLock(void* backend, int attempt);
    void finishWait();   // tells the listener that a wait it heard of is over
    // Readies the connection for a statement: refused while the lock-wait listener runs, the
    // files attached at the first one. Whatever the statement ends in, the scope's end tells a
    // listener that heard of a wait that it is over.
    struct StatementScope {
        EmbeddedBackend& backend;
        ~StatementScope() { backend.finishWait(); }
    };
    StatementScope beginStatement();
    int m_lockTimeoutMs = 10000;
    qint64 m_waitStartedMs = 0;
    bool m_waiting = false;      // the listener was told of a wait not yet over
    bool m_inListener = false;   // the listener is running (inside the wait)
    std::shared_ptr<db::LockWaitListener> m_lockWait;
    QHash<QString, sqlite3_stmt*> m_readStatements;
    // The connection's descriptor of the lock file (opened, or taken from those the folder's
    // closed connections left, at the first lock); it is never closed: closing any descriptor of
    // a database file would let go every lock SQLite holds on it in this process.
    int m_lockFile = -1;
    int openLockFile() const;
    void unlockByte(int fd, qint64 byte) const;
    QHash<qint64, int> m_applicationLocks;   // how often each lock held was taken, by its byte
};

// What a data folder holds of the database files, by file name ("BILLING.db").
struct DataFolderContents {
    QStringList missing;
    QStringList empty;     // present with 0 bytes: a file lost its contents
    QStringList damaged;   // present, but not readable as a database (see findDamagedFiles)
    // Readable as a database, but holding none of the program's tables for its database
    // (another program's file in its place): refused as a damaged one is.
    QStringList foreign;
    // The schema version each file present keeps, as findDamagedFiles read it from its header
    // (-1 when it could not be read).
    QHash<QString, int> keptVersions;
    bool keepVersion(int version) const;   // every database file keeps `version`
    bool holdsNone() const;
    bool complete() const { return missing.isEmpty() && empty.isEmpty() && damaged.isEmpty() && foreign.isEmpty(); }
};
DataFolderContents inspectDataFolder(const QString& folder);
// Lists in `contents.damaged` the files present with contents that cannot be read as a
// database: a folder in a file's place, a file that is not a database (overwritten) or is
// shorter than its own header says (cut short). Only each file's header is read (no connection
// is opened), under the database's own lock, so another station's save in flight is never taken
// for damage (readDatabaseFileHeader). The versions the headers keep go to `contents.keptVersions`.
void findDamagedFiles(const QString& folder, DataFolderContents& contents);

// A data folder that holds some of the database files but not all of them, an empty one, a
// damaged one or another program's: nothing is created in its place and nothing is changed;
// the text names the files and says to restore them.
class IncompleteDataFolder : public db::DataFolderError {
public:
    IncompleteDataFolder(const QString& folder, const DataFolderContents& contents);
};

// Outside demo mode, a data folder that holds none of the database files, or that is not there:
// the program creates no empty databases for the hospital's; the text names the folder and
// says where the databases are to be.
class NoDatabasesInFolder : public db::DataFolderError {
public:
    explicit NoDatabasesInFolder(const QString& folder);
};

// Makes the data folder ready for a start. A folder that holds none of the database files
// gets them (with `demo`, seeded with the demo department); a folder that holds only some of
// them, an empty one, or one that holds none of the program's tables for its database (once
// the schema is to be written) is refused (IncompleteDataFolder). The schema is written only
// when the version kept in the files differs from the program's: otherwise nothing is written,
// so that read-only files, a full disk or another station's write do not keep a station from
// starting. Answers the connection it prepared them on, for the caller to go on with.
std::shared_ptr<db::Connection> prepareDatabases(const QString& folder, bool demo);
// The same for a station's start (what a sign-in on the embedded backend prepares): outside
// demo mode only a folder that holds the databases is prepared; one that holds none of them, or
// is not there, is refused (NoDatabasesInFolder) and left as it is.
std::shared_ptr<db::Connection> prepareForStart(const QString& folder, bool demo);
// The schema version that the program's schema has (kept in each file once it is written).
int schemaVersion();
// The same version worked out from the schema's text (a hash over all of it): what
// velmor_sqlschema writes into SchemaVersion.h when the schema changes.
int computedSchemaVersion();

} // namespace hospitaldb
