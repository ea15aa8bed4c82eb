#include "assessment/AssessmentWindows.h"

namespace assessment {

// The entry window and the status list are not on screen yet; their rules are in
// AssessmentRules and AssessmentSave.
void ShowAssessmentEntry(Program&) {}
void ShowAssessStatus(Program&) {}

} // namespace assessment
