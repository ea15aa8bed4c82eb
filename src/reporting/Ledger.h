#pragma once
#include <QString>
#include <QVariantList>

class Program;

namespace db {
class Connection;
}

// The patient ledger's routines: who the patient is, the statement row, the report values.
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

// The statement row of HEMODIALYSIS..sp_Hemo_PatientInfoForSOA; every value empty when no
// row comes back.
struct StatementRow {
    QString AccountNum, PatientName, Address, Company, HospNum, AdmDate, DcrDate, RoomID, RoomRate, AdmTime, DcrTime,
        BillDate, billTime;
};
StatementRow readStatementRow(db::Connection& connection, const QString& hospNum, const QString& idNum);

// The sixteen values of both printed ledgers, in the reports' order.
QVariantList ledgerParameters(const QString& patientNumber, const QString& accountValue, const StatementRow& row,
                              const QString& hospitalAddress, const QString& employeeName);

// Prints the ledger by department, or the complete ledger with its two subreports.
void PrintLedgerByDepartment(Program& program, const LedgerPatient& kept, const QString& hospNum, const QString& idNum);
void PrintCompleteLedger(Program& program, const LedgerPatient& kept, const QString& hospNum, const QString& idNum);

} // namespace reporting
