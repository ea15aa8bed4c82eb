/*
 * Opens the walk-in search modally, and tests or loads hemodialysis packages for the assessment
 * window.
 */
#include "cash/NeighbourWindows.h"
#include "cash/CashWindows.h"
#include "cash/frmAssessment.h"
#include "packages/clsBuildPack.h"
#include "platform/components/Components.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/ui/WindowHost.h"
#include "shell/Program.h"

namespace cash {

void ShowCashWalkIn(Program& program)
{
    program.host().showModal(&program.window<frmCashWalkIn>());
}

bool IsPackageCode(Program& program, const QString& text)
{
    const auto& hemo = program.components().hemoMain;
    // Without a hemodialysis component, no text counts as a package code.
    return hemo && hemo->IsPackageCode(text, 0);
}

void LoadAssessPackage(Program& program, const QString& packageCode)
{
    // When the assessment window is not loaded, the package is not loaded and nothing happens.
    if (program.isLoaded<frmAssessment>())
        packages::BuildPack(program).LoadAssessPackage(*program.window<frmAssessment>().grdTable, packageCode);
}

} // namespace cash
