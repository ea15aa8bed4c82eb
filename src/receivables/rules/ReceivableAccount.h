#pragma once
#include <QString>
#include <optional>

#include <QList>
#include <QPair>
#include <QStringList>

namespace db {
class Connection;
class Recordset;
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

// The active departments as the receivable window lists them (revenue code and name) and as its
// labels show them ("code - name").
QList<QPair<QString, QString>> DepartmentList(db::Connection& connection);
QStringList DepartmentLabels(db::Connection& connection);

// The patients the receivable search finds: the patient kind (trimmed) and the text as typed.
db::Recordset SearchReceivablePatients(db::Connection& connection, const QString& patientType, const QString& text);

// The receivable entry list: every patient, those of a name, and those of a number.
db::Recordset ReceivablePatients(db::Connection& connection);
db::Recordset ReceivablePatientsByName(db::Connection& connection, const QString& text);
db::Recordset ReceivablePatientsByIdNum(db::Connection& connection, const QString& text);
// Whether the receivable entry list offers the account of this admission or registration number.
bool ReceivableListOffers(db::Connection& connection, const QString& idNum);

// The receivable charges of an admission (the unqualified procedure of the connection's default
// database).
db::Recordset ReceivableCharges(db::Connection& connection, const QString& idNum);

} // namespace receivables
