#pragma once
#include <QString>

class Program;

namespace patients {

struct OutpatientRegistration;

// Finds one out-patient registration by its number and keeps its fields; when the number does
// not lead to exactly one registration the user picks one in frmRegisteredOPD.
// One shared instance per run: program::state<clsOutpatientSearch>(program) after attach(program).
class clsOutpatientSearch {
public:
    void attach(Program& program) { m_program = &program; }
    // True when a registration was found (the only match, or the row the user chose); its
    // fields are then in the properties. A false result leaves them as they were.
    bool ValidatePatient(QString& IdNum);

    // Read-only text of the last registration found (dates "mm/dd/yyyy", times "hh:mmAM/PM").
    QString IDNumber, HospitalNumber, LastName, FirstName, MiddleName, AccountNum, Company, AdmDate, AdmTime,
        DcrDate, DcrTime, BillingDate, Sex, BirthDate, Age, HouseStreet, Barangay, Town, Province, CivilStatus;

private:
    void takeFields(const OutpatientRegistration& registration);
    Program* m_program = nullptr;
};

} // namespace patients
