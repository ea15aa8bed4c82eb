#pragma once
#include "platform/db/Backend.h"
#include <limits>
#include <memory>

namespace db {

class OdbcRunner;

// SQL Server through Qt's ODBC driver (FreeTDS on Linux). The connection stays in autocommit
// mode and transactions are the server's own statements (BEGIN/COMMIT/ROLLBACK TRANSACTION,
// SAVE TRANSACTION for nested parts), so @@TRANCOUNT is always what this class believes.
// Errors carry the server's native error number. At connect the date format is set to month,
// day, year, so that no text date is read by the login's language.
class OdbcBackend : public Backend {
public:
    explicit OdbcBackend(const QString& connectionString);
    // Over a runner of the caller's (one that records what it is sent, in tests).
    OdbcBackend(std::unique_ptr<OdbcRunner> runner, const QString& connectionString);
    ~OdbcBackend() override;

    // True unless the connection string names another kind of ODBC driver than SQL Server's.
    static bool isSqlServer(const QString& connectionString);

    Result run(const QString& sql, const QVariantList& params) override;
    Result callProcedure(Connection& connection, const QString& name, const QVariantList& args) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    void setDefaultDatabase(const QString& database) override;
    void setCommandTimeout(int seconds) override;
    // No time-out (0) waits as long as it takes, as the driver's query time-out does.
    int lockTimeoutMs() const override { return m_timeoutSeconds > 0 ? m_timeoutSeconds * 1000 : std::numeric_limits<int>::max(); }
    bool takeApplicationLock(const QString& database, const QString& resource, int waitMs) override;
    void releaseApplicationLock(const QString& database, const QString& resource) override;
    QString serverName() const override { return m_serverName; }
    qint64 advanceCounter(const QString& table, const QString& column, const QString& where,
                          const QVariantList& whereParams, qint64 step) override;

private:
    std::unique_ptr<OdbcRunner> m_runner;
    QString m_serverName;
    int m_timeoutSeconds = DefaultCommandTimeout;
};

} // namespace db
