// The package pickers and loaders that Post Charges and the assessments open.
#include "packages/PackagePickers.h"
#include "packages/clsBuildPack.h"
#include "packages/frmListPackageCharges.h"
#include "platform/program/Handoffs.h"

namespace packages {
namespace {

[[maybe_unused]] const bool registered = [] {
    Handoffs& all = handoffs();
    all.openPackagePicker.set(&ShowPostChargesPackagePicker);
    all.loadPackage.set([](Program& program, ui::FlexGrid& entry, const QString& packageCode) {
        BuildPack(program).LoadPackage(entry, packageCode);
        return BuildPack(program).strDescription;
    });
    all.openPackageBreakdown.set(&ShowPackageBreakdown);
    all.openAssessmentPackagePicker.set(&ShowAssessmentPackagePicker);
    all.loadAssessPackage.set([](Program& program, ui::FlexGrid& grid, const QString& packageCode) {
        BuildPack(program).LoadAssessPackage(grid, packageCode);
    });
    return true;
}();

} // namespace
} // namespace packages
