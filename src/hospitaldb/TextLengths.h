#pragma once
#include "platform/db/Backend.h"
#include <functional>

namespace db {
class Connection;
}

namespace hospitaldb {

// The embedded databases refuse, as SQL Server does, a text longer than its column's declared
// length (char(N), varchar(N), nchar(N), nvarchar(N)): an insert or an update that would store
// one fails with error 8152, "String or binary data would be truncated.", and stores nothing.
// Blanks at the end do not count (the server drops them without a word). They refuse as well a
// number that its numeric(p, s) column cannot hold (error 8115, "Arithmetic overflow error
// converting numeric to data type numeric.") and a text that is not a number there (8114). Where
// the server would round a number silently to its column's scale (0.004 in numeric(12,2) is kept
// as 0.00), the embedded databases refuse it (50000): the program sends only what a column keeps
// as given, and a number that would lose digits is a fault to be found, not a value to store.
// The noise a double carries past its fifteenth significant digit does not count. The rule is a
// pair of triggers per table, written from the table's columns as they are.

using RunStatement = std::function<db::Result(const QString& sql, const QVariantList& params)>;

// Raised whenever the triggers that writeTextLengthRule writes change: files written with
// another version get the rule written again at the next start.
inline constexpr int textLengthRuleVersion = 4;

// Writes the rule of every table, after the schema is up to date (columns added later included).
void enforceTextLengths(db::Connection& connection);
// Writes one table's rule again from its columns (after the table was altered).
void writeTextLengthRule(const RunStatement& run, const QString& schema, const QString& table);
// Removes one table's rule (before the table is altered: a rule names the columns).
void dropTextLengthRule(const RunStatement& run, const QString& schema, const QString& table);

} // namespace hospitaldb
