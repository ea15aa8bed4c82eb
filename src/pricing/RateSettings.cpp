/*
 * Adapts the rate rules to a Program: each function takes the program's connection and its one
 * shared RateSettings and forwards to the connection-taking overload of the same name.
 * LoadRateSettings writes the switches into that shared state, and the checks that take settings
 * read whatever it last stored.
 */
#include "pricing/RateSettings.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"

namespace pricing {

void LoadRateSettings(Program& program)
{
    LoadRateSettings(program::connection(program), program::state<RateSettings>(program));
}

bool IsAfterFivePM(Program& program)
{
    return IsAfterFivePM(program::connection(program), program::state<RateSettings>(program));
}

bool IsWeekendMarkupTime(Program& program)
{
    return IsWeekendMarkupTime(program::connection(program), program::state<RateSettings>(program));
}

bool IsHolidayToday(Program& program)
{
    // The holiday look-up needs no switches, so only the connection is passed.
    return IsHolidayToday(program::connection(program));
}

QString GetMarkupCase(Program& program)
{
    return GetMarkupCase(program::connection(program), program::state<RateSettings>(program));
}

double ComputeMarkupPrice(Program& program)
{
    // The base price is read from the program's MarkupInput at the moment of the call, so the
    // caller must write it there first.
    return ComputeMarkupPrice(program::connection(program), program::state<RateSettings>(program), program::state<MarkupInput>(program).MarkupBasePrice);
}

bool IsNonFixedRateItem(Program& program, const QString& departmentCode, const QString& itemCode)
{
    return IsNonFixedRateItem(program::connection(program), departmentCode, itemCode);
}

double GetOPDFirstRate(Program& program, const QString& departmentCode, const QString& itemCode)
{
    return GetOPDFirstRate(program::connection(program), departmentCode, itemCode);
}

} // namespace pricing
