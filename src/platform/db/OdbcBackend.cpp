#include "platform/db/OdbcBackend.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/OdbcRunner.h"
#include "platform/db/QtSqlRunner.h"
#include "platform/db/Recordset.h"
#include "platform/db/ServerText.h"

namespace db {

OdbcBackend::OdbcBackend(const QString& connectionString)
    : OdbcBackend(std::make_unique<QtOdbcRunner>(connectionString), connectionString)
{
}

OdbcBackend::OdbcBackend(std::unique_ptr<OdbcRunner> runner, const QString& connectionString)
    : m_runner(std::move(runner))
{
    const auto keys = parseConnectionString(connectionString);
    m_serverName = keys.value(QStringLiteral("server"), keys.value(QStringLiteral("data source")));
    // A statement waits as long as the connection's command time-out says, from the start.
    m_runner->setTimeout(DefaultCommandTimeout);
    // Dates are bound as date-times; a date that still reaches the server as text is read
    // month first whatever the login's language says (a day-first language would read 03/04
    // as 3 April and refuse every day after the 12th).
    if (isSqlServer(connectionString))
        m_runner->batch(servertext::dateFormat());
}

bool OdbcBackend::isSqlServer(const QString& connectionString)
{
    // Only the plumbing's tests reach another kind of data source (SQLite's ODBC driver).
    const auto keys = parseConnectionString(connectionString);
    return !keys.value(QStringLiteral("driver")).contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
}

OdbcBackend::~OdbcBackend() = default;

Result OdbcBackend::run(const QString& sql, const QVariantList& params)
{
    return m_runner->prepared(servertext::statement(sql), params);
}

Result OdbcBackend::callProcedure(Connection&, const QString& name, const QVariantList& args)
{
    if (!isPlainIdentifier(name))
        throw DbError(errors::ProcedureNotFound, QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    return m_runner->prepared(servertext::exec(name, args.size()), args);
}

// Transaction statements go to the server as a batch of their own, not prepared: a
// transaction begun inside a prepared execution would be reported as a mismatched count.
void OdbcBackend::begin()
{
    m_runner->batch(servertext::begin());
}

void OdbcBackend::commit()
{
    // A refused commit (the transaction doomed by an earlier error) leaves it open; the
    // caller's rollback ends it.
    m_runner->batch(servertext::commit());
}

void OdbcBackend::rollback()
{
    m_runner->batch(servertext::rollback());
}

// SQL Server has no release: a saved point simply stays inside the transaction until the
// outermost commit or rollback.
void OdbcBackend::savepoint(const QString& name)
{
    if (!isPlainIdentifier(name))
        throw DbError(QStringLiteral("Invalid savepoint name %1").arg(name));
    m_runner->batch(servertext::savepoint(name));
}

void OdbcBackend::releaseSavepoint(const QString&) {}

void OdbcBackend::rollbackToSavepoint(const QString& name)
{
    if (!isPlainIdentifier(name))
        throw DbError(QStringLiteral("Invalid savepoint name %1").arg(name));
    m_runner->batch(servertext::rollbackToSavepoint(name));
}

// Sent as a batch: a USE inside a prepared execution would hold only until that execution ends.
void OdbcBackend::setDefaultDatabase(const QString& database)
{
    if (!isPlainIdentifier(database))
        throw DbError(QStringLiteral("Database '%1' does not exist.").arg(database));
    m_runner->batch(servertext::use(database));
}

void OdbcBackend::setCommandTimeout(int seconds)
{
    m_runner->setTimeout(seconds);
    m_timeoutSeconds = seconds;
}

bool OdbcBackend::takeApplicationLock(const QString& database, const QString& resource, int waitMs)
{
    if (!isPlainIdentifier(database))
        throw DbError(QStringLiteral("Database '%1' does not exist.").arg(database));
    const Result r = m_runner->prepared(servertext::applicationLock(database), {resource, waitMs});
    // 0 granted at once, 1 after a wait; -1 not within the wait, -2 cancelled, -3 chosen as a
    // deadlock's victim, -999 refused.
    const int granted = r.rows.isEmpty() ? -999 : r.rows.first().value(0).toInt();
    if (granted == -999)
        throw DbError(QStringLiteral("The server refused the application lock %1.").arg(resource));
    return granted >= 0;
}

void OdbcBackend::releaseApplicationLock(const QString& database, const QString& resource)
{
    if (!isPlainIdentifier(database))
        throw DbError(QStringLiteral("Database '%1' does not exist.").arg(database));
    m_runner->prepared(servertext::releaseApplicationLock(database), {resource});
}

qint64 OdbcBackend::advanceCounter(const QString& table, const QString& column, const QString& where,
                                   const QVariantList& whereParams, qint64 step)
{
    if (!isPlainIdentifier(table) || !isPlainIdentifier(column))
        throw DbError(QStringLiteral("Invalid counter %1.%2").arg(table, column));
    QVariantList params{step};
    params += whereParams;
    const Result r = m_runner->prepared(servertext::counter(table, column, where), params);
    if (r.rows.isEmpty())
        throw DbError(QStringLiteral("The counter %1.%2 has no row.").arg(table, column));
    return r.rows.first().value(0).toLongLong();
}

} // namespace db
