#pragma once
#include <QString>

class Program;

namespace program {

// The patient the work windows act on, as the patient search or the receivable list chose it.
// It is kept once, here; the main window's banner only shows it, and shows each change at once.
// Empty while no patient is selected.
struct CurrentPatient {
    QString HospNum;       // hospital number (patient ID)
    QString IdNum;         // admission or registration number
    QString Name;
    QString Kind;          // "I" in-patient, "O" out-patient (a receivable's kind as its list gives it)
    QString BillingDate;   // the account's billing date; "" while the account is open
};

// The current patient (every field "" before one is selected).
const CurrentPatient& currentPatient(Program& p);

// Makes `patient` the current patient; the banner shows it.
void setCurrentPatient(Program& p, const CurrentPatient& patient);

// No patient is current any more; the banner is emptied.
void clearCurrentPatient(Program& p);

} // namespace program
