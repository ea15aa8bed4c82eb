/*
 * Fills the program's shared hand-off table with this subsystem's entry points: the two package
 * pickers, the package breakdown window, and two loaders that read a package through the session's
 * clsBuildPack.
 */
#include "packages/PackagesHandoffs.h"
#include "packages/PackagePickers.h"
#include "packages/clsBuildPack.h"
#include "packages/frmListPackageCharges.h"
#include "platform/program/Handoffs.h"

namespace packages {

void registerHandoffs()
{
    program::Handoffs& all = program::handoffs();
    all.openPackagePicker.set(&ShowPostChargesPackagePicker);
    all.loadPackage.set([](Program& program, const QString& packageCode) {
        clsBuildPack& pack = BuildPack(program);
        program::LoadedPackage package;
        package.lines = pack.LoadPackage(packageCode);
        package.name = pack.strDescription;
        return package;
    });
    all.openPackageBreakdown.set(&ShowPackageBreakdown);
    all.openAssessmentPackagePicker.set(&ShowAssessmentPackagePicker);
    all.loadAssessPackage.set([](Program& program, ui::FlexGrid& grid, const QString& packageCode) {
        BuildPack(program).LoadAssessPackage(grid, packageCode);
    });
}

} // namespace packages
