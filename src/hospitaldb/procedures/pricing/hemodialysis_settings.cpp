// HEMODIALYSIS: the settings row of rate switches and mark-up percentages, shared with the
// suite's hemodialysis module, and the procedure that saves it.
#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

const RegisterSchema hemoSettings([] { return SchemaPart{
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
    }}; });

// The settings window's 23 values, in its order: the stat, holiday, after-5 PM and weekend
// switches, the chemistry-only and all-revenues switches, ten rates, the Saturday start and end,
// the assessment and post-charge mark-up switches, the Sunday start and end, and the specimen
// switch. Replaces what the window shows and keeps the rest of the row.
// The parameters are named after the columns they set.
const char* const settingsParams[] = {
    "@isAllowNewHemoStatRate", "@isAllowHolidayRate", "@isAllowAfterFivePMRate", "@isAllowWeekendRate",
    "@isAllowAfterFiveLabChemOnly", "@isAllowAfterFiveAllRevenues", "@HemoStatRate", "@HolidayRate", "@AfterFivePmRate",
    "@WeekendRate", "@MaxMarkupRate", "@StatAndAfterFivePmRate", "@StatAndWeekendRate", "@HolidayAndWeekend",
    "@HolidayAndAfterFivePmRate", "@WeekendAfterFive", "@dtWeekendStartMarkup", "@dtWeekendEndMarkup", "@isAssesmentMarkUp",
    "@isPostChargeMarkUp", "@dtSundayStartMarkup", "@dtSundayEndMarkup", "@IsAllowOPDShowLabSpecimen"};

const RegisterProcedure saveSettings(u"Hemodialysis..spHEmo_SaveSettings",
                                     [] { return QList<Param>(std::begin(settingsParams), std::end(settingsParams)); }, [](ProcedureCall& call) {
    auto stamp = [&](const char* name) -> QVariant {
        const QDateTime dt = db::Recordset::toDateTime(call.value(name));
        return dt.isValid() ? QVariant(db::Recordset::storedText(dt)) : QVariant();
    };
    // Numbers arrive as text: blank reads as 0, anything else must be a number its column
    // (numeric(18,4) on the server) can hold, as on the server.
    auto number = [&](const char* name) -> QVariant {
        const QString text = call.arg(name).trimmed();
        if (text.isEmpty())
            return 0;
        return numericArg(text, text::kRateColumn);
    };
    QStringList assignments;
    QVariantList values;
    for (const char* name : settingsParams) {
        const QString column = QString::fromLatin1(name + 1);
        assignments << column + QStringLiteral(" = ?");
        values << (column.startsWith(QLatin1String("dt")) ? stamp(name) : number(name));
    }
    if (call.connection.openRecordset(QStringLiteral("select count(*) as n from HEMODIALYSIS..tbHemo_settings")).number(QStringLiteral("n")) == 0)
        call.connection.execute(QStringLiteral("insert into HEMODIALYSIS..tbHemo_settings (isAllowOFWRate) values (0)"));
    call.connection.execute(QStringLiteral("update HEMODIALYSIS..tbHemo_settings set ") + assignments.join(QStringLiteral(", ")), values);
    return db::Result{};
});

} // namespace
} // namespace hospitaldb
