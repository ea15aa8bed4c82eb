#include "patients/PatientsHandoffs.h"
#include "patients/clsOutpatientSearch.h"
#include "platform/program/Handoffs.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"

namespace patients {

void registerHandoffs()
{
    // The run's one search: its fields stay there too, as its other users read them.
    program::handoffs().findOutpatient.set([](Program& program, QString& idNum, program::FoundOutpatient& found) {
        auto& outpatients = program::state<clsOutpatientSearch>(program);
        outpatients.attach(program);
        if (!outpatients.ValidatePatient(idNum))
            return false;
        found = {outpatients.IDNumber, outpatients.HospitalNumber, outpatients.LastName, outpatients.FirstName,
                 outpatients.MiddleName, outpatients.Company, outpatients.AdmTime, outpatients.DcrTime};
        return true;
    });
}

} // namespace patients
