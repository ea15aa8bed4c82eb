#pragma once
#include "platform/db/Backend.h"
#include <QHash>
#include <QSqlDatabase>
#include <memory>

class QSqlQuery;

struct sqlite3;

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
    void setLockWaitListener(std::shared_ptr<db::LockWaitListener> listener) override { m_lockWait = std::move(listener); }
    QString serverName() const override;
    qint64 advanceCounter(const QString& table, const QString& column, const QString& where,
                          const QVariantList& whereParams, qint64 step) override;

    EmbeddedServer& server() { return *m_server; }

private:
    sqlite3* handle() const;
    db::Result runRaw(const QString& sql, const QVariantList& params);
    // The statement prepared once and kept for this connection (reads and writes of rows only).
    QSqlQuery* keptStatement(const QString& sql);
    QString m_name;
    QString m_defaultDatabase;
    std::shared_ptr<EmbeddedServer> m_server;
    QSqlDatabase m_db;
    // Statements run again and again (every list reload, every line of a save) are translated
    // and prepared once per connection, as the server keeps their plans.
    QHash<QString, QString> m_translated;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
    // Waiting for another station's lock: at most the command time-out, the listener told.
    static int waitForLock(void* backend, int attempt);
    int m_lockTimeoutMs = 10000;
    qint64 m_waitStartedMs = 0;
    bool m_waiting = false;      // the listener was told of a wait not yet over
    bool m_inListener = false;   // the listener is running (inside the wait)
    std::shared_ptr<db::LockWaitListener> m_lockWait;
};

// Creates the data folder's database files when missing and brings their schema up to date;
// with `demo`, seeds the demo department once. Safe to run on every start.
void prepareDatabases(const QString& folder, bool demo);

} // namespace hospitaldb
