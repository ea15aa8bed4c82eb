#include "platform/db/OdbcRunner.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/QtSqlRunner.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QLibrary>
#include <QUuid>
#include <sql.h>
#include <sqlext.h>

namespace db {

namespace {

// The server's own words; the statement is kept for the log, never shown.
DbError statementFailure(const QSqlError& error, const QString& sql)
{
    DbError e(nativeErrorNumber(error), serverMessage(error));
    e.setStatement(sql);
    return e;
}

// The driver manager's call that sets a statement's time-out, taken from the library that Qt's
// ODBC driver has loaded: the program does not load the driver manager at launch.
decltype(&::SQLSetStmtAttr) setStatementAttribute()
{
    static const auto function = reinterpret_cast<decltype(&::SQLSetStmtAttr)>(
        QLibrary::resolve(QStringLiteral(VELMOR_ODBC_LIBRARY), "SQLSetStmtAttr"));
    if (!function)
        throw DbError(QStringLiteral("The ODBC driver manager cannot be loaded."));
    return function;
}

// The connection string as the driver is handed it: ended with ';'. Qt's ODBC driver hands
// SQLDriverConnect the string with a length that counts its terminating NUL, so a driver that
// reads the string by that length finds the NUL at the end of the last value (a password that
// then never matches). After a ';' the NUL stands alone, whatever the last key is, and a driver
// that is handed the string's own length reads the same attributes.
QString forTheDriver(const QString& connectionString)
{
    QString text = connectionString;
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    if (end == 0 || text[end - 1] != QLatin1Char(';'))
        text += QLatin1Char(';');
    // Qt's driver puts "DSN=" before a string that names neither a driver nor a server (a data
    // source's string, "DSN=velmor;UID=..."): such a string is handed to it without its own
    // "DSN=", which Qt then puts back (the key in capitals). (A string that holds ".dsn", which Qt would take for a file
    // data source, is refused before: connectionStringProblem.)
    if (!text.contains(QLatin1String("driver="), Qt::CaseInsensitive) && !text.contains(QLatin1String("server="), Qt::CaseInsensitive)
        && text.startsWith(QLatin1String("DSN="), Qt::CaseInsensitive))
        text.remove(0, 4);
    return text;
}

} // namespace

QSqlDatabase openOdbcDatabase(const QString& name, const QString& connectionString)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        throw DbError(QStringLiteral("The ODBC driver for SQL Server is not installed."));
    if (const QString problem = connectionStringProblem(connectionString); !problem.isEmpty())
        throw DbError(QStringLiteral("The connection string cannot be read: %1.").arg(problem));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
    db.setDatabaseName(forTheDriver(connectionString));
    if (db.open())
        return db;
    const QSqlError error = db.lastError();
    db = QSqlDatabase();   // the last handle of the name goes before the name
    QSqlDatabase::removeDatabase(name);
    throw DbError(nativeErrorNumber(error), error.text().trimmed());
}

QtOdbcRunner::QtOdbcRunner(const QString& connectionString)
    : m_name(QStringLiteral("odbc-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_db(openOdbcDatabase(m_name, connectionString))
{
}

QtOdbcRunner::~QtOdbcRunner()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

Result QtOdbcRunner::prepared(const QString& sql, const QVariantList& params)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw statementFailure(query.lastError(), sql);
    // The time-out belongs to the statement handle, which the driver makes anew at each
    // prepare: set between prepare and execute, the driver ends a statement that waits longer
    // (another station's lock) with the server's time-out error.
    const QVariant handle = query.result()->handle();
    if (handle.isValid() && handle.data()) {
        SQLHANDLE statement = *static_cast<SQLHANDLE*>(const_cast<void*>(handle.data()));
        if (statement)
            setStatementAttribute()(statement, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_timeout)),
                           SQL_IS_UINTEGER);
    }
    return runPrepared(query, sql, params, false);
}

void QtOdbcRunner::batch(const QString& sql)
{
    // Forward-only, as the prepared statements: a scrollable query has Qt's driver ask for a
    // static cursor, and a server may then run the statement as a server cursor of its own,
    // which a SET, a transaction statement or a USE cannot be (nor would it hold for the session).
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throw statementFailure(query.lastError(), sql);
}

} // namespace db
