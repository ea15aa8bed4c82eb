#pragma once

#include <QString>

class Program;

// Windows the older assessment reaches: the walk-in list, and the package test and loader that
// a later issue builds (seams: the issue that builds them connects them here).
namespace cash {

// The cash-patient search frmCashWalkIn, modally, for the name in CashSession::WalkInSearchName;
// a patient chosen there is handed to frmAssessment::CashPatientChosen.
void ShowCashWalkIn(Program& program);

// The hemodialysis package test of the older assessment grid's department cell: true when the
// text is a package's code (the hemodialysis main component).
bool IsPackageCode(Program& program, const QString& text);
// The older assessment's package loader (LoadAssessPackage): the package's lines into the grid.
void LoadAssessPackage(Program& program, const QString& packageCode);

} // namespace cash
