// CLINICAL_AREA: the user audit trail, one line per action.
#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"
#include "hospitaldb/Registry.h"
#include "hospitaldb/ReportData.h"
#include <QDateTime>

namespace hospitaldb {
namespace {


// Creates the audit table and an index on (UserID, TransDate) for the per-user reads below, then
// seeds demo lines. LogID is the integer primary key and no insert supplies it, so the table
// numbers the lines itself. The part is listed as depending on PASSWORD.tbpasswordmaster, where
// the demo user IDs belong.
const RegisterSchema userLogs([] { return SchemaPart{
    QStringLiteral("CLINICAL_AREA.tbUserLogs"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbUserLogs ("
         " LogID integer PRIMARY KEY, ModuleCode varchar(5), UserID varchar(20), Remarks varchar(500), TransDate datetime)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS CLINICAL_AREA.ixUserLogsUser ON tbUserLogs (UserID, TransDate)")},
    [](db::Connection& c) {
        // The demo lines are placed relative to today, so they always fall within the last few
        // days.
        const QDateTime now = QDateTime::currentDateTime();
        // daysAgo counts back from today, and time is an "HH:mm:ss" clock time on that day.
        struct L { int daysAgo; const char* time; const char* user; const char* remarks; };
        const L rows[] = {
            {3, "09:12:40", "N0001", "Charge Patient :G0000041C"},
            {3, "09:13:02", "N0001", "Charge and Print Charge slip :G0000041C"},
            {2, "14:30:11", "C0002", "Re-Print Charge Slip :G0000041C"},
            {1, "10:05:55", "N0001", "Request to Central Supply :CS-0102"},
            {1, "10:06:20", "N0001", "Request to Pharmacy :PH-2210"},
            {0, "08:45:00", "C0002", "Print and Save Assessment for Patient: DELA CRUZ, JUAN"},
        };
        for (const L& l : rows) {
            // Example: {3, "09:12:40", …} run on the 10th gives 09:12:40 on the 7th.
            const QDateTime at(now.date().addDays(-l.daysAgo), QTime::fromString(QString::fromLatin1(l.time), QStringLiteral("HH:mm:ss")));
            // Every demo line is filed under module 'OC', so a read of any other module finds none
            // of them.
            c.execute(QStringLiteral("insert into CLINICAL_AREA..tbUserLogs (ModuleCode, UserID, Remarks, TransDate) values ('OC', ?, ?, ?)"),
                      {QString::fromLatin1(l.user), QString::fromLatin1(l.remarks), db::Recordset::storedText(at)});
        }
    },
    {QStringLiteral("PASSWORD.tbpasswordmaster")}}; });

// Module, user, remarks: one line stamped with the server's clock.
const RegisterProcedure saveUserLogs(u"Clinical_Area..spSaveUserLogs", {"@ModuleCode", "@UserID", "@Remarks"},
                                     [](ProcedureCall& call) {
    // The time comes from getdate() on the server, not from the caller's clock, so the callers'
    // clocks cannot skew the trail.
    call.connection.execute(QStringLiteral(
        "insert into CLINICAL_AREA..tbUserLogs (ModuleCode, UserID, Remarks, TransDate) values (?, ?, ?, getdate())"),
        {call.arg("@ModuleCode"), call.arg("@UserID"), call.arg("@Remarks")});
    return db::Result{};
});

// Keeps only the date part of a date-time text. Text that does not parse throws a DbError with the
// server's own conversion message, so a bad date fails the whole call instead of quietly matching
// nothing.
QDate serverDate(const QString& text)
{
    const QDateTime dt = db::Recordset::toDateTime(text);
    if (!dt.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return dt.date();
}

// Start date, end date, module, user: the user's lines of the module from the start of the first
// day to the end of the last, oldest first. A start after the end finds nothing.
const RegisterProcedure loadUserLogs(u"Clinical_Area..LoadUserLogs", {"@StartDate", "@EndDate", "@ModuleCode", "@UserID"},
                                     [](ProcedureCall& call) {
    const QDate from = serverDate(call.arg("@StartDate"));
    const QDate to = serverDate(call.arg("@EndDate"));
    // The range is half-open: lines from midnight of the first day up to, but not including,
    // reportdata::endOfPeriod of the last day. Ordering by LogID after TransDate keeps two lines
    // stamped in the same second in the order they were written.
    const db::Recordset rs = call.connection.openRecordset(QStringLiteral(
        "select TransDate, Remarks as remarks from CLINICAL_AREA..tbUserLogs"
        " where ModuleCode = ? and UserID = ? and TransDate >= ? and TransDate < ? order by TransDate, LogID"),
        {call.arg("@ModuleCode"), call.arg("@UserID"), db::Recordset::storedText(from.startOfDay()), db::Recordset::storedText(reportdata::endOfPeriod(to))});
    return toResult(rs);
});

} // namespace
} // namespace hospitaldb
