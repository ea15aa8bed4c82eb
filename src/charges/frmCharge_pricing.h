#pragma once
// Post Charges' window side, service prices: the rules' ServiceUnitPrice (rules/ServicePrice)
// on the program's connection and rate settings, with the class rates of the item the code
// search found.
#include "charges/rules/ServicePrice.h"
#include "platform/components/CodeSearch.h"

class Program;

namespace charges {

// The query's class rates (rateA and classRate) from the item the code search found; the item is
// copied, so the query may outlive it.
void SetClassRates(ServicePriceQuery& query, const components::clsCodeSearch::OtherRevenueItem& item);

// The unit price of a service row (ServiceUnitPrice of the rules) on the program's connection,
// with the program's rate settings, which it loads afresh first.
QString ServiceUnitPrice(Program& program, const ServicePriceQuery& query);

} // namespace charges
