#include "platform/db/OdbcBackend.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/QtSqlRunner.h"
#include <QSqlError>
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
        throw DbError(m_db.lastError().text());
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
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    QString sql = QStringLiteral("EXEC ") + name;
    for (int i = 0; i < args.size(); ++i)
        sql += (i == 0 ? QStringLiteral(" ?") : QStringLiteral(", ?"));
    return runQtSql(m_db, sql, args);
}

void OdbcBackend::begin()
{
    if (!m_db.transaction())
        throw DbError(m_db.lastError().text());
}

void OdbcBackend::commit()
{
    if (!m_db.commit())
        throw DbError(m_db.lastError().text());
}

void OdbcBackend::rollback()
{
    if (!m_db.rollback())
        throw DbError(m_db.lastError().text());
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
