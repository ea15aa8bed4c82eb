#include "datasheet/chart/PersonalInfo.h"
#include "platform/components/Components.h"
#include "platform/components/NurseActivity.h"
#include "platform/components/PatientSearch.h"
#include "platform/program/ProgramAccess.h"

namespace datasheet::chart {

const char* const kConfinementFormat = " |<Admision No. |<Admision Date/Time     |<Discharged Date/Time |<Room No.";

PersonalInfo LoadPersonalInfo(Program& program, const QString& txtId, const QString& txtPno, const QString& patInOut)
{
    components::clsPatientSearch& search = *program::components(program).patientSearch;
    components::clsPatientSearch::PatientRecord patient;
    QDateTime admissionDate;
    if (patInOut == QLatin1String("I")) {
        QString id = txtId;
        if (search.ValidateAdmission(id)) {
            patient = search.Admission().Patient;
            admissionDate = search.Admission().AdmissionDate;
        }
    } else if (search.PatientClass().clsOutPatient.OpenOutPatient(txtId, txtPno)) {
        admissionDate = search.PatientClass().clsOutPatient.AdmissionDate;
        if (search.PatientClass().clsOutPatient.LoadPatient(txtPno))
            patient = search.PatientClass().clsOutPatient.Patient;
    }
    PersonalInfo info;
    info.labels = QStringList{patient.CompleteAddress.trimmed(), patient.BirthPlace, patient.Nationality, patient.Religion,
                              patient.CivilStatus, patient.SpouseName, patient.FatherName, patient.MotherName};
    info.confinements = components::clsConfinement::GetConfinementPeriod(program::connection(program), txtPno, admissionDate);
    return info;
}

} // namespace datasheet::chart
