#include "platform/db/ServerText.h"
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace db::servertext {

QString begin() { return QStringLiteral("BEGIN TRANSACTION"); }

QString commit() { return QStringLiteral("COMMIT TRANSACTION"); }

// A deadlock victim's transaction is already gone on the server: nothing to roll back.
QString rollback() { return QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"); }

QString savepoint(const QString& name) { return QStringLiteral("SAVE TRANSACTION ") + name; }

// A doomed transaction (XACT_STATE() = -1) can only be rolled back whole, which the outermost
// transaction does; a transaction already gone leaves nothing to do.
QString rollbackToSavepoint(const QString& name) { return QStringLiteral("IF XACT_STATE() = 1 ROLLBACK TRANSACTION ") + name; }

QString dateFormat()
{
    return QStringLiteral("SET DATEFORMAT mdy");
}

QString use(const QString& database) { return QStringLiteral("USE [%1]").arg(database); }

// A system procedure called through a database runs in that database: the lock is that database's,
// whatever database the session is in.
QString applicationLock(const QString& database)
{
    return QStringLiteral("DECLARE @granted int; EXEC @granted = %1.sys.sp_getapplock @Resource = ?, @LockMode = 'Exclusive',"
                          " @LockOwner = 'Session', @LockTimeout = ?; SELECT @granted AS Granted")
        .arg(database);
}

QString releaseApplicationLock(const QString& database)
{
    return QStringLiteral("EXEC %1.sys.sp_releaseapplock @Resource = ?, @LockOwner = 'Session'").arg(database);
}

namespace {

struct TextKey {
    const char16_t* database;
    const char16_t* table;
    const char16_t* column;
    const char16_t* type;
};

// The contract's text keys (generated from sql/contract.tsv at configure time).
constexpr TextKey textKeys[] = {
#include <VelmorTextKeys.inc>
};

// "database..table" -> column -> type, all names in lower case.
const QHash<QString, QHash<QString, QString>>& keysByTable()
{
    static const QHash<QString, QHash<QString, QString>> keys = [] {
        QHash<QString, QHash<QString, QString>> out;
        for (const TextKey& k : textKeys)
            out[QString::fromUtf16(k.database).toLower() + QStringLiteral("..") + QString::fromUtf16(k.table).toLower()]
                .insert(QString::fromUtf16(k.column).toLower(), QString::fromUtf16(k.type));
        return out;
    }();
    return keys;
}

// The statement's code with every literal, bracketed name and comment blanked to spaces of the
// same length, so that positions stay those of the statement.
QString codeOnly(const QString& sql)
{
    QString out = sql;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    const auto blank = [&out](qsizetype from, qsizetype to) {
        for (qsizetype j = from; j < to; ++j)
            out[j] = QLatin1Char(' ');
    };
    while (i < n) {
        const QChar c = sql[i];
        qsizetype end = -1;
        if (c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            while (j < n && !(sql[j] == QLatin1Char('\'') && (j + 1 >= n || sql[j + 1] != QLatin1Char('\''))))
                j += sql[j] == QLatin1Char('\'') ? 2 : 1;
            end = qMin(n, j + 1);
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const qsizetype j = sql.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"'), i + 1);
            end = j < 0 ? n : j + 1;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            end = j < 0 ? n : j;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            end = j < 0 ? n : j + 2;
        }
        if (end < 0) {
            ++i;
            continue;
        }
        blank(i, end);
        i = end;
    }
    return out;
}

// The type a marker compared with a varchar key is cast to: varchar, as wide as any text a
// statement compares (a value cast to the key's own length would be cut, and could then match a
// key it is not); varchar against varchar converts nothing, and the key's index is sought.
const QString keyCast = QStringLiteral("varchar(8000)");

} // namespace

QString statement(const QString& sql)
{
    if (!sql.contains(QLatin1Char('?')))
        return sql;
    const QString code = codeOnly(sql);
    const auto& keys = keysByTable();
    // The tables the statement names (DB..table or DB.dbo.table), by their names and aliases.
    static const QRegularExpression tableName(
        QStringLiteral("\\b(\\w+)\\s*\\.\\s*(?:dbo)?\\s*\\.\\s*(\\w+)(?:\\s+(?:as\\s+)?(\\w+))?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList notAliases{QStringLiteral("where"), QStringLiteral("on"), QStringLiteral("join"), QStringLiteral("inner"),
                                        QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("full"), QStringLiteral("cross"),
                                        QStringLiteral("outer"), QStringLiteral("set"), QStringLiteral("order"), QStringLiteral("group"),
                                        QStringLiteral("with"), QStringLiteral("values"), QStringLiteral("union"), QStringLiteral("having"),
                                        QStringLiteral("select"), QStringLiteral("output"), QStringLiteral("from"), QStringLiteral("and"),
                                        QStringLiteral("or"), QStringLiteral("default"), QStringLiteral("option")};
    QHash<QString, QString> tables;   // name or alias -> "database..table"
    QStringList named;
    for (auto it = tableName.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString key = m.captured(1).toLower() + QStringLiteral("..") + m.captured(2).toLower();
        if (!keys.contains(key))
            continue;
        named << key;
        tables.insert(m.captured(2).toLower(), key);
        const QString alias = m.captured(3).toLower();
        if (!alias.isEmpty() && !notAliases.contains(alias))
            tables.insert(alias, key);
    }
    if (named.isEmpty())
        return sql;
    // True when the column compared with a marker is a key of its table (of one of the
    // statement's tables, when it is named without one).
    const auto isKey = [&](const QString& qualifier, const QString& column) {
        const QStringList candidates = qualifier.isEmpty() ? named : QStringList{tables.value(qualifier.toLower())};
        for (const QString& t : candidates) {
            const auto k = keys.constFind(t);
            if (k != keys.cend() && k->contains(column.toLower()))
                return true;
        }
        return false;
    };
    // column op ?, and ? op column.
    static const QRegularExpression after(
        QStringLiteral("(?<![\\w.@])(?:(\\w+)\\s*\\.\\s*)?(\\w+)\\s*(?:=|<>|!=|>=|<=|<|>|\\bnot\\s+like\\b|\\blike\\b)\\s*(\\?)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression before(
        QStringLiteral("(\\?)\\s*(?:=|<>|!=|>=|<=|<|>)\\s*(?:(\\w+)\\s*\\.\\s*)?(\\w+)\\b(?!\\s*[.(])"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<qsizetype> casts;   // the positions of the markers to cast
    for (auto it = after.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (isKey(m.captured(1), m.captured(2)))
            casts.insert(m.capturedStart(3));
    }
    for (auto it = before.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (isKey(m.captured(2), m.captured(3)))
            casts.insert(m.capturedStart(1));
    }
    if (casts.isEmpty())
        return sql;
    QString out;
    out.reserve(sql.size() + casts.size() * 24);
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (casts.contains(i))
            out += QStringLiteral("cast(? as ") + keyCast + QLatin1Char(')');
        else
            out += sql[i];
    }
    return out;
}

QString exec(const QString& procedure, qsizetype argumentCount)
{
    QString sql = QStringLiteral("EXEC ") + procedure;
    for (qsizetype i = 0; i < argumentCount; ++i)
        sql += (i == 0 ? QStringLiteral(" ?") : QStringLiteral(", ?"));
    return sql;
}

// An OUTPUT clause without INTO is refused on a table that has a trigger (the hospital's audit
// triggers); OUTPUT ... INTO is not.
QString counter(const QString& table, const QString& column, const QString& where)
{
    return statement(QStringLiteral("DECLARE @counter TABLE (Value bigint);"
                                    " UPDATE %1 SET %2 = isnull(%2, 0) + ? OUTPUT inserted.%2 INTO @counter WHERE %3;"
                                    " SELECT Value FROM @counter")
                         .arg(table, column, where));
}

QString argumentTypes(const QVariantList& values)
{
    QStringList types;
    types.reserve(values.size());
    for (const QVariant& v : values) {
        if (!v.isValid() || v.isNull()) {
            types << QStringLiteral("null");
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::QString:
        case QMetaType::QChar:
        case QMetaType::QStringList:
            types << QStringLiteral("nvarchar");
            break;
        case QMetaType::QByteArray:
            types << QStringLiteral("varbinary");
            break;
        case QMetaType::Bool:   // bound as 0 or 1
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            types << QStringLiteral("int");
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            types << QStringLiteral("bigint");
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            types << QStringLiteral("float");
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            types << QStringLiteral("datetime");
            break;
        case QMetaType::QTime:
            types << QStringLiteral("time");
            break;
        default:
            types << QString::fromLatin1(v.typeName()).toLower();
        }
    }
    return types.join(QLatin1Char(','));
}

} // namespace db::servertext
