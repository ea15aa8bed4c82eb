/*
 * Forwards the assessment's package picker to the packages subsystem, passing program and grid
 * unchanged.
 */
#include "assessment/NeighbourWindows.h"
#include "packages/PackagePickers.h"

namespace assessment {

void ShowAssessmentPackagePicker(Program& program, ui::FlexGrid& sourceGrid)
{
    packages::ShowAssessmentPackagePicker(program, sourceGrid);
}

} // namespace assessment
