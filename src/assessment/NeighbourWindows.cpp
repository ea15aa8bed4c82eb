#include "assessment/NeighbourWindows.h"

namespace assessment {

// The Packages subsystem is not part of the program yet.
void ShowAssessmentPackagePicker(Program&, ui::FlexGrid&) {}

} // namespace assessment
