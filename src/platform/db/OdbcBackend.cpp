#include "platform/db/OdbcBackend.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/QtSqlRunner.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace db {

OdbcBackend::OdbcBackend(const QString& connectionString)
    : m_name(QStringLiteral("odbc-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    const auto keys = parseConnectionString(connectionString);
    m_serverName = keys.value(QStringLiteral("server"), keys.value(QStringLiteral("data source")));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        throw DbError(QStringLiteral("The ODBC driver for SQL Server is not installed."));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    m_db.setDatabaseName(connectionString);
    if (!m_db.open())
        throw DbError(nativeErrorNumber(m_db.lastError()), m_db.lastError().text());
}

OdbcBackend::~OdbcBackend()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

Result OdbcBackend::run(const QString& sql, const QVariantList& params)
{
    return runQtSql(m_db, sql, params);
}

Result OdbcBackend::callProcedure(Connection&, const QString& name, const QVariantList& args)
{
    if (!isPlainIdentifier(name))
        throw DbError(errors::ProcedureNotFound, QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    QString sql = QStringLiteral("EXEC ") + name;
    for (int i = 0; i < args.size(); ++i)
        sql += (i == 0 ? QStringLiteral(" ?") : QStringLiteral(", ?"));
    return runQtSql(m_db, sql, args);
}

// Transaction statements go to the server as a batch of their own, not prepared: a
// transaction begun inside a prepared execution would be reported as a mismatched count.
void OdbcBackend::runBatch(const QString& sql)
{
    QSqlQuery query(m_db);
    if (!query.exec(sql)) {
        DbError e(nativeErrorNumber(query.lastError()), serverMessage(query.lastError()));
        e.setStatement(sql);
        throw e;
    }
}

void OdbcBackend::begin()
{
    runBatch(QStringLiteral("BEGIN TRANSACTION"));
}

void OdbcBackend::commit()
{
    // A refused commit (the transaction doomed by an earlier error) leaves it open; the
    // caller's rollback ends it.
    runBatch(QStringLiteral("COMMIT TRANSACTION"));
}

void OdbcBackend::rollback()
{
    // A deadlock victim's transaction is already gone on the server: nothing to roll back.
    runBatch(QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"));
}

// SQL Server has no release: a saved point simply stays inside the transaction until the
// outermost commit or rollback.
void OdbcBackend::savepoint(const QString& name)
{
    if (!isPlainIdentifier(name))
        throw DbError(QStringLiteral("Invalid savepoint name %1").arg(name));
    runBatch(QStringLiteral("SAVE TRANSACTION %1").arg(name));
}

void OdbcBackend::releaseSavepoint(const QString&) {}

void OdbcBackend::rollbackToSavepoint(const QString& name)
{
    if (!isPlainIdentifier(name))
        throw DbError(QStringLiteral("Invalid savepoint name %1").arg(name));
    // A doomed transaction (XACT_STATE() = -1) can only be rolled back whole, which the
    // outermost transaction does; a transaction already gone leaves nothing to do.
    runBatch(QStringLiteral("IF XACT_STATE() = 1 ROLLBACK TRANSACTION %1").arg(name));
}

void OdbcBackend::setDefaultDatabase(const QString& database)
{
    if (!isPlainIdentifier(database))
        throw DbError(QStringLiteral("Database '%1' does not exist.").arg(database));
    runQtSql(m_db, QStringLiteral("USE [%1]").arg(database), {});
}

void OdbcBackend::setCommandTimeout(int) {}

qint64 OdbcBackend::advanceCounter(const QString& table, const QString& column, const QString& where,
                                   const QVariantList& whereParams, qint64 step)
{
    if (!isPlainIdentifier(table) || !isPlainIdentifier(column))
        throw DbError(QStringLiteral("Invalid counter %1.%2").arg(table, column));
    QVariantList params{step};
    params += whereParams;
    const Result r = runQtSql(m_db,
        QStringLiteral("UPDATE %1 SET %2 = isnull(%2, 0) + ? OUTPUT inserted.%2 WHERE %3").arg(table, column, where), params);
    if (r.rows.isEmpty())
        throw DbError(QStringLiteral("The counter %1.%2 has no row.").arg(table, column));
    return r.rows.first().value(0).toLongLong();
}

} // namespace db
