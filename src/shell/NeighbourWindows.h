#pragma once
#include <QString>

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

// Where a work window's gate reads the selected patient's billing date (a date: the account is
// closed).
enum class BillingDateSource {
    None,            // the account is not looked at
    MainWindow,      // the main window's hidden box, except in receivable entry
    PatientSearch,   // the patient list's selected patient, while the list is loaded
};

// The tool bar's gate before a patient's work window: the user's right (`hasRight`: the
// button or menu entry that opens it is enabled), a selected patient, an account still open.
// The first that fails is said (`closedText` for a closed account) and the answer is false.
// `patientFirst` asks for the patient before the right.
struct WorkGate {
    bool hasRight = false;
    QString closedText;
    BillingDateSource billingDate = BillingDateSource::None;
    bool patientFirst = false;
};
bool PassWorkGate(Program& program, const WorkGate& gate);

// The closed-account messages of Post Charges and of the other work windows.
QString PostChargesClosedText();
QString WorkWindowClosedText();

} // namespace shell
