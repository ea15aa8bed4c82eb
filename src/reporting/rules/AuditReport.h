#pragma once
#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace reporting {

// Fills the audit report's table for the encoder and the days from `start` to `end`, sent as
// date-times (their midnights) (Hemodialysis..spDorvan_LoadAuditReport).
void LoadAuditReport(db::Connection& connection, const QString& encoder, const QDate& start, const QDate& end);

} // namespace reporting
