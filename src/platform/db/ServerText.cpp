#include "platform/db/ServerText.h"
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

QString use(const QString& database) { return QStringLiteral("USE [%1]").arg(database); }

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
    return QStringLiteral("DECLARE @counter TABLE (Value bigint);"
                          " UPDATE %1 SET %2 = isnull(%2, 0) + ? OUTPUT inserted.%2 INTO @counter WHERE %3;"
                          " SELECT Value FROM @counter")
        .arg(table, column, where);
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
