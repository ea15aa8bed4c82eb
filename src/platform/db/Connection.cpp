#include "platform/db/Connection.h"
#include "platform/db/Backend.h"
#include "platform/db/Recordset.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerText.h"
#include "platform/db/SqlLog.h"
#include "platform/db/Transaction.h"

namespace db {

Connection::Connection(std::unique_ptr<Backend> backend, QString connectionString)
    : m_backend(std::move(backend)), m_connectionString(std::move(connectionString)), m_commandTimeout(DefaultCommandTimeout)
{
}

void Connection::setLockWaitListener(std::shared_ptr<LockWaitListener> listener)
{
    m_backend->setLockWaitListener(std::move(listener));
}

namespace {

// Appends a statement handed to the backend to the statement log, when there is one: as SQL
// Server receives it (servertext), with the types its values are bound with.
void logStatement(const Connection* connection, const char* kind, const QString& text, const QVariantList& params = {})
{
    if (!sqllog::enabled())
        return;
    const char* origin = sqllog::Origin::current();
    sqllog::write(QLatin1String(origin ? origin : sqllog::originOf(connection)), QLatin1String(kind), text,
                  servertext::argumentTypes(params));
}

} // namespace


Connection::~Connection()
{
    sqllog::forget(this);
}

std::shared_ptr<Connection> Connection::open(const QString& connectionString)
{
    return std::make_shared<Connection>(openBackend(connectionString), connectionString);
}

int Connection::execute(const QString& sql, const QVariantList& params)
{
    logStatement(this, "sql", sql, params);
    return m_backend->run(sql, params).rowsAffected;
}

Recordset Connection::openRecordset(const QString& sql, const QVariantList& params)
{
    logStatement(this, "sql", sql, params);
    Result r = m_backend->run(sql, params);
    return Recordset(std::move(r.fields), std::move(r.rows));
}

Recordset Connection::callProcedure(const QString& name, const QVariantList& args)
{
    logStatement(this, "exec", servertext::exec(name, args.size()), args);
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

void Connection::beginTrans()
{
    if (m_transactionDepth == 0) {
        logStatement(this, "batch", servertext::begin());
        m_backend->begin();
        ++m_transactionSerial;
        m_savepoints = 0;
    }
    ++m_transactionDepth;
}

void Connection::commitTrans()
{
    if (m_transactionDepth == 0)
        throw DbError(errors::NoTransaction, QStringLiteral("No transaction is active."));
    // A commit the server refuses leaves the transaction open, for the caller to roll back.
    if (m_transactionDepth == 1) {
        logStatement(this, "batch", servertext::commit());
        m_backend->commit();
    }
    --m_transactionDepth;
}

void Connection::rollbackTrans()
{
    if (m_transactionDepth == 0)
        throw DbError(errors::NoTransaction, QStringLiteral("No transaction is active."));
    m_transactionDepth = 0;
    logStatement(this, "batch", servertext::rollback());
    m_backend->rollback();
}

qint64 Connection::advanceCounter(const QString& table, const QString& column, const QString& where,
                                  const QVariantList& whereParams, qint64 step)
{
    Transaction transaction(*this);
    QVariantList bound{step};
    bound += whereParams;
    logStatement(this, "counter", servertext::counter(table, column, where), bound);
    const qint64 value = m_backend->advanceCounter(table, column, where, whereParams, step);
    transaction.commit();
    return value;
}

QString Connection::openSavepoint()
{
    const QString name = QStringLiteral("velmor_sp%1").arg(m_savepoints + 1);
    logStatement(this, "batch", servertext::savepoint(name));
    m_backend->savepoint(name);
    ++m_savepoints;
    return name;
}

void Connection::releaseSavepoint(const QString& name)
{
    m_backend->releaseSavepoint(name);
    --m_savepoints;
}

void Connection::rollbackToSavepoint(const QString& name)
{
    --m_savepoints;
    logStatement(this, "batch", servertext::rollbackToSavepoint(name));
    m_backend->rollbackToSavepoint(name);
}

void Connection::setDefaultDatabase(const QString& database)
{
    logStatement(this, "batch", servertext::use(database));
    m_backend->setDefaultDatabase(database);
    m_defaultDatabase = database;
}

void Connection::setCommandTimeout(int seconds)
{
    m_backend->setCommandTimeout(seconds);
    m_commandTimeout = seconds;
}

QString Connection::serverName() const { return m_backend->serverName(); }

} // namespace db
