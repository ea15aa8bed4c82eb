/*
 * Finds a department's stock location through StockLocationOf and records it as the program's
 * StockLocation.CurrentLocationID. A department with none leaves that value unchanged.
 */
#include "charges/ChargeStock.h"
#include "platform/program/ChargeState.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/program/Program.h"

namespace charges {

bool Check_LocationID(Program& program, const QString& departmentCode)
{
    const std::optional<QString> location = StockLocationOf(program.connection(), departmentCode);
    if (!location)
        return false;
    program.state<StockLocation>().CurrentLocationID = *location;
    return true;
}

} // namespace charges
