#pragma once
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace receivables {

// The late-charges check of an account: an admission (numeric number, PATIENT_DATA..tbPatient)
// or a registration (PATIENT_DATA..tbOutPatient).
struct AccountCheck {
    enum State {
        Open,        // Latecharges true or null: late charges are taken
        Closed,      // Latecharges false
        Unreadable,  // no row, or the database failed: refused, `error` says why
    } state = Open;
    QString error;
};
AccountCheck IsAccountClosed(db::Connection& connection, const QString& idNum);

// What the window's header shows of a chosen patient.
struct PatientHeader {
    QString FirstName, LastName, MiddleName, IdNum, HospNum;
    QString RoomClassID;   // "A" for an out-patient; the confinement's class otherwise
    QString RoomID;        // "OPD" for an out-patient; the confinement's room otherwise
};
// The registration (out-patient) or confinement (in-patient) of the number; none without a record.
std::optional<PatientHeader> LoadPatientHeader(db::Connection& connection, bool outPatient, const QString& idNum);

} // namespace receivables
