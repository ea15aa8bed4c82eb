#include "cash/NeighbourWindows.h"

namespace cash {

void ShowCashWalkIn(Program&) {}

} // namespace cash
