#pragma once
#include <QString>

class Program;

namespace ui {
class FlexGrid;
}

// What Post Charges uses of subsystems that are not built yet. Each is a seam: the issue that
// builds the neighbour connects it here.
namespace charges {

// The hemodialysis main component's strHnumber, read at each posting ("" while nothing sets it).
// Connected: the component's own member.
QString HemodialysisNumber(Program& program);

// The hemodialysis main component's package-code check (IsPackageCode with the text and 0).
// Connected: the component and the package class.
bool IsPackageCode(Program& program, const QString& text);
// clsBuildPack.LoadPackage: the package's items into the entry grid from its last row on; and
// clsBuildPack.strDescription afterwards.
void LoadPackage(Program& program, ui::FlexGrid& grid, const QString& packageCode);
QString PackageDescription(Program& program);
// frmListPackage shown modally with the entry grid as its SourceGrid.
void ShowPackagePicker(Program& program, ui::FlexGrid& grid);

// frmListPackageCharges (the breakdown of a posted package charge) shown modally.
void ShowPackageBreakdown(Program& program, const QString& idNum, const QString& refNum, const QString& packageCode,
                          const QString& packageName);

} // namespace charges
