#pragma once

class Program;

namespace assessment {

// frmAssessmentEntry, modally, on the patient of ChargeContext (Cash Assess., F9, and the
// datasheet's side button).
void ShowAssessmentEntry(Program& program);
// frmAssessStatus, modally (Maintenance > Assessment Status, and the datasheet's side button).
void ShowAssessStatus(Program& program);

} // namespace assessment
