#pragma once

#include <QString>

class Program;

// Windows of the cash and walk-in subsystem that a later issue builds. Each is a seam: the issue
// that builds the window connects it here.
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
