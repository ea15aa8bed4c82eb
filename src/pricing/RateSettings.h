#pragma once
#include "pricing/rules/Rates.h"

class Program;

namespace pricing {

// The base price of one assessment line, written just before ComputeMarkupPrice
// (program::state<MarkupInput>(program).MarkupBasePrice).
struct MarkupInput {
    double MarkupBasePrice = 0.0;
};

// The rate rules as the windows ask them: on the signed-in user's connection, with the
// program's one set of switches (program::state<RateSettings>(program)) and, for the mark-up price,
// its MarkupBasePrice.
void LoadRateSettings(Program& program);
bool IsAfterFivePM(Program& program);
bool IsWeekendMarkupTime(Program& program);
bool IsHolidayToday(Program& program);
QString GetMarkupCase(Program& program);
double ComputeMarkupPrice(Program& program);
bool IsNonFixedRateItem(Program& program, const QString& departmentCode, const QString& itemCode);
double GetOPDFirstRate(Program& program, const QString& departmentCode, const QString& itemCode);

} // namespace pricing
