#include "shell/NeighbourWindows.h"

namespace shell {

// None of these windows is part of the program yet.
void ShowCashAssessment(Program&) {}
void ShowNurseDatasheet(Program&) {}
void ShowPostCharges(Program&) {}
void ShowCsrRequest(Program&) {}
void ShowPharmacyRequest(Program&) {}
void ShowDischargeNotice(Program&) {}
void ShowAssessmentStatus(Program&) {}

} // namespace shell
