#pragma once
#include "platform/db/Backend.h"
#include <QSqlDatabase>

namespace db {

// Runs one statement on a Qt SQL connection with its values bound in order and gathers
// every row; a failure is a DbError carrying the server's text.
Result runQtSql(QSqlDatabase& database, const QString& sql, const QVariantList& params);

// The form in which a value is handed to the driver (dates as ISO text, booleans as 0/1).
QVariant bindableValue(const QVariant& value, bool datesAsText);

// True for a plain identifier (letters, digits, underscore, dots): table and column names
// that the program itself names, never a value.
bool isPlainIdentifier(const QString& name);

} // namespace db
