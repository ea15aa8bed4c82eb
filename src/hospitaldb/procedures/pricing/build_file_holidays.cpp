// BUILD_FILE: the hospital's holidays and the look-up of today's holiday by the server's clock.
#include "hospitaldb/Registry.h"
#include "platform/db/Recordset.h"
#include <QDateTime>

namespace hospitaldb {
namespace {

const RegisterSchema holidays([] { return SchemaPart{
    QStringLiteral("BUILD_FILE.tbcoHolidays"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoHolidays ("
         " HolidayDate datetime, HolidayName varchar(100), HolidayGreeting varchar(200), isFixed bit)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BUILD_FILE.ixHolidayDate ON tbcoHolidays (HolidayDate)")},
    [](db::Connection& c) {
        // Fixed-date holidays come back every year; the others are entered for their year.
        struct H { const char* date; const char* name; const char* greeting; int fixed; };
        const H rows[] = {
            {"2000-01-01", "New Year's Day", "Happy New Year!", 1},
            {"2000-05-01", "Labor Day", "Happy Labor Day!", 1},
            {"2000-06-12", "Independence Day", "Happy Independence Day!", 1},
            {"2000-11-01", "All Saints' Day", "", 1},
            {"2000-11-30", "Bonifacio Day", "", 1},
            {"2000-12-25", "Christmas Day", "Merry Christmas!", 1},
            {"2000-12-30", "Rizal Day", "", 1},
            {"2026-04-02", "Maundy Thursday", "", 0},
            {"2026-04-03", "Good Friday", "", 0},
        };
        for (const H& h : rows)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbcoHolidays (HolidayDate, HolidayName, HolidayGreeting, isFixed)"
                                     " values (?, ?, ?, ?)"),
                      {QString::fromLatin1(h.date) + QStringLiteral(" 00:00:00.000"), QString::fromUtf8(h.name),
                       QString::fromUtf8(h.greeting), h.fixed});
    }}; });

// No arguments: the holidays that fall on the server's date (no row on an ordinary day).
const RegisterProcedure holidayToday(u"Build_file..Build_GetHolidayToday", {}, [](ProcedureCall& call) {
    const QDate today = db::Recordset::toDateTime(
        call.connection.openRecordset(QStringLiteral("select getdate() as Today")).value(QStringLiteral("Today"))).date();
    const db::Recordset rs = call.connection.openRecordset(QStringLiteral(
        "select HolidayName, HolidayGreeting from BUILD_FILE..tbcoHolidays"
        " where substr(HolidayDate, 1, 10) = ? or (isFixed = 1 and substr(HolidayDate, 6, 5) = ?)"),
        {today.toString(QStringLiteral("yyyy-MM-dd")), today.toString(QStringLiteral("MM-dd"))});
    return toResult(rs);
});

} // namespace
} // namespace hospitaldb
