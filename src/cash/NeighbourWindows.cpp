#include "cash/NeighbourWindows.h"

namespace cash {

void ShowCashWalkIn(Program&) {}

bool IsPackageCode(Program&, const QString&)
{
    return false;
}

void LoadAssessPackage(Program&, const QString&) {}

} // namespace cash
