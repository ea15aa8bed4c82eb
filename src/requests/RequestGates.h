#pragma once

class Program;

namespace requests {

// The main window's CSR Request and Pharmacy: the right, a selected patient, an open account,
// the department's cash-basis flag read afresh (no tbpatient2 row: no cash basis); then the
// supply request frmCSREntry or the pharmacy request frmPHEntry, modally.
void ShowCsrRequest(Program& program);
void ShowPharmacyRequest(Program& program);

} // namespace requests
