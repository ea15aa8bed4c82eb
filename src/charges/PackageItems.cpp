/*
 * Passes the program-level PackageItems to the connection-level one, with the program's connection
 * and the stock card StockCardOf gives.
 */
#include "charges/PackageItems.h"
#include "charges/ChargeStock.h"
#include "platform/program/ProgramAccess.h"

namespace charges {

void PackageItems(Program& program, const QString& slip, const QString& packageCode, int sign, const PackageContext& context)
{
    PackageItems(program::connection(program), slip, packageCode, sign, context, StockCardOf(program));
}

} // namespace charges
