#include "charges/ChargeStock.h"
#include "charges/ChargeState.h"
#include "charges/rules/ChargeChecks.h"
#include "shell/Program.h"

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
