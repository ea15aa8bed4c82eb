/*
 * Answers the rate rules from the server. It reads which mark-up switches the settings row holds,
 * whether the server clock falls in the after-five or weekend window, and whether today is a
 * holiday. It also picks the combination that applies, the price it gives, and each item's
 * fixed-rate and first-rate look-ups. Each time check reads the server clock afresh. Only the
 * switches LoadRateSettings stores in RateSettings are kept, and the time checks read them first,
 * so a switched-off rate costs no query.
 */
#include "pricing/rules/Rates.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include <QTime>

namespace pricing {

namespace {

// The settings row; only its first row is read.
const QString kSettings = QStringLiteral("Select * from HemoDialysis..tbHemo_settings");

// A time of day to the second, on the 24-hour clock.
QTime toSecond(const QDateTime& dt)
{
    const QTime t = dt.time();
    return QTime(t.hour(), t.minute(), t.second());
}

// A number rounded to 15 significant digits, as the server's client library hands it over.
double significant15(double value)
{
    return QString::number(value, 'g', 15).toDouble();
}

} // namespace

void LoadRateSettings(db::Connection& connection, RateSettings& s)
{
    const db::Recordset rs = connection.openRecordset(kSettings);
    // Without a row, the settings keep whatever they held before.
    if (rs.eof())
        return;
    s.isAllowAfterFivePMRate = rs.flag(QStringLiteral("isAllowAfterFivePMRate"));
    s.isAllowNewHemoStatRate = rs.flag(QStringLiteral("isAllowNewHemoStatRate"));
    s.isAllowWeekendRate = rs.flag(QStringLiteral("isAllowWeekendRate"));
    s.isAssesmentMarkUp = rs.flag(QStringLiteral("isAssesmentMarkUp"));
    s.IsAllowOPDShowLabSpecimen = rs.flag(QStringLiteral("IsAllowOPDShowLabSpecimen"));
    s.isAllowERRate = rs.flag(QStringLiteral("isAllowERRate"));
    s.isAllowICURate = rs.flag(QStringLiteral("isAllowICURate"));
    s.isAllowHmoPriceToAllPatients = rs.flag(QStringLiteral("isAllowHmoPriceToAllPatients"));
    s.AllowHMOSocializedPricing = rs.flag(QStringLiteral("AllowHMOSocializedPricing"));
    s.ActivatePNF = rs.flag(QStringLiteral("ActivatePNF"));
    s.isForBIR = rs.flag(QStringLiteral("isForBIR"));
}

bool IsAfterFivePM(db::Connection& connection, const RateSettings& settings)
{
    // A switched-off rate is never in effect, and the server is not asked.
    if (!settings.isAllowAfterFivePMRate)
        return false;
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("Select getdate() as Time from patient_data..tbhospitalinfo"));
    if (rs.eof())
        return false;
    // The clock is the server's, not the workstation's. The test starts one second after five, so
    // 17:00:00 is not yet after five and 17:00:01 is.
    return toSecond(rs.dateTime(QStringLiteral("Time"))) >= QTime(17, 0, 1);
}

bool IsWeekendMarkupTime(db::Connection& connection, const RateSettings& settings)
{
    if (!settings.isAllowWeekendRate)
        return false;
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("select getdate()as  Time, * from Patient_data..tbhospitalinfo"));
    if (rs.eof())
        return false;
    const QDateTime now = rs.dateTime(QStringLiteral("Time"));
    const int day = now.date().dayOfWeek();
    // Qt numbers Monday 1 to Sunday 7, so only 6 and 7 pass.
    if (day != Qt::Saturday && day != Qt::Sunday)
        return false;
    const QTime t = toSecond(now);
    const QDateTime start = rs.dateTime(QStringLiteral("dtWeekendStartMarkup"));
    const QDateTime end = rs.dateTime(QStringLiteral("dtWeekendEndMarkup"));
    // Either bound alone is enough, and an empty bound is skipped. Example with start 17:00 and
    // end 08:00: Saturday 18:30 passes by the start, 07:15 passes by the end, and 12:00 fails
    // both.
    return (start.isValid() && t >= toSecond(start)) || (end.isValid() && t <= toSecond(end));
}

bool IsHolidayToday(db::Connection& connection)
{
    // Any row the procedure returns means today is a holiday.
    return !connection.callProcedure(QStringLiteral("Build_file..Build_GetHolidayToday")).eof();
}

QString GetMarkupCase(db::Connection& connection, const RateSettings& settings)
{
    // Every test of a condition is asked, as the original's And does not stop early.
    auto all = [](std::initializer_list<bool> tests) {
        bool result = true;
        for (bool t : tests)
            result = result && t;
        return result;
    };
    // The fullest combination is tested first, so a holiday evening on a weekend gives 7 rather
    // than 6, 5 or 4. Example: a holiday after five on a weekday fails 7 and gives 6. Each test
    // queries the server again.
    if (all({IsHolidayToday(connection), IsWeekendMarkupTime(connection, settings), IsAfterFivePM(connection, settings)}))
        return QStringLiteral("7");
    if (all({IsHolidayToday(connection), IsAfterFivePM(connection, settings)}))
        return QStringLiteral("6");
    if (all({IsHolidayToday(connection), IsWeekendMarkupTime(connection, settings)}))
        return QStringLiteral("5");
    if (all({IsWeekendMarkupTime(connection, settings), IsAfterFivePM(connection, settings)}))
        return QStringLiteral("4");
    if (IsWeekendMarkupTime(connection, settings))
        return QStringLiteral("3");
    if (IsAfterFivePM(connection, settings))
        return QStringLiteral("2");
    if (IsHolidayToday(connection))
        return QStringLiteral("1");
    // X means no mark-up applies.
    return QStringLiteral("X");
}

double ComputeMarkupPrice(db::Connection& connection, const RateSettings& settings, double base)
{
    double holiday = 0, afterFive = 0, weekend = 0, holidayWeekend = 0, holidayAfterFive = 0, weekendAfterFive = 0, maximum = 0;
    {
        const db::Recordset rs = connection.openRecordset(QStringLiteral("Select * from HEMODIALYSIS..tbHemo_settings"));
        // Without a settings row, every percentage stays 0, so a matched case adds nothing to the
        // base.
        if (!rs.eof()) {
            holiday = rs.number(QStringLiteral("HolidayRate"));
            afterFive = rs.number(QStringLiteral("AfterFivePmRate"));
            weekend = rs.number(QStringLiteral("WeekendRate"));
            holidayWeekend = rs.number(QStringLiteral("HolidayAndWeekend"));
            holidayAfterFive = rs.number(QStringLiteral("HolidayAndAfterFivePmRate"));
            weekendAfterFive = rs.number(QStringLiteral("WeekendAfterFive"));
            maximum = rs.number(QStringLiteral("MaxMarkupRate"));
        }
    }
    const QString markupCase = GetMarkupCase(connection, settings);
    double percent = 0;
    // Only the first character picks the rate. X, or anything else, returns the base as passed,
    // without rounding.
    switch (markupCase.at(0).toLatin1()) {
    case '1': percent = holiday; break;
    case '2': percent = afterFive; break;
    case '3': percent = weekend; break;
    case '4': percent = weekendAfterFive; break;
    case '5': percent = holidayWeekend; break;
    case '6': percent = holidayAfterFive; break;
    case '7': percent = maximum; break;
    default: return base;
    }
    const double b = significant15(base);
    // Example: a base of 200 with a 12.5 percent holiday rate gives 200 + 200 × 0.125 = 225.
    return b + b * significant15(percent / 100.0);
}

bool IsNonFixedRateItem(db::Connection& connection, const QString& departmentCode, const QString& itemCode)
{
    // Those two departments always count as fixed-rate, and no query is made.
    if (departmentCode == QLatin1String("CS") || departmentCode == QLatin1String("PH"))
        return false;
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("Select FixRate from Billing..tbBillExamListing where RevenueID = ? and ItemID = ?"),
        {departmentCode, itemCode});
    // An item is non-fixed only when its listing row exists with FixRate exactly "N". A missing
    // row, a null or any other text counts as fixed.
    return !rs.eof() && !rs.isNull(QStringLiteral("FixRate")) && rs.text(QStringLiteral("FixRate")) == QLatin1String("N");
}

double GetOPDFirstRate(db::Connection& connection, const QString& departmentCode, const QString& itemCode)
{
    // The rate mode is "2" only for departments set to the G rate, whose settings are never loaded.
    const db::Recordset rs = connection.callProcedure(
        QStringLiteral("Patient_data..OPD_GetFirstRate"), {departmentCode, itemCode, QStringLiteral("1")});
    // No row gives a rate of 0.
    return rs.eof() ? 0.0 : rs.number(QStringLiteral("NewRate"));
}

} // namespace pricing
