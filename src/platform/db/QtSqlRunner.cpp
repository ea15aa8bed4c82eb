#include "platform/db/QtSqlRunner.h"
#include "platform/db/Recordset.h"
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
        return datesAsText ? QVariant(db::Recordset::storedText(value.toDateTime())) : value;
    case QMetaType::QDate:
        return datesAsText ? QVariant(value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000")) : value;
    default:
        return value;
    }
}

QString serverMessage(const QSqlError& error)
{
    // The server's own words, without the driver's tags ("[FreeTDS][SQL Server]") and without
    // the driver's note on what it was doing ("Unable to fetch row").
    static const QRegularExpression tags(QStringLiteral("^(\\s*\\[[^\\]]*\\])+\\s*"));
    QString text = error.databaseText().trimmed();
    text.remove(tags);
    return text.isEmpty() ? error.text().trimmed() : text;
}

int nativeErrorNumber(const QSqlError& error)
{
    static const QRegularExpression firstNumber(QStringLiteral("-?\\d+"));
    const QRegularExpressionMatch m = firstNumber.match(error.nativeErrorCode());
    return m.hasMatch() ? m.captured().toInt() : 0;
}

namespace {

DbError failure(const QSqlError& error, const QString& sql, const ErrorNumber& errorNumber)
{
    DbError e(errorNumber ? errorNumber(error) : nativeErrorNumber(error), serverMessage(error));
    e.setStatement(sql);
    return e;
}

} // namespace

Result runQtSql(QSqlDatabase& database, const QString& sql, const QVariantList& params, const ErrorNumber& errorNumber)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw failure(query.lastError(), sql, errorNumber);
    return runPrepared(query, sql, params, database.driverName() == QLatin1String("QSQLITE"), errorNumber);
}

Result runPrepared(QSqlQuery& query, const QString& sql, const QVariantList& params, bool datesAsText,
                   const ErrorNumber& errorNumber)
{
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, bindableValue(params[i], datesAsText));
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        query.finish();
        throw failure(error, sql, errorNumber);
    }
    Result result;
    if (!query.isSelect())
        result.rowsAffected = query.numRowsAffected();
    // A procedure that changes rows before it selects answers their counts first: read on to
    // its first rows.
    while (!query.isSelect() && query.nextResult()) {}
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
        // A read that stopped early (an error in a later row) is reported like any failure.
        if (query.lastError().isValid()) {
            const QSqlError error = query.lastError();
            query.finish();
            throw failure(error, sql, errorNumber);
        }
        // What follows the rows is read too: an error raised after them fails the statement.
        while (query.nextResult()) {}
    }
    if (query.lastError().isValid()) {
        const QSqlError error = query.lastError();
        query.finish();
        throw failure(error, sql, errorNumber);
    }
    // The statement is reset, so that it holds no lock while it waits to be run again.
    query.finish();
    return result;
}

bool isPlainIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.{1,2}[A-Za-z_][A-Za-z0-9_]*)*$"));
    return re.match(name).hasMatch();
}

} // namespace db
