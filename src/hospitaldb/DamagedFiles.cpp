#include "hospitaldb/DamagedFiles.h"
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QUrl>
#include <set>
#include <sqlite3.h>

namespace hospitaldb {

namespace {

QString restoreAdvice()
{
    return QStringLiteral("Restore it from the last backup, ") + db::startAgainAdvice();
}

bool isDamage(int code)
{
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

enum class Reading { Sound, Damaged, Unknown };

// Reads a database file on a connection of its own, read-only: its schema, or with `everyPage`
// every page of it (SQLite's quick check). Unknown when the file cannot be read for another
// reason (gone, another station's lock held too long).
Reading readOnItsOwn(const QString& path, bool everyPage, ReadyConnection ready)
{
    const QByteArray uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toUtf8() + "?mode=ro";
    sqlite3* own = nullptr;
    const auto close = qScopeGuard([&] { sqlite3_close(own); });
    if (sqlite3_open_v2(uri.constData(), &own, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        return Reading::Unknown;
    sqlite3_busy_timeout(own, 2000);
    ready(own);
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(own, everyPage ? "PRAGMA quick_check(1)" : "SELECT count(*) FROM sqlite_schema", -1,
                                &check, nullptr);
    QByteArray answer;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    sqlite3_finalize(check);
    if (isDamage(rc))
        return Reading::Damaged;
    if (rc != SQLITE_ROW)
        return Reading::Unknown;
    return everyPage && answer != "ok" ? Reading::Damaged : Reading::Sound;
}

QString fileOf(sqlite3* handle, int index)
{
    if (index == 1)   // the connection's temporary database, which has no file
        return QString();
    const char* schema = sqlite3_db_name(handle, index);
    const char* file = schema ? sqlite3_db_filename(handle, schema) : nullptr;
    return file && *file ? QFile::decodeName(file) : QString();
}

// The files of the databases a prepared statement reads or writes, from its program: each
// database it uses is opened by a Transaction instruction (P1), each table or index it reads or
// writes by a cursor (P3), both naming the database by its index on the connection.
QStringList filesOfStatement(sqlite3* handle, sqlite3_stmt* statement)
{
    const char* text = sqlite3_sql(statement);
    if (!text)
        return {};
    const QByteArray explain = QByteArray("EXPLAIN ") + text;
    sqlite3_stmt* program = nullptr;
    std::set<int> used;
    if (sqlite3_prepare_v2(handle, explain.constData(), int(explain.size()), &program, nullptr) == SQLITE_OK && program) {
        while (sqlite3_step(program) == SQLITE_ROW) {
            const QByteArray opcode(reinterpret_cast<const char*>(sqlite3_column_text(program, 1)));
            if (opcode == "Transaction")
                used.insert(sqlite3_column_int(program, 2));
            else if (opcode == "OpenRead" || opcode == "OpenWrite" || opcode == "ReopenIdx")
                used.insert(sqlite3_column_int(program, 4));
        }
    }
    sqlite3_finalize(program);
    QStringList files;
    for (const int index : used)
        if (const QString file = fileOf(handle, index); !file.isEmpty() && !files.contains(file))
            files << file;
    return files;
}

QStringList attachedFiles(sqlite3* handle)
{
    QStringList files;
    for (int index = 0; sqlite3_db_name(handle, index); ++index)
        if (const QString file = fileOf(handle, index); !file.isEmpty())
            files << file;
    return files;
}

} // namespace

db::DataFolderError damagedFileError(const QStringList& paths)
{
    QStringList shown;
    for (const QString& path : paths)
        shown << QDir::toNativeSeparators(path);
    const QString text =
        shown.size() == 1
            ? QStringLiteral("The database file %1 is damaged: the program cannot read it.\n\n%2").arg(shown.first(), restoreAdvice())
            : QStringLiteral("One of these database files is damaged: the program cannot read it.\n%1\n\n"
                             "Restore the damaged file from the last backup, %2")
                  .arg(shown.join(QLatin1Char('\n')), db::startAgainAdvice());
    return db::DataFolderError(db::errors::DamagedFile, text);
}

db::DataFolderError unopenedFileError(const QString& path, const QString& reason)
{
    return db::DataFolderError(db::errors::DamagedFile,
                               QStringLiteral("The database file %1 cannot be opened (%2).\n\n%3")
                                   .arg(QDir::toNativeSeparators(path), reason, restoreAdvice()));
}

bool reportsDamage(sqlite3* handle)
{
    return isDamage(sqlite3_errcode(handle));
}

namespace {

// Of several files, those that fail to read on a connection of their own; all of them when none
// fails. The schemas first: they are read in a moment, where every page of a large file is not.
QStringList damagedAmong(const QStringList& files, ReadyConnection ready)
{
    for (const bool everyPage : {false, true}) {
        QStringList damaged;
        for (const QString& file : files)
            if (readOnItsOwn(file, everyPage, ready) == Reading::Damaged)
                damaged << file;
        if (!damaged.isEmpty())
            return damaged;
    }
    return files;
}

} // namespace

QStringList locateDamage(sqlite3* handle, sqlite3_stmt* statement, ReadyConnection ready)
{
    const QStringList files = statement ? filesOfStatement(handle, statement) : QStringList();
    if (files.size() == 1)
        return files;
    return damagedAmong(files.isEmpty() ? attachedFiles(handle) : files, ready);
}

void attachFile(sqlite3* handle, const QString& schema, const QString& path, const QString& uri, ReadyConnection ready)
{
    const QByteArray sql = "ATTACH DATABASE ? AS " + schema.toUtf8();
    const QByteArray bound = uri.toUtf8();
    sqlite3_stmt* attach = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &attach, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(attach, 1, bound.constData(), int(bound.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(attach);
    }
    const QString reason = QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_finalize(attach);
    switch (rc & 0xff) {
    case SQLITE_DONE:
        return;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw db::DbError(db::errors::LockTimeout, reason);
    case SQLITE_NOMEM:
        throw db::DbError(reason);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        // Attaching reads the schema of every file not read yet, REPORTS.db's among them.
        throw damagedFileError(damagedAmong(QStringList{path} + attachedFiles(handle), ready));
    default:
        // SQLite's message for a file it cannot open names it by the address it was given: its
        // general words say it without.
        throw unopenedFileError(path, QString::fromUtf8(sqlite3_errstr(rc)));
    }
}

} // namespace hospitaldb
