#include "platform/db/Connection.h"
#include "platform/db/Backend.h"
#include "platform/db/Recordset.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerText.h"
#include "platform/db/SqlLog.h"
#include "platform/db/QtSqlRunner.h"
#include "platform/db/Transaction.h"
#include <QElapsedTimer>
#include <QScopeGuard>

namespace db {

Connection::Connection(std::unique_ptr<Backend> backend, QString connectionString)
    : m_backend(std::move(backend)), m_connectionString(std::move(connectionString)), m_commandTimeout(DefaultCommandTimeout)
{
}

void Connection::setLockWaitListener(std::shared_ptr<LockWaitListener> listener)
{
    m_lockWait = listener;
    m_backend->setLockWaitListener(std::move(listener));
}

namespace {

// Appends a statement handed to the backend to the statement log, when there is one: as SQL
// Server receives it (servertext), with the types its values are bound with. `caller` is where
// the connection's public call returns to: it tells the program's code from a test's.
void logStatement(const Connection* connection, const void* caller, const char* kind, const QString& text,
                  const QVariantList& params = {})
{
    if (!sqllog::enabled())
        return;
    sqllog::write(QLatin1String(sqllog::originFor(connection, caller)), QLatin1String(kind), text,
                  servertext::argumentTypes(params));
}

// The address the calling function returns to: in the caller's code, since the calls below
// are never inlined.
#define VELMOR_CALLER __builtin_extract_return_addr(__builtin_return_address(0))

} // namespace


Connection::~Connection()
{
    sqllog::forget(this);
}

std::shared_ptr<Connection> Connection::open(const QString& connectionString)
{
    return std::make_shared<Connection>(openBackend(connectionString), connectionString);
}

[[gnu::noinline]] int Connection::execute(const QString& sql, const QVariantList& params)
{
    // The server's form of the statement is worked out only for the log.
    if (sqllog::enabled())
        logStatement(this, VELMOR_CALLER, "sql", servertext::statement(sql), params);
    return m_backend->run(sql, params).rowsAffected;
}

[[gnu::noinline]] Recordset Connection::openRecordset(const QString& sql, const QVariantList& params)
{
    // The server's form of the statement is worked out only for the log.
    if (sqllog::enabled())
        logStatement(this, VELMOR_CALLER, "sql", servertext::statement(sql), params);
    Result r = m_backend->run(sql, params);
    return Recordset(std::move(r.fields), std::move(r.rows));
}

[[gnu::noinline]] Recordset Connection::callProcedure(const QString& name, const QVariantList& args)
{
    logStatement(this, VELMOR_CALLER, "exec", servertext::exec(name, args.size()), args);
    Result r;
    {
        // What the procedure's body does is the server's work.
        const sqllog::Origin body(sqllog::Server);
        r = m_backend->callProcedure(*this, name, args);
    }
    Recordset rs(std::move(r.fields), std::move(r.rows));
    if (rs.fieldCount() == 0)
        rs.setRecordsAffected(r.rowsAffected);
    return rs;
}

[[gnu::noinline]] void Connection::beginTrans()
{
    if (m_transactionDepth == 0) {
        logStatement(this, VELMOR_CALLER, "batch", servertext::begin());
        m_backend->begin();
        ++m_transactionSerial;
        m_savepoints = 0;
    }
    ++m_transactionDepth;
}

[[gnu::noinline]] void Connection::commitTrans()
{
    if (m_transactionDepth == 0)
        throw DbError(errors::NoTransaction, QStringLiteral("No transaction is active."));
    // A commit the server refuses leaves the transaction open, for the caller to roll back.
    if (m_transactionDepth == 1) {
        logStatement(this, VELMOR_CALLER, "batch", servertext::commit());
        m_backend->commit();
    }
    --m_transactionDepth;
}

[[gnu::noinline]] void Connection::rollbackTrans()
{
    if (m_transactionDepth == 0)
        throw DbError(errors::NoTransaction, QStringLiteral("No transaction is active."));
    m_transactionDepth = 0;
    logStatement(this, VELMOR_CALLER, "batch", servertext::rollback());
    m_backend->rollback();
}

[[gnu::noinline]] qint64 Connection::advanceCounter(const QString& table, const QString& column, const QString& where,
                                  const QVariantList& whereParams, qint64 step)
{
    Transaction transaction(*this);
    QVariantList bound{step};
    bound += whereParams;
    logStatement(this, VELMOR_CALLER, "counter", servertext::counter(table, column, where), bound);
    const qint64 value = m_backend->advanceCounter(table, column, where, whereParams, step);
    transaction.commit();
    return value;
}

[[gnu::noinline]] QString Connection::openSavepoint()
{
    const QString name = QStringLiteral("velmor_sp%1").arg(m_savepoints + 1);
    logStatement(this, VELMOR_CALLER, "batch", servertext::savepoint(name));
    m_backend->savepoint(name);
    ++m_savepoints;
    return name;
}

void Connection::releaseSavepoint(const QString& name)
{
    m_backend->releaseSavepoint(name);
    --m_savepoints;
}

[[gnu::noinline]] void Connection::rollbackToSavepoint(const QString& name)
{
    --m_savepoints;
    logStatement(this, VELMOR_CALLER, "batch", servertext::rollbackToSavepoint(name));
    m_backend->rollbackToSavepoint(name);
}

[[gnu::noinline]] void Connection::setDefaultDatabase(const QString& database)
{
    logStatement(this, VELMOR_CALLER, "batch", servertext::use(database));
    m_backend->setDefaultDatabase(database);
    m_defaultDatabase = database;
}

[[gnu::noinline]] void Connection::takeApplicationLock(const QString& database, const QString& resource,
                                                       const QString& busyText, WaitFor holder)
{
    if (!isPlainIdentifier(database))
        throw DbError(QStringLiteral("Database '%1' does not exist.").arg(database));
    // Each try waits a short while on the server, so that the listener keeps the windows painted
    // between tries; the whole wait is bounded by the command time-out, as a statement's is.
    constexpr int kTryMs = 50;
    QElapsedTimer waited;
    waited.start();
    bool told = false;
    const auto ended = qScopeGuard([&] {
        if (told && m_lockWait)
            m_lockWait->waitEnded();
    });
    const qint64 limit = m_backend->lockTimeoutMs();
    for (;;) {
        const qint64 left = limit - waited.elapsed();
        const int slice = int(qBound(qint64(0), left, qint64(kTryMs)));
        logStatement(this, VELMOR_CALLER, "sql", servertext::applicationLock(database), {resource, slice});
        if (m_backend->takeApplicationLock(database, resource, slice))
            return;
        if (waited.elapsed() >= limit) {
            // A lock time-out as the server's (another station held it), told in the holder's words.
            DbError busy(errors::LockTimeout, busyText);
            busy.tellAs(busyText);
            throw busy;
        }
        if (m_lockWait) {
            told = true;
            m_lockWait->waiting(waited.elapsed(), holder);
        }
    }
}

[[gnu::noinline]] void Connection::releaseApplicationLock(const QString& database, const QString& resource)
{
    if (!isPlainIdentifier(database))
        throw DbError(QStringLiteral("Database '%1' does not exist.").arg(database));
    logStatement(this, VELMOR_CALLER, "sql", servertext::releaseApplicationLock(database), {resource});
    m_backend->releaseApplicationLock(database, resource);
}

void Connection::setCommandTimeout(int seconds)
{
    m_backend->setCommandTimeout(seconds);
    m_commandTimeout = seconds;
}

QString Connection::serverName() const { return m_backend->serverName(); }

} // namespace db
