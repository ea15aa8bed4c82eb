/*
 * Thin wrappers that run the list queries and procedures the pick windows and counters need,
 * returning recordsets or values read from them.
 */
#include "platform/program/rules/Lists.h"
#include "platform/db/Connection.h"
#include "platform/db/PrefixSearch.h"
#include "platform/db/Recordset.h"

namespace program {

namespace {
const QString allUltraExams = QStringLiteral(
    "select ultraexam as UtraExam, ultraexamid as UltraExamId from build_file..tbcoultraexam");
}

int dischargeNoticeCount(db::Connection& connection)
{
    const db::Recordset rs = connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_LoadDischargeNoticeCount"));
    // An empty result counts as zero notices.
    return rs.eof() ? 0 : rs.value(QStringLiteral("recCount")).toInt();
}

db::Recordset revenuePickList(db::Connection& connection, const QString& text)
{
    return connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_SearchRevenue"), {QStringLiteral("0"), text});
}

db::Recordset ultraExams(db::Connection& connection)
{
    return connection.openRecordset(allUltraExams);
}

db::Recordset ultraExamsStartingWith(db::Connection& connection, const QString& text)
{
    // In the order of their codes, as the whole list comes, whichever index answers the search.
    const db::Condition name = db::startsWith(connection, QStringLiteral("ultraexam"), text.trimmed());
    // The text is trimmed and bound as parameters through the condition, never spliced into the
    // statement; the list is ordered by ID.
    return connection.openRecordset(
        QStringLiteral("select ultraexam, ultraexamid from build_file..tbcoultraexam where %1 order by ultraexamid").arg(name.sql),
        name.params);
}

bool hasUltraExams(db::Connection& connection)
{
    // Runs the full list query and only tests whether any row came back.
    return !connection.openRecordset(allUltraExams).isEmpty();
}

} // namespace program
