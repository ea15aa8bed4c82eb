#pragma once
#include <QString>

namespace db {
class Connection;
}

namespace reporting {

// Fills the audit report's table for the encoder and the dates ("mm/dd/yyyy")
// (Hemodialysis..spDorvan_LoadAuditReport).
void LoadAuditReport(db::Connection& connection, const QString& encoder, const QString& start, const QString& end);

} // namespace reporting
