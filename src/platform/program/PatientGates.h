#pragma once
#include <QString>

class Program;

namespace shell {

// The main window's patient gates shared with the datasheet's side buttons.

// An admission (PatientType "I") or registration with this number exists in the table of its kind.
bool CheckPatientAccount(Program& program, const QString& idNum);

// The room class of an admission's room: "A" when the admission is not found, "" when its room
// has no class.
QString GetRoomClass(Program& program, const QString& idNum);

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
