/*
 * Builds an index-friendly range condition for prefix searches on a column.
 */
#include "platform/hospitaldb/TextSearch.h"

namespace hospitaldb {

Condition startsWith(const QString& column, const QString& prefix)
{
    return {QStringLiteral("%1 >= ? and %1 < ?").arg(column), {prefix, prefix + QChar(0xFFFF)}};
}

} // namespace hospitaldb
