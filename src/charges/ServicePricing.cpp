/*
 * Prices a service row through the connection-level ServiceUnitPrice. It passes the program's
 * connection, its RateSettings state, the row's fields, the item's RateA and a callback that reads
 * the item's rate for a room class.
 */
#include "charges/ServicePricing.h"
#include "charges/rules/ServicePrice.h"
#include "pricing/rules/Rates.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"

namespace charges {

QString ServiceUnitPrice(Program& program, const ServicePriceInput& in)
{
    const components::clsCodeSearch::OtherRevenueItem& item = in.item;
    return ServiceUnitPrice(program::connection(program), program::state<pricing::RateSettings>(program),
                            {in.department, in.itemCode, in.patInOut, in.idNum, in.roomClassId, in.currentPrice, item.RateA,
                             [&item](const QString& roomClass) { return item.rate(roomClass); }});
}

} // namespace charges
