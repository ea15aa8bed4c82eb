#pragma once
#include <QString>

namespace db {
class Connection;
}

namespace pricing {

// The rate switches of HEMODIALYSIS..tbHemo_settings, one per column the program consults;
// false at start, refreshed only by LoadRateSettings (the program keeps one set).
struct RateSettings {
    bool isAllowAfterFivePMRate = false;
    bool isAllowNewHemoStatRate = false;
    bool isAllowWeekendRate = false;
    bool isAssesmentMarkUp = false;
    bool IsAllowOPDShowLabSpecimen = false;
    bool isAllowERRate = false;
    bool isAllowICURate = false;
    bool isAllowHmoPriceToAllPatients = false;
    bool AllowHMOSocializedPricing = false;
    bool ActivatePNF = false;
    bool isForBIR = false;
};

// Reads the settings row into RateSettings: a switch is on for any number but 0 (a null is off).
// With no row every switch keeps its value.
void LoadRateSettings(db::Connection& connection, RateSettings& settings);

// The time rules. Each reads the server's clock with a query of its own when asked.
// After 5 PM: from 17:00:01 to 23:59:59, and only while isAllowAfterFivePMRate is on.
bool IsAfterFivePM(db::Connection& connection, const RateSettings& settings);
// A Saturday or Sunday at or after the hospital row's weekend start time or at or before its end
// time, only while isAllowWeekendRate is on. A null bound matches no time.
bool IsWeekendMarkupTime(db::Connection& connection, const RateSettings& settings);
// Build_file..Build_GetHolidayToday answers a row (no switch).
bool IsHolidayToday(db::Connection& connection);

// "7" holiday, weekend and after 5 PM; "6" holiday and after 5 PM; "5" holiday and weekend;
// "4" weekend and after 5 PM; "3" weekend; "2" after 5 PM; "1" holiday; "X" none. Every
// condition asks all of its tests afresh.
QString GetMarkupCase(db::Connection& connection, const RateSettings& settings);

// The base price raised by the percentage of the current case (read from the settings row on
// each call; no row, or case "X", gives the base price).
double ComputeMarkupPrice(db::Connection& connection, const RateSettings& settings, double basePrice);

// True when the item's price is typed: its FixRate in Billing..tbBillExamListing is exactly "N".
// Central supply ("CS") and pharmacy ("PH") items never are, without asking the server.
bool IsNonFixedRateItem(db::Connection& connection, const QString& departmentCode, const QString& itemCode);

// The item's out-patient first rate from Patient_data..OPD_GetFirstRate (rate mode "1"); 0 when none.
double GetOPDFirstRate(db::Connection& connection, const QString& departmentCode, const QString& itemCode);

} // namespace pricing
