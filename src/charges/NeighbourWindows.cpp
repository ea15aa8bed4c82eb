/*
 * Forwards Post Charges' calls to neighbouring parts. The hemodialysis number and the package-code
 * check read the hemodialysis main component, giving "" or false without it. Package loading and
 * the package description each go through a packages::BuildPack object made for that call. The
 * package picker and the breakdown open through the packages functions.
 */
#include "charges/NeighbourWindows.h"
#include "packages/PackagePickers.h"
#include "packages/clsBuildPack.h"
#include "packages/frmListPackageCharges.h"
#include "platform/components/Components.h"
#include "platform/components/HemoMainComponent.h"
#include "shell/Program.h"

namespace charges {

QString HemodialysisNumber(Program& program)
{
    const auto& hemo = program.components().hemoMain;
    return hemo ? hemo->strHnumber : QString();
}

bool IsPackageCode(Program& program, const QString& text)
{
    const auto& hemo = program.components().hemoMain;
    return hemo && hemo->IsPackageCode(text, 0);
}

void LoadPackage(Program& program, ui::FlexGrid& grid, const QString& packageCode)
{
    packages::BuildPack(program).LoadPackage(grid, packageCode);
}

QString PackageDescription(Program& program)
{
    return packages::BuildPack(program).strDescription;
}

void ShowPackagePicker(Program& program, ui::FlexGrid& grid)
{
    packages::ShowPostChargesPackagePicker(program, grid);
}

void ShowPackageBreakdown(Program& program, const QString& idNum, const QString& refNum, const QString& packageCode,
                          const QString& packageName)
{
    packages::ShowPackageBreakdown(program, idNum, refNum, packageCode, packageName);
}

} // namespace charges
