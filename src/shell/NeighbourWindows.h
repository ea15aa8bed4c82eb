#pragma once

class Program;

// Windows of other subsystems that the main window's commands open. Each is a seam: the issue
// that builds the window connects it here, together with the command's own checks.
namespace shell {

// The cash assessment (Cash Assess.).
void ShowCashAssessment(Program& program);
// The nurse work screen frmFinal, modally (Nurse Activity).
void ShowNurseDatasheet(Program& program);
// The same datasheet, modeless.
void ShowNurseDatasheetModeless(Program& program);
// The Post Charges window frmCharge, modally (Post Charge).
void ShowPostCharges(Program& program);
// The supply request frmCSREntry, modally (CSR Request).
void ShowCsrRequest(Program& program);
// The pharmacy request frmPHEntry, modally (Pharmacy).
void ShowPharmacyRequest(Program& program);
// The discharge notice list frmDischargeNotice, modally (Maintenance > Discharge Notice).
void ShowDischargeNotice(Program& program);
// The assessment status frmAssessStatus, modally (Maintenance > Assessment Status).
void ShowAssessmentStatus(Program& program);
void ShowBuildPackage(Program& program);
// The charge-slip sequence frmChargeSlipVerification, modally (the hidden Maintenance >
// Change Charge Slip).
void ShowChargeSlipSequence(Program& program);

// The department the signed-in user works in (this station's) becomes the department of the
// windows that charge by it: the paid-request window's examinations and the posting department
// of the older windows' charge lines.
void TakeUserDepartment(Program& program);

} // namespace shell
