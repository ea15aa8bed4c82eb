#pragma once
#include "platform/db/Backend.h"
#include <QSqlDatabase>
#include <functional>

class QSqlError;
class QSqlQuery;

namespace db {

// The server's error number for a failure the driver reported (0 when it has none).
using ErrorNumber = std::function<int(const QSqlError&)>;

// Runs one statement on a Qt SQL connection with its values bound in order and gathers
// every row; a failure is a DbError carrying the server's text and the number `errorNumber`
// finds for it (the driver's native code when none is given).
Result runQtSql(QSqlDatabase& database, const QString& sql, const QVariantList& params,
                const ErrorNumber& errorNumber = {});

// The same on a statement already prepared (and kept for running again): binds, runs, gathers
// the rows and resets it.
Result runPrepared(QSqlQuery& query, const QString& sql, const QVariantList& params, bool datesAsText,
                   const ErrorNumber& errorNumber = {});

// The server's message for a failure the driver reported, without the driver's own words.
QString serverMessage(const QSqlError& error);

// The first number of a driver's native error code ("2627" or "2627;3621" from SQL Server).
int nativeErrorNumber(const QSqlError& error);

// The form in which a value is handed to the driver (dates as ISO text, booleans as 0/1).
QVariant bindableValue(const QVariant& value, bool datesAsText);

// True for a plain identifier (letters, digits, underscore, dots): table and column names
// that the program itself names, never a value.
bool isPlainIdentifier(const QString& name);

} // namespace db
