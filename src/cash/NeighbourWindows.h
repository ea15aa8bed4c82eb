#pragma once

class Program;

// Windows of the cash and walk-in subsystem that a later issue builds. Each is a seam: the issue
// that builds the window connects it here.
namespace cash {

// The cash-patient search frmCashWalkIn, modally, for the name in CashSession::WalkInSearchName;
// a patient chosen there is handed to frmAssessment::CashPatientChosen.
void ShowCashWalkIn(Program& program);

} // namespace cash
