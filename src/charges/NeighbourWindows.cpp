#include "charges/NeighbourWindows.h"
#include "platform/components/Components.h"
#include "shell/Program.h"

namespace charges {

QString HemodialysisNumber(Program& program)
{
    const auto& hemo = program.components().hemoMain;
    return hemo ? hemo->strHnumber : QString();
}

bool IsPackageCode(Program& program, const QString& text)
{
    const PackageSeams& seams = program.state<PackageSeams>();
    return seams.isPackageCode ? seams.isPackageCode(text) : false;
}

void LoadPackage(Program& program, ui::FlexGrid& grid, const QString& packageCode)
{
    const PackageSeams& seams = program.state<PackageSeams>();
    if (seams.loadPackage)
        seams.loadPackage(grid, packageCode);
}

QString PackageDescription(Program& program)
{
    const PackageSeams& seams = program.state<PackageSeams>();
    return seams.description ? seams.description() : QString();
}

void ShowPackagePicker(Program& program, ui::FlexGrid& grid)
{
    const PackageSeams& seams = program.state<PackageSeams>();
    if (seams.showPicker)
        seams.showPicker(grid);
}

} // namespace charges
