#pragma once
#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

// The patient search's routines without windows: the categories, the search procedure, and the
// rule that tells admissions from out-patient registrations.
namespace patients {

// One row of the patient list.
struct PatientSearchRow {
    QString hospitalNumber;
    QString admissionNumber;
    QString patientName;
    QVariant admissionDate;   // as stored; null when none
    QVariant billingDate;     // as stored; null while the account is open
};

// The categories of the option array: 0 In Patient, 1 Out Patient, 2 cash patients.
QString currentSearchCode(int category);    // "I", "O", "C"
QString previousSearchCode(int category);   // "T", "D", "C"
QString patientTypeOf(int category);        // "I", "O", "C"

// Clinical_Area..spVelmor_GetPatient code, last name, hospital number, admission number: the
// three texts are sent exactly as typed.
QList<PatientSearchRow> GetPatient(db::Connection& connection, const QString& code, const QString& lastName,
                                   const QString& hospitalNumber, const QString& admissionNumber);

// An admission number that reads as a number (blanks at either end ignored) is an in-patient
// admission; anything else is an out-patient registration.
bool IsInPatientNumber(const QString& idNum);

// The banner's kind box for a selected row: "I" for an admission, "O" for any other
// registration (cash included), whichever category the list was searched under.
QString BannerKind(const QString& idNum);

// True when the registration exists, is a walk-in ("W") and is on the patient's own account.
bool CheckCash(db::Connection& connection, QString& idNum);

} // namespace patients
