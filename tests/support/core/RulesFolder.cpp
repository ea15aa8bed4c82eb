/*
 * Freezes the folder's server clock at the given time before opening the connection, and counts a
 * table's rows with a plain count query.
 */
#include "support/core/RulesFolder.h"

namespace testing {

RulesFolder::RulesFolder(const QDateTime& now)
{
    folder.server().freezeAt(now);
    connection = folder.openConnection();
}

int RulesFolder::count(const QString& table)
{
    return folder.db().openRecordset(QStringLiteral("select count(*) from ") + table).value(0).toInt();
}

} // namespace testing
