/*
 * Opens one folder's SQLite files through Qt's driver under a connection name unique to each
 * backend: REPORTS.db is the main file and every other database is attached under its own name. On
 * the raw handle it registers a text collation that compares like SQL Server's, plus getdate,
 * concat and len. run() passes T-SQL through rewriteTsql before executing it, runRaw() executes
 * text as given, and callProcedure() dispatches to C++ procedures held in the Registry.
 * prepareDatabases() applies every schema part and, on request, seeds each demo part once inside
 * its own transaction.
 */
#include "platform/hospitaldb/EmbeddedBackend.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/QtSqlRunner.h"
#include "platform/hospitaldb/EmbeddedServer.h"
#include "platform/hospitaldb/Registry.h"
#include "platform/hospitaldb/TsqlRewrite.h"
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>
#include <sqlite3.h>

namespace hospitaldb {

namespace {

QString argText(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    // The byte count is read after the text, so it is the length of the UTF-8 form. A SQL NULL
    // gives a null QString.
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which it must, because utf8 is destroyed when
    // this function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString rightTrimmed(QString s)
{
    // Only spaces are removed, not tabs: "ab  " becomes "ab".
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

// SQL Server's default collation: case-insensitive, trailing blanks ignored.
int compareServerText(void*, int lenA, const void* a, int lenB, const void* b)
{
    const QString sa = rightTrimmed(QString::fromUtf8(static_cast<const char*>(a), lenA));
    const QString sb = rightTrimmed(QString::fromUtf8(static_cast<const char*>(b), lenB));
    // "Abc  " and "abc" both become "abc" and compare equal. Qt's result is folded to -1, 0 or 1.
    const int c = sa.compare(sb, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    // The user data is m_server's pointer, given at registration. The destructor closes the
    // database before m_server is released, so the pointer outlives every call.
    auto* server = static_cast<EmbeddedServer*>(sqlite3_user_data(ctx));
    resultText(ctx, server->now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
}

// concat(a, b, ...): nulls count as empty text, as on the server.
void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QString out;
    // concat('a', NULL, 'b') gives "ab".
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) != SQLITE_NULL)
            out += argText(argv[i]);
    resultText(ctx, out);
}

// len(x): length without trailing blanks.
void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // len('ab  ') gives 2.
    sqlite3_result_int(ctx, int(rightTrimmed(argText(argv[0])).size()));
}

} // namespace

EmbeddedBackend::EmbeddedBackend(const QString& folder)
    : m_name(QStringLiteral("embedded-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_server(EmbeddedServer::forFolder(folder))
{
    const QDir dir(folder);
    // The folder check comes before addDatabase, so a missing folder leaves no Qt connection
    // registered.
    if (!dir.exists())
        throw db::DbError(QStringLiteral("The database folder %1 does not exist.").arg(dir.absolutePath()));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // REPORTS is the main file; the ten other databases are attached under their names.
    m_db.setDatabaseName(dir.absoluteFilePath(QStringLiteral("REPORTS.db")));
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!m_db.open())
        throw db::DbError(m_db.lastError().text());

    // The driver's handle is a QVariant holding the sqlite3 pointer. The collation and functions
    // can only be registered on that raw handle.
    auto* handle = *static_cast<sqlite3* const*>(m_db.driver()->handle().constData());
    sqlite3_create_collation(handle, "SQLTEXT", SQLITE_UTF8, nullptr, compareServerText);
    sqlite3_create_function(handle, "getdate", 0, SQLITE_UTF8, m_server.get(), fnGetDate, nullptr, nullptr);
    // An argument count of -1 accepts any number of arguments. getdate is left non-deterministic
    // because its value changes between calls.
    sqlite3_create_function(handle, "concat", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnConcat, nullptr, nullptr);
    sqlite3_create_function(handle, "len", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnLen, nullptr, nullptr);

    runRaw(QStringLiteral("PRAGMA journal_mode=DELETE"), {});
    // Each name other than REPORTS is attached from <name>.db. The path is bound as a parameter;
    // the alias is formatted in from the fixed name list.
    for (const QString& name : databaseNames())
        if (name != QLatin1String("REPORTS"))
            runRaw(QStringLiteral("ATTACH DATABASE ? AS %1").arg(name), {dir.absoluteFilePath(name + QStringLiteral(".db"))});
}

EmbeddedBackend::~EmbeddedBackend()
{
    m_db.close();
    // The member is reset before removeDatabase so that no QSqlDatabase still refers to the
    // connection while it is removed.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

db::Result EmbeddedBackend::runRaw(const QString& sql, const QVariantList& params)
{
    return db::runQtSql(m_db, sql, params);
}

db::Result EmbeddedBackend::run(const QString& sql, const QVariantList& params)
{
    QString text = rewriteTsql(sql);
    // Tables made here compare their text as the server does.
    if (text.trimmed().startsWith(QLatin1String("create table"), Qt::CaseInsensitive))
        text = withTextCollation(text);
    return runRaw(text, params);
}

db::Result EmbeddedBackend::callProcedure(db::Connection& connection, const QString& name, const QVariantList& args)
{
    // The lookup accepts qualified names and falls back to the default database for unqualified
    // ones.
    const Procedure* proc = Registry::instance().findProcedure(name, m_defaultDatabase);
    if (!proc)
        throw db::DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    // The call is recorded before the body runs, so a procedure that throws is still recorded.
    m_server->recordCall(name, args);
    ProcedureCall call{connection, args};
    return (*proc)(call);
}

void EmbeddedBackend::begin()
{
    // IMMEDIATE takes the write lock at once, so a second writer waits at begin (up to the busy
    // timeout) instead of failing partway through its work.
    runRaw(QStringLiteral("BEGIN IMMEDIATE"), {});
    m_inTransaction = true;
}

void EmbeddedBackend::commit()
{
    runRaw(QStringLiteral("COMMIT"), {});
    m_inTransaction = false;
}

void EmbeddedBackend::rollback()
{
    // The flag is cleared before ROLLBACK runs, so a failing ROLLBACK still leaves the backend out
    // of the transaction. commit() clears it only after COMMIT succeeds.
    m_inTransaction = false;
    runRaw(QStringLiteral("ROLLBACK"), {});
}

void EmbeddedBackend::setCommandTimeout(int seconds)
{
    // A statement waits for another station's lock at most this long.
    runRaw(QStringLiteral("PRAGMA busy_timeout=%1").arg(qMax(1, seconds) * 1000), {});
}

QString EmbeddedBackend::serverName() const
{
    return QStringLiteral("(embedded)");
}

qint64 EmbeddedBackend::advanceCounter(const QString& table, const QString& column, const QString& where,
                                       const QVariantList& whereParams, qint64 step)
{
    // Table and column are formatted into the text, so only plain identifiers pass. The where
    // clause is formatted in as given, and its values are bound.
    if (!db::isPlainIdentifier(table) || !db::isPlainIdentifier(column))
        throw db::DbError(QStringLiteral("Invalid counter %1.%2").arg(table, column));
    // The counter opens its own transaction only when none is open; inside an outer one, its
    // update belongs to that transaction.
    const bool own = !m_inTransaction;
    if (own)
        begin();
    try {
        QVariantList params{step};
        params += whereParams;
        // ifnull counts a NULL counter as 0, so NULL with step 1 becomes 1, and 41 with step 1
        // becomes 42.
        const db::Result upd = run(QStringLiteral("UPDATE %1 SET %2 = ifnull(%2, 0) + ? WHERE %3").arg(table, column, where), params);
        if (upd.rowsAffected < 1)
            throw db::DbError(QStringLiteral("The counter %1.%2 has no row.").arg(table, column));
        const db::Result sel = run(QStringLiteral("SELECT %2 FROM %1 WHERE %3").arg(table, column, where), whereParams);
        // The first row's first column is read. If there is no row, the value is 0.
        const qint64 value = sel.rows.value(0).value(0).toLongLong();
        if (own)
            commit();
        return value;
    } catch (...) {
        if (own)
            rollback();
        throw;
    }
}

void prepareDatabases(const QString& folder, bool demo)
{
    // The folder is created first, because the backend's constructor throws when the folder is
    // missing.
    QDir().mkpath(folder);
    db::Connection conn(std::make_unique<EmbeddedBackend>(folder), db::embeddedConnectionString(folder));
    // main.seeded records, by part name, which demo parts have already been written.
    conn.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS main.seeded (name TEXT PRIMARY KEY)"));
    const QList<SchemaPart> parts = Registry::instance().schemaParts();
    // Parts arrive in dependency order, and all of their statements run on every call.
    for (const SchemaPart& part : parts)
        for (const QString& statement : part.statements)
            conn.execute(statement);
    if (!demo)
        return;
    for (const SchemaPart& part : parts) {
        if (!part.demo)
            continue;
        if (!conn.openRecordset(QStringLiteral("SELECT name FROM main.seeded WHERE name = ?"), {part.name}).isEmpty())
            continue;
        // The demo rows and the seeded mark commit together. On failure both are rolled back, so
        // the part is tried again on the next call.
        conn.beginTrans();
        try {
            part.demo(conn);
            conn.execute(QStringLiteral("INSERT INTO main.seeded (name) VALUES (?)"), {part.name});
            conn.commitTrans();
        } catch (...) {
            conn.rollbackTrans();
            throw;
        }
    }
}

} // namespace hospitaldb
