#pragma once
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace audit {

// The audit-trail writer (Clinical_Area..spSaveUserLogs): one line per remark, written on `on`
// inside one transaction there (the caller's save when one is open), so that a save and its
// audit lines land together or not at all.
void WriteAuditLines(db::Connection& on, const QString& module, const QString& user, const QStringList& remarks);

} // namespace audit
