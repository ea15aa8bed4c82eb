#pragma once

class Program;

namespace ui {
class FlexGrid;
}

// What the assessment uses of subsystems that are not built yet; the issue that builds the
// neighbour connects it here.
namespace assessment {

// The assessment's package picker (frmOPDPackage), modally, with the entry grid as its
// SourceGrid and ChargesType "Assessment": on Accept it appends the package's lines and sets
// ChosenPackageCode; on Exit it clears ChosenPackageCode. Connected: the packages subsystem.
void ShowAssessmentPackagePicker(Program& program, ui::FlexGrid& sourceGrid);

} // namespace assessment
