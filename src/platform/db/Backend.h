#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace db {

class Connection;

// How a server is asked for the rows whose text starts with a prefix (db::startsWith): a range
// of the text collation, or "like" with the prefix's wildcards escaped.
enum class PrefixSearchDialect { Range, Like };

// How long a statement waits (another station's lock) before it fails, until the program says
// otherwise.
inline constexpr int DefaultCommandTimeout = 30;

// What one statement answered: its rows (when it returns any) and the rows it changed.
struct Result {
    QStringList fields;
    QList<QVariantList> rows;
    int rowsAffected = 0;
};

// What a station waits for: another station's save (the rows or tables it writes, which a
// statement meets), or its printing (a staged printout it holds, an application lock).
enum class WaitFor { Saving, Printing };

// Told while a statement waits for another station's lock. The embedded backend calls it from
// its wait (on the thread running the statement), every few hundredths of a second, with the time
// waited so far and what is waited for; `waitEnded` once the statement has gone on or given up.
// The wait itself stays bounded by the command time-out.
class LockWaitListener {
public:
    virtual ~LockWaitListener() = default;
    virtual void waiting(qint64 waitedMs, WaitFor what) = 0;
    virtual void waitEnded() = 0;
};

// A database server as one connection sees it. The embedded stand-in and SQL Server over ODBC
// implement it; the program only ever talks to Connection.
class Backend {
public:
    virtual ~Backend() = default;
    virtual Result run(const QString& sql, const QVariantList& params) = 0;
    virtual Result callProcedure(Connection& connection, const QString& name, const QVariantList& args) = 0;
    // The outermost transaction. rollback() after the server has already dropped the
    // transaction (a deadlock, a full disk) is no error.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // A named point inside the open transaction, for a nested db::Transaction: released when
    // that part commits, rolled back to (and released) when it fails. The defaults are the
    // standard statements; a server that names them otherwise overrides them.
    virtual void savepoint(const QString& name);
    virtual void releaseSavepoint(const QString& name);
    virtual void rollbackToSavepoint(const QString& name);
    virtual void setDefaultDatabase(const QString& database) = 0;
    virtual void setCommandTimeout(int seconds) = 0;
    // How long a statement waits for another station's lock before it fails (the command time-out).
    virtual int lockTimeoutMs() const { return DefaultCommandTimeout * 1000; }
    // Application locks (SQL Server's sp_getapplock, exclusive, owned by the session): a named lock
    // in `database` that the connection holds until it lets it go or closes, whatever transactions
    // it runs meanwhile. The connection may take a lock it holds again; it holds it until it has let
    // it go as often. Waits at most `waitMs` for another connection to let it go: true when held.
    // A server that keeps no such locks refuses them.
    virtual bool takeApplicationLock(const QString& database, const QString& resource, int waitMs);
    virtual void releaseApplicationLock(const QString& database, const QString& resource);
    // Who is told of lock waits (none by default; a server that waits out of sight ignores it).
    virtual void setLockWaitListener(std::shared_ptr<LockWaitListener>) {}
    virtual QString serverName() const = 0;
    // The form of a prefix search this server answers from its index ("like" unless it says otherwise).
    virtual PrefixSearchDialect prefixSearchDialect() const { return PrefixSearchDialect::Like; }
    // Advances a counter column and answers its new value. Connection::advanceCounter calls it
    // inside a transaction (the caller's, or one of its own), which makes it atomic across stations.
    virtual qint64 advanceCounter(const QString& table, const QString& column, const QString& where,
                                  const QVariantList& whereParams, qint64 step) = 0;
};

} // namespace db
