#include "charges/frmCharge_stock.h"
#include "charges/rules/ChargeState.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"

namespace charges {

bool Check_LocationID(Program& program, const QString& departmentCode)
{
    const std::optional<QString> location = StockLocationOf(program::connection(program), departmentCode);
    if (!location)
        return false;
    program::state<StockLocation>(program).CurrentLocationID = *location;
    return true;
}

StockCardWriter StockCardOf(Program& program)
{
    return [&program](db::Connection& connection, const QVariantList& arguments) {
        program::components(program).drug->AppendStockCard(connection, arguments);
    };
}

} // namespace charges
