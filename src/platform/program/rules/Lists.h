#pragma once
#include "platform/db/Forward.h"
#include <QString>

namespace program {

// The discharge notices not yet cleared (no row counts as none).
int dischargeNoticeCount(db::Connection& connection);

// The revenue-code pick list: the department's active codes whose code or name starts with the
// text (every active code for an empty one), by name.
db::Recordset revenuePickList(db::Connection& connection, const QString& text);

// The ultrasound examinations: every one, as UtraExam and UltraExamId.
db::Recordset ultraExams(db::Connection& connection);
// Those whose name starts with the text.
db::Recordset ultraExamsStartingWith(db::Connection& connection, const QString& text);
// True when the examination table holds any row.
bool hasUltraExams(db::Connection& connection);

} // namespace program
