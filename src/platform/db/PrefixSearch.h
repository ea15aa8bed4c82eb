#pragma once
#include "platform/db/Backend.h"
#include <QString>
#include <QStringList>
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

// The same over any number of columns: a row matches when one of them starts with the prefix.
Condition anyStartsWith(Connection& connection, const QStringList& columns, const QString& prefix);

// "column contains text", for the searches by any part of a name: "like" with the text's
// wildcards escaped between two '%', in both servers' form (the embedded databases run it as
// it stands). The caller trims the text.
Condition contains(const QString& column, const QString& text);

} // namespace db
