// HEMODIALYSIS: the settings row of rate switches and mark-up percentages, shared with the
// suite's hemodialysis module, and the procedure that saves it.
#include "platform/db/DbError.h"
#include "platform/hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

const RegisterSchema hemoSettings({
    QStringLiteral("HEMODIALYSIS.tbHemo_settings"),
    {QStringLiteral(
        "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbHemo_settings ("
        " isAllowNewHemoStatRate bit, HemoStatRate numeric, isAllowHolidayRate bit, HolidayRate numeric,"
        " isAllowAfterFivePMRate bit, AfterFivePmRate numeric, isAllowAfterFiveLabChemOnly bit,"
        " isAllowAfterFiveAllRevenues bit, isAllowWeekendRate bit, WeekendRate numeric, WeekendAfterFive numeric,"
        " HolidayAndWeekend numeric, HolidayAndAfterFivePmRate numeric, MaxMarkupRate numeric,"
        " StatAndAfterFivePmRate numeric, StatAndWeekendRate numeric, isAssesmentMarkUp bit, isPostChargeMarkUp bit,"
        " isAllowafter11amMarkup bit, isAllowOFWRate bit, IsAllowOPDShowLabSpecimen bit, isAllowERRate bit,"
        " isAllowICURate bit, isAllowHmoPriceToAllPatients bit, AllowHMOSocializedPricing bit, ActivatePNF bit,"
        " isForBIR bit, dtWeekendStartMarkup datetime, dtWeekendEndMarkup datetime,"
        " dtSundayStartMarkup datetime, dtSundayEndMarkup datetime)")},
    [](db::Connection& c) {
        c.execute(QStringLiteral(
            "insert into HEMODIALYSIS..tbHemo_settings (isAllowNewHemoStatRate, HemoStatRate, isAllowHolidayRate, HolidayRate,"
            " isAllowAfterFivePMRate, AfterFivePmRate, isAllowAfterFiveLabChemOnly, isAllowAfterFiveAllRevenues,"
            " isAllowWeekendRate, WeekendRate, WeekendAfterFive, HolidayAndWeekend, HolidayAndAfterFivePmRate, MaxMarkupRate,"
            " StatAndAfterFivePmRate, StatAndWeekendRate, isAssesmentMarkUp, isPostChargeMarkUp, isAllowafter11amMarkup,"
            " isAllowOFWRate, IsAllowOPDShowLabSpecimen, isAllowERRate, isAllowICURate, isAllowHmoPriceToAllPatients,"
            " AllowHMOSocializedPricing, ActivatePNF, isForBIR, dtWeekendStartMarkup, dtWeekendEndMarkup,"
            " dtSundayStartMarkup, dtSundayEndMarkup)"
            " values (1, 20, 1, 10, 1, 15, 1, 0, 1, 10, 20, 20, 25, 30, 30, 30, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,"
            " '1900-01-01 17:00:00.000', '1900-01-01 08:00:00.000', '1900-01-01 00:00:00.000', '1900-01-01 23:59:59.000')"));
    },
    50});

// The settings window's 23 values, in its order: the stat, holiday, after-5 PM and weekend
// switches, the chemistry-only and all-revenues switches, ten rates, the Saturday start and end,
// the assessment and post-charge mark-up switches, the Sunday start and end, and the specimen
// switch. Replaces what the window shows and keeps the rest of the row.
const RegisterProcedure saveSettings(QStringLiteral("Hemodialysis..spHEmo_SaveSettings"), [](ProcedureCall& call) {
    auto stamp = [&](int i) -> QVariant {
        const QDateTime dt = db::Recordset::toDateTime(call.value(i));
        return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))) : QVariant();
    };
    // Numbers arrive as text: blank reads as 0, anything else must be a number, as on the server.
    auto number = [&](int i) -> QVariant {
        const QString text = call.arg(i).trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok)
            throw db::DbError(QStringLiteral("Error converting data type varchar to numeric."));
        return value;
    };
    const QVariantList values{
        number(0), number(1), number(2), number(3), number(4), number(5), number(6), number(7), number(8), number(9),
        number(10), number(11), number(12), number(13), number(14), number(15), stamp(16), stamp(17), number(18),
        number(19), stamp(20), stamp(21), number(22)};
    if (call.connection.openRecordset(QStringLiteral("select count(*) as n from HEMODIALYSIS..tbHemo_settings")).number(QStringLiteral("n")) == 0)
        call.connection.execute(QStringLiteral("insert into HEMODIALYSIS..tbHemo_settings (isAllowOFWRate) values (0)"));
    call.connection.execute(QStringLiteral(
        "update HEMODIALYSIS..tbHemo_settings set isAllowNewHemoStatRate = ?, isAllowHolidayRate = ?,"
        " isAllowAfterFivePMRate = ?, isAllowWeekendRate = ?, isAllowAfterFiveLabChemOnly = ?,"
        " isAllowAfterFiveAllRevenues = ?, HemoStatRate = ?, HolidayRate = ?, AfterFivePmRate = ?, WeekendRate = ?,"
        " MaxMarkupRate = ?, StatAndAfterFivePmRate = ?, StatAndWeekendRate = ?, HolidayAndWeekend = ?,"
        " HolidayAndAfterFivePmRate = ?, WeekendAfterFive = ?, dtWeekendStartMarkup = ?, dtWeekendEndMarkup = ?,"
        " isAssesmentMarkUp = ?, isPostChargeMarkUp = ?, dtSundayStartMarkup = ?, dtSundayEndMarkup = ?,"
        " IsAllowOPDShowLabSpecimen = ?"), values);
    return db::Result{};
});

} // namespace
} // namespace hospitaldb
