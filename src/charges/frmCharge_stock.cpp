/*
 * Ties the rules' stock lookups to the program. A department's location goes into StockLocation,
 * the AllowZeroOnHand switch is read from the hospital values, a quantity is checked against what
 * is on hand, and stock-card rows are forwarded to the drug component.
 */
#include "charges/frmCharge_stock.h"
#include "charges/rules/ChargeState.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/db/Recordset.h"

namespace charges {

bool Check_LocationID(Program& program, const QString& departmentCode)
{
    const std::optional<QString> location = StockLocationOf(program::connection(program), departmentCode);
    if (!location)
        return false;
    program::state<StockLocation>(program).CurrentLocationID = *location;
    return true;
}

bool StockSwitchOn(Program& program)
{
    return db::Recordset::toFlag(program::hospital(program).AllowZeroOnHand);
}

std::optional<double> StockShortOf(Program& program, const QString& itemCode, const QString& locationId, double quantity)
{
    // With the switch off the database is not read at all.
    if (!StockSwitchOn(program))
        return std::nullopt;
    const double onHand = GetStockOnHand(program::connection(program), itemCode, locationId);
    // An equal quantity passes: with 5 on hand, 5 gives nothing and 6 gives 5.
    if (quantity > onHand)
        return onHand;
    return std::nullopt;
}

StockCardWriter StockCardOf(Program& program)
{
    // The writer holds the program by reference and looks up the drug component at each call, not
    // when the writer is made.
    return [&program](db::Connection& connection, const QVariantList& arguments) {
        program::components(program).drug->AppendStockCard(connection, arguments);
    };
}

} // namespace charges
