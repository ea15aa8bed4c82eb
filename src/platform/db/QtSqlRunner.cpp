#include "platform/db/QtSqlRunner.h"
#include "platform/db/DbError.h"
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

QVariant bindableValue(const QVariant& value, bool datesAsText)
{
    if (!value.isValid() || value.isNull())
        return QVariant(QMetaType(QMetaType::QString));
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QDateTime:
        return datesAsText ? QVariant(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))) : value;
    case QMetaType::QDate:
        return datesAsText ? QVariant(value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000")) : value;
    default:
        return value;
    }
}

Result runQtSql(QSqlDatabase& database, const QString& sql, const QVariantList& params)
{
    const bool datesAsText = database.driverName() == QLatin1String("QSQLITE");
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DbError(query.lastError().text().trimmed() + QStringLiteral("\n") + sql);
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, bindableValue(params[i], datesAsText));
    if (!query.exec())
        throw DbError(query.lastError().text().trimmed() + QStringLiteral("\n") + sql);

    Result result;
    if (query.isSelect()) {
        const QSqlRecord rec = query.record();
        for (int c = 0; c < rec.count(); ++c)
            result.fields << rec.fieldName(c);
        while (query.next()) {
            QVariantList row;
            row.reserve(rec.count());
            for (int c = 0; c < rec.count(); ++c)
                row << query.value(c);
            result.rows << row;
        }
    } else {
        result.rowsAffected = query.numRowsAffected();
    }
    return result;
}

bool isPlainIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.{1,2}[A-Za-z_][A-Za-z0-9_]*)*$"));
    return re.match(name).hasMatch();
}

} // namespace db
