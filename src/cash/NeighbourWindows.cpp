#include "cash/NeighbourWindows.h"
#include "cash/CashWindows.h"
#include "platform/ui/WindowHost.h"
#include "shell/Program.h"

namespace cash {

void ShowCashWalkIn(Program& program)
{
    program.host().showModal(&program.window<frmCashWalkIn>());
}

bool IsPackageCode(Program&, const QString&)
{
    return false;
}

void LoadAssessPackage(Program&, const QString&) {}

} // namespace cash
