#pragma once

class Program;

namespace assessment {

// frmAssessmentEntry, modally, on the patient of ChargeContext (Cash Assess., F9, and the
// datasheet's side button).
void ShowAssessmentEntry(Program& program);
// frmAssessStatus, modally (Maintenance > Assessment Status, and the datasheet's side button).
void ShowAssessStatus(Program& program);
// The main window's Cash Assess.: a selected patient, then the right as the File menu's entry
// holds it; the banner's patient becomes ChargeContext's, then the assessment entry.
void ShowCashAssessment(Program& program);

} // namespace assessment
