#pragma once
#include <QDate>
#include <QString>

namespace db {
class Connection;
class Recordset;
}

// The walk-in entry and update windows' rules and statements.
namespace patients {

// Civil status is kept as the index of the item chosen: 0 child, 1 single, 2 married,
// 3 widow/er, 4 separated, 5 divorced (6: the update window's blank item).
QString civilStatusCode(int index);

// What a walk-in record needs before either walk-in window saves it: a last name, and a birth
// date that is empty or a real date not after today (two-digit years as text::readDate reads
// them). A refused record names the field to correct and the message that says why; an
// accepted one carries the birth date to send (none when the box was left empty).
struct WalkInCheck {
    enum Field { None, LastName, BirthDate };
    Field refused = None;
    QString message;
    QDate birthDate;   // invalid when none was typed
};
WalkInCheck checkWalkIn(const QString& lastName, const QString& typedBirthDate, const QDate& today);

// A new walk-in patient as the entry window sends it (PATIENT_DATA..spAddCashPatient): the
// texts as typed, the birth date as checkWalkIn gives it.
struct NewWalkIn {
    QString lastName, firstName, middleName, civilStatus, sex;
    QDate birthDate;   // bound as a date-time; none is null
    QString age, house, barangay, zipCode;
};
void AddCashPatient(db::Connection& connection, const NewWalkIn& patient);

// The walk-ins found by PATIENT_DATA..spGlobal_ListWalkIn (search kind: the list's index), for
// the update window's grid.
db::Recordset ListWalkIns(db::Connection& connection, int searchBy, const QString& text);

// A walk-in's record for editing (PATIENT_DATA..spGlobal_LoadWalkIn); `found` false without one.
struct StoredWalkIn {
    bool found = false;
    QString hospNum, lastName, firstName, middleName, age, sex;
    QDate birthDate;        // invalid when none is stored
    QString civilStatus;    // as stored (CivilStatusid), untrimmed
    QString address1, address2, address3, zipCode;
};
StoredWalkIn LoadWalkIn(db::Connection& connection, const QString& hospNum);

// The edited record (PATIENT_DATA..spGlobal_UpdateWalkIn, in its order). False when no patient
// has the hospital number: nothing was saved.
struct WalkInUpdate {
    QString hospNum, lastName, firstName, middleName;
    QDate birthDate;   // bound as a date-time; none is null
    QString age, sex, civilStatus, address1, address2, zipCode;
};
bool UpdateWalkIn(db::Connection& connection, const WalkInUpdate& update);

} // namespace patients
