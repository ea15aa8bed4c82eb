#include <QRegularExpression>
#include "platform/db/Recordset.h"
#include "hospitaldb/EmbeddedBackend.h"
#include "platform/db/SqlLog.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/QtSqlRunner.h"
#include "platform/db/Transaction.h"
#include "hospitaldb/DamagedFiles.h"
#include "hospitaldb/DatabaseFileHeader.h"
#include "hospitaldb/EmbeddedServer.h"
#include "hospitaldb/Registry.h"
#include "hospitaldb/SchemaVersion.h"
#include "hospitaldb/TextLengths.h"
#include "hospitaldb/TsqlRewrite.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <QtEndian>
#include <QUuid>
#include <cmath>
#include <QCryptographicHash>
#include <QFileInfo>
#include <algorithm>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace hospitaldb {

namespace {

// The SQL Server error number that a function or trigger raised during the statement being
// run (functions run synchronously on the thread that runs the statement).
thread_local int t_raisedNumber = 0;

// SQL Server's number for what SQLite reported on `handle` (0 when there is none).
int serverErrorNumber(sqlite3* handle)
{
    if (t_raisedNumber != 0)
        return t_raisedNumber;
    switch (sqlite3_extended_errcode(handle)) {
    case SQLITE_CONSTRAINT_PRIMARYKEY: return db::errors::DuplicateKey;
    case SQLITE_CONSTRAINT_UNIQUE: return db::errors::DuplicateKeyIndex;
    case SQLITE_CONSTRAINT_NOTNULL: return db::errors::NullNotAllowed;
    case SQLITE_CONSTRAINT_CHECK:
    case SQLITE_CONSTRAINT_FOREIGNKEY: return db::errors::ConstraintConflict;
    case SQLITE_CONSTRAINT_TRIGGER: return db::errors::UserDefined;
    default: break;
    }
    switch (sqlite3_errcode(handle)) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return db::errors::LockTimeout;
    case SQLITE_FULL: return db::errors::DiskFull;
    case SQLITE_READONLY: return db::errors::ReadOnly;
    default: return 0;
    }
}

QString argText(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// The database files hold patients' records: a file the program creates is readable by its
// owner only (SQLite gives its journal the same permissions).
void createPrivateFiles(const QDir& dir)
{
    for (const QString& name : databaseNames()) {
        QFile file(dir.absoluteFilePath(name + QStringLiteral(".db")));
        if (!file.exists())
            file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// The file of a database as SQLite opens it without ever creating it (read-only when the
// file or the disk is).
QString existingFileUri(const QDir& dir, const QString& database)
{
    return QUrl::fromLocalFile(dir.absoluteFilePath(database + QStringLiteral(".db"))).toString(QUrl::FullyEncoded)
           + QStringLiteral("?mode=rw");
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString rightTrimmed(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

// SQL Server's default collation: case-insensitive, trailing blanks ignored. Every index probe,
// range bound, join and sort on a text column calls it, so the common case (plain ASCII) is
// compared byte by byte without building strings; from the first non-ASCII character on, the
// rest of both texts is compared by Unicode case folding, as QString does.
int compareServerText(void*, int lenA, const void* a, int lenB, const void* b)
{
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    while (lenA > 0 && pa[lenA - 1] == ' ')
        --lenA;
    while (lenB > 0 && pb[lenB - 1] == ' ')
        --lenB;
    const int common = qMin(lenA, lenB);
    int i = 0;
    for (; i < common; ++i) {
        unsigned ca = pa[i];
        unsigned cb = pb[i];
        if ((ca | cb) & 0x80)
            break;
        if (ca == cb)
            continue;
        if (ca - 'A' < 26u)
            ca += 'a' - 'A';
        if (cb - 'A' < 26u)
            cb += 'a' - 'A';
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i == common)   // one text is the other's beginning
        return lenA < lenB ? -1 : (lenA > lenB ? 1 : 0);
    const QString restA = QString::fromUtf8(reinterpret_cast<const char*>(pa + i), lenA - i);
    const QString restB = QString::fromUtf8(reinterpret_cast<const char*>(pb + i), lenB - i);
    const int c = restA.compare(restB, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A connection of the program's files compares text as the server does (their tables and indexes
// name the collation).
void readyToRead(sqlite3* handle)
{
    sqlite3_create_collation(handle, "SQLTEXT", SQLITE_UTF8, nullptr, compareServerText);
}

void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto* server = static_cast<EmbeddedServer*>(sqlite3_user_data(ctx));
    resultText(ctx, db::Recordset::storedText(server->now()));
}

// concat(a, b, ...): nulls count as empty text, as on the server.
void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QString out;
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
    sqlite3_result_int(ctx, int(rightTrimmed(argText(argv[0])).size()));
}

// text_over_length(value, limit, value, limit, ...): 1 when a value without its trailing blanks
// has more characters than its limit, as length(rtrim(value)) > limit; a null is never too long.
// The length rule's triggers name every text column of a table in one call.
void fnTextOverLength(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i + 1 < argc; i += 2) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        const auto* text = sqlite3_value_text(argv[i]);
        int bytes = sqlite3_value_bytes(argv[i]);
        while (bytes > 0 && text[bytes - 1] == ' ')
            --bytes;
        sqlite3_int64 characters = 0;
        for (int b = 0; b < bytes; ++b)
            if ((text[b] & 0xC0) != 0x80)   // the first byte of each UTF-8 character
                ++characters;
        if (characters > sqlite3_value_int64(argv[i + 1])) {
            sqlite3_result_int(ctx, 1);
            return;
        }
    }
    sqlite3_result_int(ctx, 0);
}

// A date argument of the server's date functions: a stored date-time, or a number of days
// from 1 January 1900 (the server's date-time 0); invalid for null or any other text.
QDateTime dateArgument(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double days = sqlite3_value_double(v);
        const qint64 whole = qint64(std::floor(days));
        return QDate(1900, 1, 1).startOfDay().addDays(whole).addMSecs(qRound64((days - double(whole)) * 86400000.0));
    }
    default: return db::Recordset::toDateTime(argText(v));
    }
}

// The server's date parts, by their names and abbreviations.
enum class DatePart { Year, Month, Day, Hour, Minute, Second, Millisecond, Unknown };
DatePart datePart(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("year") || n == QLatin1String("yy") || n == QLatin1String("yyyy")) return DatePart::Year;
    if (n == QLatin1String("month") || n == QLatin1String("mm") || n == QLatin1String("m")) return DatePart::Month;
    if (n == QLatin1String("day") || n == QLatin1String("dd") || n == QLatin1String("d")) return DatePart::Day;
    if (n == QLatin1String("hour") || n == QLatin1String("hh")) return DatePart::Hour;
    if (n == QLatin1String("minute") || n == QLatin1String("mi") || n == QLatin1String("n")) return DatePart::Minute;
    if (n == QLatin1String("second") || n == QLatin1String("ss") || n == QLatin1String("s")) return DatePart::Second;
    if (n == QLatin1String("millisecond") || n == QLatin1String("ms")) return DatePart::Millisecond;
    return DatePart::Unknown;
}

void unknownDatePart(sqlite3_context* ctx, sqlite3_value* part)
{
    t_raisedNumber = 155;
    sqlite3_result_error(ctx, QStringLiteral("'%1' is not a recognized datediff option.").arg(argText(part)).toUtf8().constData(), -1);
}

// dateadd(part, number, date): the date moved by a whole number of parts; null when either is.
void fnDateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const DatePart part = datePart(argText(argv[0]));
    const QDateTime date = dateArgument(argv[2]);
    if (part == DatePart::Unknown)
        return unknownDatePart(ctx, argv[0]);
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || !date.isValid())
        return sqlite3_result_null(ctx);
    const qint64 n = qint64(sqlite3_value_double(argv[1]));   // the server truncates the number
    QDateTime moved;
    switch (part) {
    case DatePart::Year: moved = date.addYears(int(n)); break;
    case DatePart::Month: moved = date.addMonths(int(n)); break;
    case DatePart::Day: moved = date.addDays(n); break;
    case DatePart::Hour: moved = date.addSecs(n * 3600); break;
    case DatePart::Minute: moved = date.addSecs(n * 60); break;
    case DatePart::Millisecond: moved = date.addMSecs(n); break;
    default: moved = date.addSecs(n); break;
    }
    resultText(ctx, db::Recordset::storedText(moved));
}

// datediff(part, start, end): how many boundaries of the part lie between the two dates, as the
// server counts (datediff(year, '2024-12-31', '2025-01-01') is 1); null when either date is.
void fnDateDiff(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const DatePart part = datePart(argText(argv[0]));
    const QDateTime a = dateArgument(argv[1]);
    const QDateTime b = dateArgument(argv[2]);
    if (part == DatePart::Unknown)
        return unknownDatePart(ctx, argv[0]);
    if (!a.isValid() || !b.isValid())
        return sqlite3_result_null(ctx);
    const qint64 days = a.date().daysTo(b.date());
    const auto seconds = [](const QDateTime& d) { return qint64(d.time().msecsSinceStartOfDay() / 1000); };
    qint64 n = 0;
    switch (part) {
    case DatePart::Year: n = b.date().year() - a.date().year(); break;
    case DatePart::Month: n = (b.date().year() - a.date().year()) * 12 + b.date().month() - a.date().month(); break;
    case DatePart::Day: n = days; break;
    case DatePart::Hour: n = days * 24 + seconds(b) / 3600 - seconds(a) / 3600; break;
    case DatePart::Minute: n = days * 1440 + seconds(b) / 60 - seconds(a) / 60; break;
    case DatePart::Millisecond:
        n = days * 86400000 + b.time().msecsSinceStartOfDay() - a.time().msecsSinceStartOfDay();
        break;
    default: n = days * 86400 + seconds(b) - seconds(a); break;
    }
    sqlite3_result_int64(ctx, n);
}

// year(date), month(date) and day(date); the part is the function's user data.
void fnDatePartOf(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDateTime date = dateArgument(argv[0]);
    if (!date.isValid())
        return sqlite3_result_null(ctx);
    const auto part = DatePart(reinterpret_cast<quintptr>(sqlite3_user_data(ctx)));
    sqlite3_result_int(ctx, part == DatePart::Year ? date.date().year() : part == DatePart::Month ? date.date().month() : date.date().day());
}

QVariant fromSqlite(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return QVariant();
    default: return QVariant(argText(v));
    }
}

// A value of a statement's row: whole numbers as qlonglong, real numbers as double, text as
// QString, bytes as QByteArray, and an SQL null as a null text (a null QVariant of type QString),
// as the program has always read them.
QVariant columnValue(sqlite3_stmt* st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, c)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, c));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, c));
        return QVariant(QByteArray(p, sqlite3_column_bytes(st, c)));
    }
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(st, c)));
    }
    }
}

// True for a value that goes to the database as null: none at all, or a null text, bytes,
// time or identifier.
bool bindsAsNull(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QTime: return static_cast<const QTime*>(v.constData())->isNull();
    case QMetaType::QUuid: return static_cast<const QUuid*>(v.constData())->isNull();
    default: return false;
    }
}

// Binds one of a statement's values (dates as their stored text, booleans as 0 and 1): bytes as
// a blob, int and bool as int, uint and qlonglong as 64-bit integers, double as a real number,
// anything else as its text.
void bindValue(sqlite3_stmt* st, int index, const QVariant& value)
{
    const QVariant v = db::bindableValue(value, true);
    if (bindsAsNull(v)) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(v.constData());
        sqlite3_bind_blob(st, index, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::Int:
    case QMetaType::Bool: sqlite3_bind_int(st, index, v.toInt()); return;
    case QMetaType::UInt:
    case QMetaType::LongLong: sqlite3_bind_int64(st, index, v.toLongLong()); return;
    case QMetaType::Double: sqlite3_bind_double(st, index, v.toDouble()); return;
    default: {
        const QByteArray text = v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData())->toUtf8()
                                                                 : v.toString().toUtf8();
        sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

// The statement's text with each marker "?" outside quotes and brackets written as a numbered
// one (":0", ":1", ...), as the program's statements have always reached SQLite: a column that
// holds a marker is named after the numbered marker (a bare "?" column is ":0").
QString numberedMarkers(const QString& text)
{
    if (!text.contains(QLatin1Char('?')))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    QChar closing;
    int marker = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (!closing.isNull()) {
            if (ch == closing) {
                if (closing == QLatin1Char(']') && i + 1 < text.size() && text.at(i + 1) == closing)
                    out += text.at(++i);   // "]]" is a bracket inside the name
                else
                    closing = QChar();
            }
            out += ch;
        } else if (ch == QLatin1Char('?')) {
            out += QLatin1Char(':') + QString::number(marker++);
        } else {
            if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`'))
                closing = ch;
            else if (ch == QLatin1Char('['))
                closing = QLatin1Char(']');
            out += ch;
        }
    }
    return out;
}

// server_error(number, text): fails the statement with SQL Server's error number and text, as
// RAISERROR does; for triggers and checks that refuse what the server refuses.
void fnServerError(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    t_raisedNumber = sqlite3_value_int(argv[0]);
    sqlite3_result_error(ctx, argText(argv[1]).toUtf8().constData(), -1);
}

// A statement's failure with the server's number and message; the statement kept for the log.
db::DbError statementFailure(int number, const QString& message, const QString& sql)
{
    db::DbError e(number, message);
    e.setStatement(sql);
    return e;
}

QHash<QString, QSet<QString>> schemaTables(const QList<SchemaPart>& parts);

// The file of a database that SQLite found without a table the statement names, when that file
// holds none of the program's tables for its database: another database's file (or another
// program's) put in its place, which launch cannot tell from its header. Empty otherwise (a
// table missing from a file that holds the others is the server's own "no such table").
QString foreignFileOf(sqlite3* handle, const QString& message)
{
    static const QRegularExpression missingTable(QStringLiteral("^no such table: (\\w+)\\.\\w+$"));
    const QRegularExpressionMatch m = missingTable.match(message);
    if (!m.hasMatch())
        return QString();
    const QString schema = m.captured(1);
    const QString database = schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0 ? QStringLiteral("REPORTS") : schema.toUpper();
    if (!databaseNames().contains(database))
        return QString();
    static const QHash<QString, QSet<QString>> tables = schemaTables(Registry::instance().schemaParts());
    const QSet<QString>& own = tables[database];
    const QByteArray held = "SELECT name FROM " + schema.toUtf8() + ".sqlite_schema WHERE type = 'table'";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, held.constData(), int(held.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return QString();
    }
    int rc = SQLITE_OK;
    bool holdsOne = false;
    while (!holdsOne && (rc = sqlite3_step(st)) == SQLITE_ROW)
        holdsOne = own.contains(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower());
    const bool read = holdsOne || rc == SQLITE_DONE;
    sqlite3_finalize(st);
    const char* file = sqlite3_db_filename(handle, schema.toUtf8().constData());
    if (!read || holdsOne || !file || !*file)
        return QString();
    return QFile::decodeName(file);
}

// SQLite's error on the handle, with the server's number for it. A damaged file is named to the
// user (locateDamage: `st` is the statement that met it, null when it could not be prepared), and
// so is a file of another database in a database's place (foreignFileOf).
db::DbError nativeFailure(sqlite3* handle, const QString& sql, sqlite3_stmt* st = nullptr)
{
    if (t_raisedNumber == 0 && reportsDamage(handle)) {
        db::DbError damaged = damagedFileError(locateDamage(handle, st, &readyToRead));
        damaged.setStatement(sql);
        return damaged;
    }
    const int number = serverErrorNumber(handle);
    const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
    if (number == 0) {
        if (const QString foreign = foreignFileOf(handle, message); !foreign.isEmpty()) {
            db::DbError damaged = damagedFileError({foreign});
            damaged.setStatement(sql);
            return damaged;
        }
    }
    return statementFailure(number, message, sql);
}

// Prepares `text` (the statement as SQLite reads it; `sql` is what the program sent, for the
// error). A text holding a second statement after the first is refused, with no error on the
// handle ("not an error"), and so is one holding none ("No query").
sqlite3_stmt* prepareStatement(sqlite3* handle, const QString& text, const QString& sql)
{
    if (text.isEmpty())
        throw statementFailure(0, QString(), sql);
    const QByteArray utf8 = numberedMarkers(text).toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* rest = nullptr;
    if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &st, &rest) != SQLITE_OK)
        throw nativeFailure(handle, sql);
    if (!st)
        throw statementFailure(0, QStringLiteral("No query"), sql);
    const qsizetype restSize = utf8.constData() + utf8.size() - rest;
    if (restSize > 0 && !QString::fromUtf8(rest, restSize).trimmed().isEmpty()) {
        const db::DbError refused = nativeFailure(handle, sql);
        sqlite3_finalize(st);
        throw refused;
    }
    return st;
}

// Binds the values to a prepared statement and runs it: the rows it gives with their columns'
// names, or (for a statement without columns) the rows SQLite counts as changed. The statement
// is reset whatever happens, so that it holds no lock while its owner keeps it or finalizes it.
// The values must be as many as the statement's markers.
db::Result stepStatement(sqlite3* handle, sqlite3_stmt* st, const QString& sql, const QVariantList& params)
{
    const std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)> reset(st, [](sqlite3_stmt* s) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    });
    if (sqlite3_bind_parameter_count(st) != params.size())
        throw statementFailure(0, QStringLiteral("Parameter count mismatch"), sql);
    for (int i = 0; i < params.size(); ++i)
        bindValue(st, i + 1, params[i]);
    db::Result result;
    const int columns = sqlite3_column_count(st);
    for (int c = 0; c < columns; ++c)
        result.fields << QString::fromUtf8(sqlite3_column_name(st, c)).remove(QLatin1Char('"'));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << columnValue(st, c);
        result.rows << row;
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(st);   // the handle holds the statement's error from here on
        throw nativeFailure(handle, sql, st);
    }
    if (columns == 0)
        result.rowsAffected = sqlite3_changes(handle);
    return result;
}

// Prepares `text`, runs it once and lets it go.
db::Result runOnce(sqlite3* handle, const QString& text, const QString& sql, const QVariantList& params)
{
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(prepareStatement(handle, text, sql), sqlite3_finalize);
    return stepStatement(handle, st.get(), sql, params);
}

// Keeps a prepared statement for running again; when `limit` are kept already, they are all let
// go first.
void keepStatement(QHash<QString, sqlite3_stmt*>& kept, qsizetype limit, const QString& sql, sqlite3_stmt* st)
{
    if (kept.size() >= limit) {
        for (sqlite3_stmt* old : std::as_const(kept))
            sqlite3_finalize(old);
        kept.clear();
    }
    kept.insert(sql, st);
}

// A statement run from inside a scalar function, on the handle of the statement that called it.
db::Result runNative(sqlite3* handle, const QString& sql, const QVariantList& params)
{
    return runOnce(handle, rewriteTsql(sql), sql, params);
}

// Calls a registered scalar function; its errors become the statement's error.
void callScalarFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* entry = static_cast<const FunctionEntry*>(sqlite3_user_data(ctx));
    sqlite3* handle = sqlite3_context_db_handle(ctx);
    FunctionCall call;
    for (int i = 0; i < argc; ++i)
        call.args << fromSqlite(argv[i]);
    call.query = [handle](const QString& sql, const QVariantList& params) { return runNative(handle, sql, params); };
    try {
        const QVariant v = entry->function(call);
        if (!v.isValid() || v.isNull())
            sqlite3_result_null(ctx);
        else if (v.typeId() == QMetaType::Bool)
            sqlite3_result_int(ctx, v.toBool() ? 1 : 0);
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sqlite3_result_int64(ctx, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            sqlite3_result_double(ctx, v.toDouble());
        else
            resultText(ctx, v.toString());
    } catch (const db::DbError& e) {
        // The function's error becomes the statement's, number included.
        if (e.number() != 0)
            t_raisedNumber = e.number();
        sqlite3_result_error(ctx, e.description().toUtf8().constData(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

} // namespace

EmbeddedBackend::EmbeddedBackend(const QString& folder)
    : m_folder(folder),
      m_server(EmbeddedServer::forFolder(folder))
{
    const QDir dir(folder);
    if (!dir.exists())
        throw db::DbError(QStringLiteral("The database folder %1 does not exist.").arg(dir.absolutePath()));
    // Opening never creates a database file: a file that is not there is an error naming it,
    // never an empty database in its place (only a first run creates the files).
    if (const DataFolderContents contents = inspectDataFolder(folder); !contents.missing.isEmpty())
        throw IncompleteDataFolder(folder, {contents.missing, {}});
    // REPORTS is the main file; the ten other databases are attached under their names.
    const QByteArray reports = existingFileUri(dir, QStringLiteral("REPORTS")).toUtf8();
    const int opened = sqlite3_open_v2(reports.constData(), &m_handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    if (opened != SQLITE_OK) {
        // SQLite's words, then what was being done.
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_handle)) + QStringLiteral(" Error opening database");
        sqlite3_close(m_handle);
        throw db::DbError(opened, message);
    }
    // Failures carry their full code (a duplicate primary key apart from a duplicate in an index).
    sqlite3_extended_result_codes(m_handle, 1);

    sqlite3* handle = m_handle;
    // A statement that finds another station's lock waits here (see waitForLock).
    sqlite3_busy_handler(handle, &EmbeddedBackend::waitForLock, this);
    readyToRead(handle);
    sqlite3_create_function(handle, "getdate", 0, SQLITE_UTF8, m_server.get(), fnGetDate, nullptr, nullptr);
    sqlite3_create_function(handle, "concat", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnConcat, nullptr, nullptr);
    sqlite3_create_function(handle, "server_error", 2, SQLITE_UTF8, nullptr, fnServerError, nullptr, nullptr);
    sqlite3_create_function(handle, "dateadd", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnDateAdd, nullptr, nullptr);
    sqlite3_create_function(handle, "datediff", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnDateDiff, nullptr, nullptr);
    for (const auto& [name, part] : {std::pair{"year", DatePart::Year}, std::pair{"month", DatePart::Month}, std::pair{"day", DatePart::Day}})
        sqlite3_create_function(handle, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, reinterpret_cast<void*>(quintptr(part)),
                                fnDatePartOf, nullptr, nullptr);
    sqlite3_create_function(handle, "len", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnLen, nullptr, nullptr);
    sqlite3_create_function(handle, "text_over_length", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnTextOverLength,
                            nullptr, nullptr);
    for (const FunctionEntry& f : Registry::instance().functions())
        sqlite3_create_function(handle, f.name.toUtf8().constData(), f.argCount, SQLITE_UTF8,
                                const_cast<FunctionEntry*>(&f), callScalarFunction, nullptr, nullptr);

}

// The ten other files are attached, and every file tuned, when the connection runs its first
// statement: attaching reads each file's schema, which a window shown before any statement
// (the sign-in) does not wait for.
void EmbeddedBackend::attachDatabases()
{
    m_attached = true;
    try {
        const QDir dir(m_folder);
        runRaw(QStringLiteral("PRAGMA journal_mode=DELETE"), {});
        for (const QString& name : databaseNames()) {
            // A file that cannot be attached (damaged behind a sound header, gone since launch)
            // is named to the user.
            if (name != QLatin1String("REPORTS"))
                attachFile(m_handle, name, dir.absoluteFilePath(name + QStringLiteral(".db")), existingFileUri(dir, name),
                           &readyToRead);
            // At hospital scale (a million patients) an index probe lands on a page of its own:
            // with SQLite's default 2 MB page cache every such page is read from the file again by
            // a system call. Pages are read through a memory map instead, and each database keeps
            // up to 64 MB of pages (taken only as they are used).
            const QString schema = name == QLatin1String("REPORTS") ? QStringLiteral("main") : name;
            runRaw(QStringLiteral("PRAGMA %1.mmap_size=1073741824").arg(schema), {});
            runRaw(QStringLiteral("PRAGMA %1.cache_size=-65536").arg(schema), {});
            // Throw-away databases (the tests') skip the wait for the disk at every commit.
            if (qEnvironmentVariableIsSet("VELMOR_STANDIN_NOSYNC"))
                runRaw(QStringLiteral("PRAGMA %1.synchronous=OFF").arg(schema), {});
        }
    } catch (...) {
        for (const QString& name : databaseNames())
            if (name != QLatin1String("REPORTS"))
                sqlite3_exec(handle(), QStringLiteral("DETACH DATABASE %1").arg(name).toUtf8().constData(), nullptr, nullptr, nullptr);
        m_attached = false;
        throw;
    }
}

EmbeddedBackend::~EmbeddedBackend()
{
    // The connection's application locks go; its descriptor of the lock file is kept for the
    // folder's next connection (it is never closed while SQLite may hold its own locks there).
    if (m_lockFile >= 0) {
        for (auto held = m_applicationLocks.cbegin(); held != m_applicationLocks.cend(); ++held)
            unlockByte(m_lockFile, held.key());
        m_server->keepLockDescriptor(m_lockFile);
    }
    for (sqlite3_stmt* st : std::as_const(m_readStatements))
        sqlite3_finalize(st);
    for (sqlite3_stmt* st : std::as_const(m_statements))
        sqlite3_finalize(st);
    sqlite3_close(m_handle);
}

sqlite3* EmbeddedBackend::handle() const
{
    return m_handle;
}

namespace {

// Milliseconds on a clock that only moves forward.
qint64 monotonicMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

} // namespace

namespace {

// The byte of the lock file that stands for a lock: the name's FNV-1a hash (stable across
// stations and runs), from byte 1 up to the last byte below 1 GiB. SQLite locks the bytes of its
// database files from 1 GiB on (its pending, reserved and shared bytes, 512 in all), and nothing
// below: the two never lock one byte. Two names that share a byte wait for each other, no more.
qint64 lockByte(const QString& database, const QString& resource)
{
    quint32 hash = 2166136261u;
    const QByteArray name = (database.toUpper() + QLatin1Char('/') + resource).toUtf8();
    for (const char c : name) {
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    return 1 + qint64(hash % 0x3fffffffu);
}

QString lockFilePath(const QString& folder)
{
    return QDir(folder).absoluteFilePath(QString::fromLatin1(EmbeddedBackend::LockFileName));
}

// A lock file the connection cannot use, told as it is: the file and the cause.
db::DbError lockFileError(const QString& path, const char* cannotBe, int error)
{
    return db::DbError(QStringLiteral("The database file %1 cannot be %2 for the program's locks: %3.")
                           .arg(QDir::toNativeSeparators(path), QLatin1String(cannotBe), QString::fromLocal8Bit(strerror(error))));
}

bool setByteLock(int fd, qint64 byte, short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(byte);
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

} // namespace

int EmbeddedBackend::openLockFile() const
{
    const int kept = m_server->takeLockDescriptor();
    if (kept >= 0)
        return kept;
    const QString path = lockFilePath(m_folder);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        throw lockFileError(path, "opened", errno);
    return fd;
}

void EmbeddedBackend::unlockByte(int fd, qint64 byte) const
{
    setByteLock(fd, byte, F_UNLCK);
}

bool EmbeddedBackend::takeApplicationLock(const QString& database, const QString& resource, int waitMs)
{
    const qint64 byte = lockByte(database, resource);
    if (auto held = m_applicationLocks.find(byte); held != m_applicationLocks.end()) {
        ++held.value();
        return true;
    }
    // A lock of the open file description (not of the process): two connections of one program
    // wait for each other as two stations do, and the lock goes with the connection or the
    // program's end.
    if (m_lockFile < 0)
        m_lockFile = openLockFile();
    const qint64 started = monotonicMs();
    for (;;) {
        if (setByteLock(m_lockFile, byte, F_WRLCK)) {
            m_applicationLocks.insert(byte, 1);
            return true;
        }
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            throw lockFileError(lockFilePath(m_folder), "locked", errno);
        // Held elsewhere.
        const qint64 left = waitMs - (monotonicMs() - started);
        if (left <= 0)
            return false;
        sqlite3_sleep(int(qMin<qint64>(left, 5)));
    }
}

void EmbeddedBackend::releaseApplicationLock(const QString& database, const QString& resource)
{
    const qint64 byte = lockByte(database, resource);
    const auto held = m_applicationLocks.find(byte);
    if (held == m_applicationLocks.end())
        throw db::DbError(QStringLiteral("Cannot release the application lock %1 because it is not currently held.").arg(resource));
    if (--held.value() > 0)
        return;
    m_applicationLocks.erase(held);
    unlockByte(m_lockFile, byte);
}

int EmbeddedBackend::waitForLock(void* backend, int attempt)
{
    auto* self = static_cast<EmbeddedBackend*>(backend);
    if (attempt == 0)
        self->m_waitStartedMs = monotonicMs();
    const qint64 waited = monotonicMs() - self->m_waitStartedMs;
    // Out of time: the statement fails with the lock time-out (1222).
    if (waited >= self->m_lockTimeoutMs)
        return 0;
    if (self->m_lockWait) {
        self->m_waiting = true;
        // The listener may keep a window painted; no statement may run on this connection meanwhile.
        self->m_inListener = true;
        self->m_lockWait->waiting(waited, db::WaitFor::Saving);
        self->m_inListener = false;
    }
    const qint64 left = self->m_lockTimeoutMs - (monotonicMs() - self->m_waitStartedMs);
    if (left <= 0)
        return 0;
    sqlite3_sleep(int(qMin<qint64>(left, 20)));
    return 1;
}

void EmbeddedBackend::finishWait()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    if (m_lockWait)
        m_lockWait->waitEnded();
}

EmbeddedBackend::StatementScope EmbeddedBackend::beginStatement()
{
    if (m_inListener)
        throw db::DbError(db::errors::LockTimeout, QStringLiteral("The connection is waiting for another station's lock."));
    if (!m_attached)
        attachDatabases();
    return StatementScope{*this};
}

db::Result EmbeddedBackend::runRaw(const QString& sql, const QVariantList& params)
{
    const StatementScope statement = beginStatement();
    t_raisedNumber = 0;
    if (sqlite3_stmt* kept = keptStatement(sql))
        return stepStatement(m_handle, kept, sql, params);
    return runOnce(m_handle, sql, sql, params);
}

sqlite3_stmt* EmbeddedBackend::keptStatement(const QString& sql)
{
    if (const auto found = m_statements.constFind(sql); found != m_statements.cend())
        return *found;
    // Only statements on rows are kept; schema changes, pragmas and transaction control are
    // prepared each time they run.
    static const QRegularExpression rowStatement(QStringLiteral("^\\s*(select|insert|update|delete|with)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    if (!rowStatement.match(sql).hasMatch())
        return nullptr;
    sqlite3_stmt* st = prepareStatement(m_handle, sql, sql);
    keepStatement(m_statements, 512, sql, st);
    return st;
}

db::Result EmbeddedBackend::run(const QString& sql, const QVariantList& params)
{
    if (QString ranged = sql; sql.contains(QLatin1String(" escape "), Qt::CaseInsensitive)) {
        QVariantList bound = params;
        if (prefixLikeAsRange(ranged, bound))
            return run(ranged, bound);
    }
    auto translated = m_translated.constFind(sql);
    if (translated == m_translated.cend()) {
        if (m_translated.size() >= 1024)
            m_translated.clear();
        translated = m_translated.insert(sql, rewriteTsql(sql));
    }
    QString text = *translated;
    // Tables made here compare their text as the server does.
    if (text.trimmed().startsWith(QLatin1String("create table"), Qt::CaseInsensitive)
        || text.trimmed().startsWith(QLatin1String("alter table"), Qt::CaseInsensitive))
        text = withTextCollation(text);
    // A table altered here (a column added or dropped) keeps the server's rule on text lengths
    // for the columns it has afterwards.
    static const QRegularExpression alterTable(QStringLiteral("^\\s*alter\\s+table\\s+(\\w+)\\.(\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch altered = alterTable.match(text);
    if (!altered.hasMatch())
        return runRaw(text, params);
    const RunStatement raw = [this](const QString& s, const QVariantList& p) { return runRaw(s, p); };
    dropTextLengthRule(raw, altered.captured(1), altered.captured(2));
    try {
        db::Result result = runRaw(text, params);
        writeTextLengthRule(raw, altered.captured(1), altered.captured(2));
        return result;
    } catch (...) {
        writeTextLengthRule(raw, altered.captured(1), altered.captured(2));
        throw;
    }
}

db::Result EmbeddedBackend::readRows(const QString& sql, const QVariantList& params)
{
    const StatementScope statement = beginStatement();
    t_raisedNumber = 0;
    sqlite3_stmt* st = m_readStatements.value(sql);
    if (!st) {
        st = prepareStatement(m_handle, rewriteTsql(sql), sql);
        keepStatement(m_readStatements, 64, sql, st);
    }
    return stepStatement(m_handle, st, sql, params);
}

db::Result EmbeddedBackend::callProcedure(db::Connection& connection, const QString& name, const QVariantList& args)
{
    const ProcedureEntry* proc = Registry::instance().findProcedure(name, m_defaultDatabase);
    if (!proc)
        throw db::DbError(db::errors::ProcedureNotFound, QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    m_server->recordCall(name, args);
    ProcedureCall call = proc->bind(connection, args);
    return proc->body(call);
}

// The write lock is taken at once, so two stations never both read a counter and then
// both wait to write it.
void EmbeddedBackend::begin()
{
    runRaw(QStringLiteral("BEGIN IMMEDIATE"), {});
}

namespace {

// A save that wrote to several files commits through a super-journal beside REPORTS.db (the
// list of the files' journals, left behind when the station stops in the middle of it). SQLite
// gives the files it creates for a database its database file's permissions, but the
// super-journal the default ones, readable by everybody: while a commit runs, the files the
// process creates are readable by their owner only, as every file of the program is.
class OwnerOnlyFiles {
public:
    OwnerOnlyFiles() : m_lock(mutex()), m_previous(::umask(S_IRWXG | S_IRWXO)) {}
    ~OwnerOnlyFiles() { ::umask(m_previous); }
    OwnerOnlyFiles(const OwnerOnlyFiles&) = delete;
    OwnerOnlyFiles& operator=(const OwnerOnlyFiles&) = delete;

private:
    // The mask is the process's: two commits on two threads set it and put it back in turn.
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    std::lock_guard<std::mutex> m_lock;
    mode_t m_previous;
};

} // namespace

void EmbeddedBackend::commit()
{
    const OwnerOnlyFiles ownerOnly;
    runRaw(QStringLiteral("COMMIT"), {});
}

void EmbeddedBackend::rollbackToSavepoint(const QString& name)
{
    // As for the whole transaction: after a failure that already rolled everything back,
    // there is no savepoint left to return to.
    if (sqlite3_get_autocommit(handle()))
        return;
    db::Backend::rollbackToSavepoint(name);
}

void EmbeddedBackend::rollback()
{
    // Some failures (a full disk, an I/O error) have already rolled the transaction back;
    // rolling back again must not hide the error that caused it.
    if (sqlite3_get_autocommit(handle()))
        return;
    runRaw(QStringLiteral("ROLLBACK"), {});
}

void EmbeddedBackend::setCommandTimeout(int seconds)
{
    // A statement waits for another station's lock at most this long.
    m_lockTimeoutMs = qMax(1, seconds) * 1000;
}

QString EmbeddedBackend::serverName() const
{
    return QStringLiteral("(embedded)");
}

qint64 EmbeddedBackend::advanceCounter(const QString& table, const QString& column, const QString& where,
                                       const QVariantList& whereParams, qint64 step)
{
    if (!db::isPlainIdentifier(table) || !db::isPlainIdentifier(column))
        throw db::DbError(QStringLiteral("Invalid counter %1.%2").arg(table, column));
    // Connection::advanceCounter holds a transaction around this, so the update and the read
    // see the same row.
    QVariantList params{step};
    params += whereParams;
    const db::Result upd = run(QStringLiteral("UPDATE %1 SET %2 = ifnull(%2, 0) + ? WHERE %3").arg(table, column, where), params);
    if (upd.rowsAffected < 1)
        throw db::DbError(QStringLiteral("The counter %1.%2 has no row.").arg(table, column));
    const db::Result sel = run(QStringLiteral("SELECT %2 FROM %1 WHERE %3").arg(table, column, where), whereParams);
    return sel.rows.value(0).value(0).toLongLong();
}

namespace {

// "ALTER TABLE DB.table ADD COLUMN name type": a later subsystem adds a column that the table's
// owner did not create. The statement runs only while the column is missing, so a schema part
// stays safe to run on every open.
bool columnAlreadyThere(db::Connection& conn, const QString& statement)
{
    static const QRegularExpression add(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\\w+)\\.(\\w+)\\s+ADD\\s+COLUMN\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = add.match(statement);
    if (!m.hasMatch())
        return false;
    const QString database = m.captured(1).compare(QStringLiteral("REPORTS"), Qt::CaseInsensitive) == 0
                                 ? QStringLiteral("main") : m.captured(1);
    const db::Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT name FROM pragma_table_info(?, ?) WHERE name = ? COLLATE NOCASE"),
        {m.captured(2), database, m.captured(3)});
    return !rs.isEmpty();
}

} // namespace

bool DataFolderContents::holdsNone() const
{
    return missing.size() == databaseNames().size();
}

DataFolderContents inspectDataFolder(const QString& folder)
{
    DataFolderContents contents;
    const QDir dir(folder);
    for (const QString& name : databaseNames()) {
        const QString file = name + QStringLiteral(".db");
        const QFileInfo info(dir.filePath(file));
        if (!info.exists())
            contents.missing << file;
        else if (info.size() == 0)
            contents.empty << file;
    }
    return contents;
}

void findDamagedFiles(const QString& folder, DataFolderContents& contents)
{
    const QDir dir(folder);
    for (const QString& name : databaseNames()) {
        const QString file = name + QStringLiteral(".db");
        if (contents.missing.contains(file) || contents.empty.contains(file))
            continue;
        const DatabaseFileHeader header = readDatabaseFileHeader(dir.filePath(file));
        if (!header.readable)
            contents.damaged << file;
        contents.keptVersions.insert(file, header.keptVersion);
    }
}

bool DataFolderContents::keepVersion(int version) const
{
    for (const QString& name : databaseNames())
        if (keptVersions.value(name + QStringLiteral(".db"), -1) != version)
            return false;
    return true;
}

namespace {

QString incompleteFolderText(const QString& folder, const DataFolderContents& contents)
{
    const QString path = QDir::toNativeSeparators(QDir(folder).absolutePath());
    QString text = contents.missing.isEmpty() && contents.empty.isEmpty()
                       ? QStringLiteral("The data folder %1 holds damaged database files.\n").arg(path)
                       : QStringLiteral("The data folder %1 is incomplete.\n").arg(path);
    if (!contents.missing.isEmpty())
        text += QStringLiteral("\nMissing: %1").arg(contents.missing.join(QStringLiteral(", ")));
    if (!contents.empty.isEmpty())
        text += QStringLiteral("\nEmpty (0 bytes): %1").arg(contents.empty.join(QStringLiteral(", ")));
    if (!contents.damaged.isEmpty())
        text += QStringLiteral("\nDamaged (not readable as a database): %1").arg(contents.damaged.join(QStringLiteral(", ")));
    if (!contents.foreign.isEmpty())
        text += QStringLiteral("\nNot the program's database (holds none of its tables): %1")
                    .arg(contents.foreign.join(QStringLiteral(", ")));
    return text + QStringLiteral("\n\nNo database was created or changed. Restore the files named from the last backup, ")
           + db::startAgainAdvice();
}

QString schemaOf(const QString& database)
{
    return database.compare(QLatin1String("REPORTS"), Qt::CaseInsensitive) == 0 ? QStringLiteral("main") : database;
}

// True when every file keeps the program's schema version, read again from the files' headers
// (nothing is attached or written for it).
bool schemaIsCurrent(const QString& folder, int version)
{
    DataFolderContents contents;
    findDamagedFiles(folder, contents);
    return contents.keepVersion(version);
}

// The tables the schema creates, by database (upper case) and table name (lower case).
QHash<QString, QSet<QString>> schemaTables(const QList<SchemaPart>& parts)
{
    static const QRegularExpression createTable(
        QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)\\.(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QSet<QString>> tables;
    for (const SchemaPart& part : parts) {
        for (const QString& statement : part.statements) {
            const QRegularExpressionMatch m = createTable.match(statement);
            if (!m.hasMatch())
                continue;
            const QString database = m.captured(1).compare(QLatin1String("main"), Qt::CaseInsensitive) == 0
                                         ? QStringLiteral("REPORTS") : m.captured(1).toUpper();
            tables[database].insert(m.captured(2).toLower());
        }
    }
    return tables;
}

void writeSchema(db::Connection& conn, const QList<SchemaPart>& parts)
{
    conn.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS main.seeded (name TEXT PRIMARY KEY)"));
    for (const SchemaPart& part : parts)
        for (const QString& statement : part.statements)
            if (!columnAlreadyThere(conn, statement))
                conn.execute(statement);
    enforceTextLengths(conn);
}

} // namespace

IncompleteDataFolder::IncompleteDataFolder(const QString& folder, const DataFolderContents& contents)
    : db::DataFolderError(incompleteFolderText(folder, contents))
{
}

NoDatabasesInFolder::NoDatabasesInFolder(const QString& folder)
    : db::DataFolderError(
          QStringLiteral("%1\n\nNo database was created. Set Folder in the [Database] section of user-component.ini to the "
                         "folder that holds the hospital's databases, or restore them into this folder from the last backup, ")
              .arg(QDir(folder).exists()
                       ? QStringLiteral("The data folder %1 holds none of the database files.")
                             .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()))
                       : QStringLiteral("The data folder %1 does not exist.")
                             .arg(QDir::toNativeSeparators(QDir(folder).absolutePath())))
          + db::startAgainAdvice())
{
}

QStringList EmbeddedBackend::filesHoldingNoneOf(const QHash<QString, QSet<QString>>& tables)
{
    QStringList files;
    for (const QString& name : databaseNames()) {
        const QString schema = name == QLatin1String("REPORTS") ? QStringLiteral("main") : name;
        const QSet<QString> own = tables.value(name);
        const db::Result held = runRaw(QStringLiteral("SELECT name FROM %1.sqlite_schema WHERE type = 'table'").arg(schema), {});
        const bool holdsOne = std::any_of(held.rows.cbegin(), held.rows.cend(), [&own](const QVariantList& row) {
            return own.contains(row.value(0).toString().toLower());
        });
        if (!holdsOne)
            files << name + QStringLiteral(".db");
    }
    return files;
}

int schemaVersion()
{
    // Worked out when the schema changes (velmor_sqlschema), not on every start.
    return builtSchemaVersion;
}

// The schema's statements, each database's file name and the text-length rule's version, as
// one number: a file whose kept version differs gets the schema written again.
int computedSchemaVersion()
{
    // The texts go in as they are held (UTF-16), without a copy of each.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto add = [&hash](const QString& text) {
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t))));
    };
    hash.addData(QByteArrayLiteral("text-length rule ") + QByteArray::number(textLengthRuleVersion));
    for (const QString& name : databaseNames())
        add(name);
    for (const SchemaPart& part : Registry::instance().schemaParts()) {
        add(part.name);
        for (const QString& statement : part.statements) {
            hash.addData(QByteArrayLiteral("\n"));
            add(statement);
        }
    }
    const QByteArray digest = hash.result();
    const int version = int(qFromBigEndian<quint32>(digest.constData()) & 0x7fffffffu);
    return version == 0 ? 1 : version;   // 0 is a file that never had the schema
}

std::shared_ptr<db::Connection> prepareDatabases(const QString& folder, bool demo)
{
    DataFolderContents contents = inspectDataFolder(folder);
    const bool creating = contents.holdsNone();
    if (!creating)
        findDamagedFiles(folder, contents);
    if (!creating && !contents.complete())
        throw IncompleteDataFolder(folder, contents);
    if (creating) {
        if (!QDir(folder).exists() && QDir().mkpath(folder))
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        createPrivateFiles(QDir(folder));
    }
    auto backend = std::make_unique<EmbeddedBackend>(folder);
    EmbeddedBackend& embedded = *backend;
    EmbeddedServer& server = backend->server();
    auto connection = std::make_shared<db::Connection>(std::move(backend), db::embeddedConnectionString(folder));
    db::Connection& conn = *connection;
    // A sign-in again (the lock screen) finds the databases as the first one left them.
    if (server.prepared(demo))
        return connection;
    const int version = schemaVersion();
    // The usual start: the files already have this schema, and start-up only reads (the versions
    // as the damage check read them from the headers).
    if (!creating && contents.keepVersion(version)) {
        server.setPrepared(demo);
        return connection;
    }
    // The schema and the demo rows are the stand-in's own work, not statements of the program.
    const db::sqllog::Origin serverWork(db::sqllog::Server);
    const QList<SchemaPart> parts = Registry::instance().schemaParts();
    // Files that hold none of the program's tables for their database are another program's
    // (or another database's): the schema is not written into them, and the folder is refused
    // as one with a damaged file is, before anything is written.
    if (!creating) {
        contents.foreign = embedded.filesHoldingNoneOf(schemaTables(parts));
        if (!contents.foreign.isEmpty())
            throw IncompleteDataFolder(folder, contents);
    }
    // The whole schema in one transaction: one write to the files instead of one per statement,
    // and a schema that fails half-way leaves the files as they were. Another station that
    // started at the same moment may have written it while this one waited for the lock.
    bool written = false;
    {
        db::Transaction schema(conn);
        if (creating || !schemaIsCurrent(folder, version)) {
            writeSchema(conn, parts);
            written = true;
        }
        schema.commit();
    }
    // Demo rows go only into a folder made for the demo: the one created now, or one that was
    // seeded before (a newer program adds its own parts' rows); never into other data.
    const bool seed = demo && written
                      && (creating || !conn.openRecordset(QStringLiteral("SELECT name FROM main.seeded")).isEmpty());
    if (seed) {
        for (const SchemaPart& part : parts) {
            if (!part.demo)
                continue;
            if (!conn.openRecordset(QStringLiteral("SELECT name FROM main.seeded WHERE name = ?"), {part.name}).isEmpty())
                continue;
            db::Transaction transaction(conn);
            part.demo(conn);
            conn.execute(QStringLiteral("INSERT INTO main.seeded (name) VALUES (?)"), {part.name});
            transaction.commit();
        }
    }
    // The version is kept last: a start that ended before this point writes the schema again
    // (every statement of it is safe to run twice) and seeds what is missing.
    if (written) {
        db::Transaction stamp(conn);
        for (const QString& name : databaseNames())
            conn.execute(QStringLiteral("PRAGMA %1.user_version = %2").arg(schemaOf(name)).arg(version));
        stamp.commit();
    }
    server.setPrepared(demo);
    return connection;
}

std::shared_ptr<db::Connection> prepareForStart(const QString& folder, bool demo)
{
    if (!demo && inspectDataFolder(folder).holdsNone())
        throw NoDatabasesInFolder(folder);
    return prepareDatabases(folder, demo);
}

} // namespace hospitaldb
