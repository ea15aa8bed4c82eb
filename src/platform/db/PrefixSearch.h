#pragma once
#include "platform/db/Backend.h"
#include <QString>
#include <QVariantList>

namespace db {

class Connection;

// A condition of a statement with its values bound.
struct Condition {
    QString sql;
    QVariantList params;
};

// "column starts with prefix", for every search by the first letters of a name or a code
// (patients, items, generics), in the given server's form. An empty prefix lists every row that
// has a value, as "like '%'" does; the prefix's own characters count as typed (no wildcards).
// The caller trims the prefix.
// - Range (the embedded databases): under the text collation (case and trailing blanks
//   ignored) every value that starts with the prefix sorts at or after it and before the prefix
//   followed by the highest character, so the column's index answers with a range instead of a
//   scan. The stand-in's own procedures use this form.
// - Like (SQL Server, whose collations give the highest character no weight): "like" with the
//   prefix's wildcards escaped; the server's index answers that form itself.
Condition startsWith(PrefixSearchDialect dialect, const QString& column, const QString& prefix);

// The same condition for a statement sent through a connection, in its backend's form.
Condition startsWith(Connection& connection, const QString& column, const QString& prefix);

// "(first starts with prefix or second starts with prefix)": the pick lists' search by code or
// name.
Condition eitherStartsWith(Connection& connection, const QString& first, const QString& second, const QString& prefix);

} // namespace db
