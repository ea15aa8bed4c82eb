#pragma once
#include "platform/db/Recordset.h"
#include <QString>

namespace db {
class Connection;
}

namespace datasheet::results {

// What the cumulative laboratory table of an admission is built from: the day span (maxcol,
// StartDate; no row for none) and the results with their normal values, grouped by section and
// examination. The admission is sent trimmed.
struct LabResultTableData {
    db::Recordset span;
    db::Recordset records;
};
LabResultTableData LoadLabResultTable(db::Connection& connection, const QString& admission);

} // namespace datasheet::results
