#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include <QStringList>

namespace testing {

// The drug names of an admission's saved summary of medicines, in the order they were stored.
inline QStringList savedSummaryDrugs(db::Connection& on, const QString& idNum)
{
    QStringList out;
    const db::Recordset rs = on.openRecordset(
        QStringLiteral("select DrugName from HEMODIALYSIS..tbhemosummarymeds where idnum = ? order by SummaryID"), {idNum});
    for (const QVariantList& r : rs.rows())
        out << r.value(0).toString();
    return out;
}

} // namespace testing
