/*
 * Resolves a typed registration number to one out-patient registration and copies its fields into
 * the shared search object. ValidatePatient first queries by number. Zero or several rows open
 * frmRegisteredOPD, seeded with the typed text through its shared properties, and the chosen row
 * is then read again. Fields are copied only when a registration is found, so a failed lookup
 * leaves the earlier values in place.
 */
#include "patients/clsOutpatientSearch.h"
#include "patients/frmRegisteredOPD.h"
#include "patients/rules/Outpatients.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/WindowHost.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"

namespace patients {

bool clsOutpatientSearch::ValidatePatient(QString& IdNum)
{
    // ValidatePatient needs attach to have run first; without a program it throws.
    if (!m_program)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"));
    Program& p = *m_program;
    QString current = QStringLiteral("0");
    QString byNumber = QStringLiteral("1");
    // Flag "0" with kind "1": a search by registration number over all registrations, not current
    // ones only.
    db::Recordset rs = RegisteredOutpatients(program::connection(p), spOutpatient(current, byNumber, IdNum));
    // Both no row and more than one row lead to the picker.
    bool found = rs.recordCount() == 1;
    if (!found) {
        RegisteredOPDProperties& picker = frmRegisteredOPD::properties(p);
        picker.PatientRecord = IdNum;
        program::host(p).showModal(&program::window<frmRegisteredOPD>(p));
        found = picker.Valid;
        if (found) {
            QString chosen = picker.ResultCode;
            // The chosen number is re-read with the same flags, and rs is replaced, so takeFields
            // reads the chosen row.
            rs = RegisteredOutpatients(program::connection(p), spOutpatient(current, byNumber, chosen));
        }
    }
    if (found)
        takeFields(ReadRegistration(rs));
    return found;
}

void clsOutpatientSearch::takeFields(const OutpatientRegistration& r)
{
    IDNumber = r.IdNum;
    HospitalNumber = r.HospNum;
    LastName = r.LastName;
    FirstName = r.FirstName;
    MiddleName = r.MiddleName;
    AccountNum = r.AccountNum;
    Company = r.Company;
    AdmDate = r.AdmDate;
    AdmTime = r.AdmTime;
    DcrDate = r.DcrDate;
    DcrTime = r.DcrTime;
    BillingDate = r.BillingDate;
    CivilStatus = r.CivilStatus;
    Sex = r.Sex;
    // Only the birth date passes through ui::displayText; every other field is copied as read.
    BirthDate = ui::displayText(r.BirthDate);
    Age = r.Age;
    HouseStreet = r.HouseStreet;
    Barangay = r.Barangay;
    Town = r.Town;
    Province = r.Province;
}

} // namespace patients
