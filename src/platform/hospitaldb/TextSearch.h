#pragma once
#include <QString>
#include <QVariantList>

namespace hospitaldb {

// A condition of a statement with its values bound.
struct Condition {
    QString sql;
    QVariantList params;
};

// "column starts with prefix", for every search by the first letters of a name or a code
// (patients, items, generics). Under the text collation (case and trailing blanks ignored)
// every value that starts with the prefix sorts at or after it and before the prefix followed
// by the highest character, so the column's index answers with a range instead of a scan; the
// prefix's own characters count as typed (no wildcards). The caller trims the prefix.
Condition startsWith(const QString& column, const QString& prefix);

} // namespace hospitaldb
