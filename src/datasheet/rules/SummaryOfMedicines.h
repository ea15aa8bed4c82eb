#pragma once
#include <QList>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
class Recordset;
}

namespace datasheet::chart {

// The lines the summary-of-medicines grid shows for an admission: its saved lines when it has
// any (`saved`), else its list of drugs.
db::Recordset ReadMedicationLines(db::Connection& connection, bool saved, const QString& txtId);

// One grid row as the save reads it: columns 0 to 6.
using SummaryRow = QStringList;

// Stores one line on the connection: the admission, columns 2, 3, 4, 5, 6 and 0 of its row.
using StoreSummaryLine = std::function<void(db::Connection& on, const QStringList& values)>;

// The admission's old lines deleted and every row stored through `store`, in order, all in one
// transaction on the connection. On an error everything is rolled back, the old lines stay, and
// the error is raised again.
void SaveMedicationSummary(db::Connection& connection, const QString& txtId, const QList<SummaryRow>& rows,
                           const StoreSummaryLine& store);

} // namespace datasheet::chart
