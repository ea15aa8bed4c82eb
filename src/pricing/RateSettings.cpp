#include "pricing/RateSettings.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/Program.h"

namespace pricing {

void LoadRateSettings(Program& program)
{
    LoadRateSettings(program.connection(), program.state<RateSettings>());
}

bool IsAfterFivePM(Program& program)
{
    return IsAfterFivePM(program.connection(), program.state<RateSettings>());
}

bool IsWeekendMarkupTime(Program& program)
{
    return IsWeekendMarkupTime(program.connection(), program.state<RateSettings>());
}

bool IsHolidayToday(Program& program)
{
    return IsHolidayToday(program.connection());
}

QString GetMarkupCase(Program& program)
{
    return GetMarkupCase(program.connection(), program.state<RateSettings>());
}

double ComputeMarkupPrice(Program& program)
{
    return ComputeMarkupPrice(program.connection(), program.state<RateSettings>(), program.state<MarkupInput>().MarkupBasePrice);
}

bool IsNonFixedRateItem(Program& program, const QString& departmentCode, const QString& itemCode)
{
    return IsNonFixedRateItem(program.connection(), departmentCode, itemCode);
}

double GetOPDFirstRate(Program& program, const QString& departmentCode, const QString& itemCode)
{
    return GetOPDFirstRate(program.connection(), departmentCode, itemCode);
}

} // namespace pricing
