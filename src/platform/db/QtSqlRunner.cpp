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

int nativeErrorNumber(const QSqlError& error)
{
    static const QRegularExpression firstNumber(QStringLiteral("-?\\d+"));
    const QRegularExpressionMatch m = firstNumber.match(error.nativeErrorCode());
    return m.hasMatch() ? m.captured().toInt() : 0;
}

Result runQtSql(QSqlDatabase& database, const QString& sql, const QVariantList& params, const ErrorNumber& errorNumber)
{
    auto failure = [&](const QSqlError& error) {
        return DbError(errorNumber ? errorNumber(error) : nativeErrorNumber(error),
                       error.text().trimmed() + QStringLiteral("\n") + sql);
    };
    const bool datesAsText = database.driverName() == QLatin1String("QSQLITE");
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw failure(query.lastError());
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, bindableValue(params[i], datesAsText));
    if (!query.exec())
        throw failure(query.lastError());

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
