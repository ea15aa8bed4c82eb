/*
 * Adapts the rules' service pricing to the program: it copies a found item's class rates into the
 * query and prices it on the program's connection and rate settings.
 */
#include "charges/frmCharge_pricing.h"
#include "pricing/rules/Rates.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"

namespace charges {

void SetClassRates(ServicePriceQuery& query, const components::clsCodeSearch::OtherRevenueItem& item)
{
    query.rateA = item.RateA;
    query.classRate = [item](const QString& roomClass) { return item.rate(roomClass); };
}

QString ServiceUnitPrice(Program& program, const ServicePriceQuery& query)
{
    return ServiceUnitPrice(program::connection(program), program::state<pricing::RateSettings>(program), query);
}

} // namespace charges
