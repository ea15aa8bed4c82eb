#pragma once
#include <QString>

class Program;

// Finds one out-patient registration by its number and keeps its fields; when the number does
// not lead to exactly one registration the user picks one in frmRegisteredOPD.
// One shared instance per run: program.state<clsOutpatientSearch>() after attach(program).
class clsOutpatientSearch {
public:
    void attach(Program& program) { m_program = &program; }
    // True when a registration was found (the only match, or the row the user chose).
    bool ValidatePatient(QString& IdNum);

    QString IDNumber, HospitalNumber, LastName, FirstName, MiddleName, AccountNum, Company, AdmDate, AdmTime,
        DcrDate, DcrTime, BillingDate, Sex, BirthDate, Age, HouseStreet, Barangay, Town, Province, CivilStatus;

private:
    Program* m_program = nullptr;
};
