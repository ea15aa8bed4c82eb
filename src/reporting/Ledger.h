#pragma once
#include "reporting/rules/Statement.h"
#include <QString>

class Program;

// The patient ledger's routines: who the patient is, and its two printouts.
namespace reporting {

// The patient the ledger identified when it loaded.
struct LedgerPatient {
    bool found = false;
    QString IDNumber;
    QString HospitalNumber;
    QString LastName, FirstName, MiddleName;
    QString AccountValue;   // in-patient: the admission's account; out-patient: the company
    QString AdmTime, DcrTime;
};

// Looks the number up: an in-patient through the patient-search component, an out-patient
// through the out-patient record class (which may let the user pick a registration). When it
// finds the patient it sets LedgerAdmTime and LedgerDcrTime.
LedgerPatient lookUpLedgerPatient(Program& program, bool inpatient, QString& idNumber);

// Prints the ledger by department, or the complete ledger with its two subreports.
void PrintLedgerByDepartment(Program& program, const LedgerPatient& kept, const QString& hospNum, const QString& idNum);
void PrintCompleteLedger(Program& program, const LedgerPatient& kept, const QString& hospNum, const QString& idNum);

} // namespace reporting
