/*
 * Reads an admission's summary-of-medicines lines through one of two stored procedures, and
 * replaces its saved lines in one transaction so that the delete and every insert are committed
 * together.
 */
#include "datasheet/rules/SummaryOfMedicines.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace datasheet::chart {

db::Recordset ReadMedicationLines(db::Connection& connection, bool saved, const QString& txtId)
{
    return connection.callProcedure(
        saved ? QStringLiteral("Clinical_Area..spVelmor_LoadupdatedSummary") : QStringLiteral("Clinical_Area..spVelmor_ListOfDrugs"),
        {txtId});
}

void SaveMedicationSummary(db::Connection& connection, const QString& txtId, const QList<SummaryRow>& rows,
                           const StoreSummaryLine& store)
{
    db::Transaction t(connection);
    // Deleting first makes the stored rows the whole set; a throw from store skips the commit.
    connection.execute(QStringLiteral("delete from hemodialysis..tbhemosummarymeds where idnum = ?"), {txtId});
    for (const SummaryRow& row : rows)
        store(connection, {txtId, row.value(2), row.value(3), row.value(4), row.value(5), row.value(6), row.value(0)});
    t.commit();
}

} // namespace datasheet::chart
