#pragma once
#include <QString>

class Program;

namespace program {

// The main window's patient gates shared with the datasheet's side buttons.

// An admission (PatientType "I") or registration with this number exists in the table of its kind.
bool CheckPatientAccount(Program& program, const QString& idNum);

// Whether a work window's gate reads the billing date of the banner's patient, the patient the
// window opens for (a date: the account is closed). The date is the main window's hidden box,
// written with the banner; the patient list's highlighted row may be another patient.
enum class BillingDateSource {
    None,                     // the account is not looked at
    Banner,                   // the banner's patient
    BannerUnlessReceivable,   // the banner's patient; in receivable entry a closed account passes
                              // when the receivable entry list offers it (late charges)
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

// Receivable entry ends (the receivable entry list's Close, or a list that could not be opened):
// the mode is off, the patient list and the registration come back on, the other work buttons
// as the employee's rights say, and Post Charge has its own caption again.
void EndReceivableEntry(Program& program);

// The closed-account messages of Post Charges and of the other work windows.
QString PostChargesClosedText();
QString WorkWindowClosedText();

} // namespace program
