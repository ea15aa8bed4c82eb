#pragma once
#include "cash/rules/StoredProcs.h"
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
class Recordset;
}

// The routines behind the cash patient windows (communication list, cash patient list, cash
// patient window, walk-in list and registration), without their widgets.
namespace cash {

// The patient's name as the cash windows show it: last, " ,", first, " ", middle.
QString CashPatientName(const QString& last, const QString& first, const QString& middle);

// The civil-status text of a cash patient's CivilStatusid ("0" CHILD ... "5" DIVORCED);
// nothing for any other value.
std::optional<QString> CashCivilStatus(const QString& civilStatusId);

// "PERSONAL" when the patient's own account is the hospital number (blanks ignored), else
// the account's company.
QString CashAccountName(const QString& accountNumber, const QString& hospNum, const QString& company);

// What the walk-in list searches for a patient kind: "I" in-patients ("1"), "O" out-patients
// ("2"), "W" walk-in patients ("3", the Register button enabled). Any other kind searches
// nothing and leaves the list as it is.
struct WalkInSearch {
    bool search = false;
    QString kind;
    bool registerEnabled = false;
};
WalkInSearch WalkInKind(const QString& patientType);

// The room rate class of the assessment hand-over: "A" for an empty ID number, an ID number
// ending in "B" (after trimming; blanks alone count as empty) or a non-numeric hospital number;
// otherwise the admission's class when `admissionClass` finds the admission, else `current`.
QString WalkInRoomClass(const QString& idNum, const QString& selectedHospNum, const QString& current,
                        const std::function<std::optional<QString>(const QString& idNum)>& admissionClass);

// The cash-basis check of an admission: true when its row says OkeyDI is false (0). No row,
// a null or any other value lets the patient through.
bool NotUnderCashBasis(db::Connection& connection, const QString& idNum);

// The ten values of a cash registration, in the order the procedure takes them.
struct CashRegistration {
    QString LastName, FirstName, MiddleName, HouseStreet, Barangay, AddressCode;
    QDate BirthDate;   // bound as a date-time; none (nothing typed) is null
    QString Age, Sex, CivilStatus;
};
ProcCall RegistrationCall(const CashRegistration& r);
// The sex code of the registration's list text: "M" for "Male", "F" for anything else.
QString RegistrationSex(const QString& listText);

// One posted examination of the cash patient window's grid, as the save reads it.
struct CashExamLine {
    QString Code, Quantity, Amount;
};
// What every line of a cash save carries besides its own cells.
struct CashSaveHeader {
    QString HospNum, IdNum, Room, DoctorID, ORNum;
};
// Draws one hemodialysis request number and sends one spDorvan_SaveHemoCashPatient per line,
// all in one transaction on the connection (the user's): a database error rolls every line and
// the number back and reaches the caller. Answers the request number. Refused before anything
// is written (db::DbError, naming it): a line whose quantity or amount does not read whole, and
// an O.R. already recorded (a payment is recorded once).
QString SaveCashExams(db::Connection& connection, const StoredProcs& procs, const CashSaveHeader& header,
                      const QList<CashExamLine>& lines);

// Registers the walk-in patient (CLINICAL_AREA..sp_Add_PTCashPatient).
void RegisterCashPatient(db::Connection& connection, const CashRegistration& r);

// True when the patient master marks the hospital number as a senior citizen.
bool CheckSeniorCitizen(db::Connection& connection, const QString& hospNum);

// The lists the cash windows show as the procedures give them: the cashier's paid cash
// procedures, those of a patient name, the patients of a kind ("1" in-, "2" out-, "3" cash
// patients) by name, and the examinations paid under a reference (trimmed).
db::Recordset HemoCashList(db::Connection& connection);
db::Recordset SearchHemoCashList(db::Connection& connection, const QString& name);
db::Recordset CashPatientList(db::Connection& connection, const QString& name, const QString& kind);
db::Recordset CashExamsOfReference(db::Connection& connection, const QString& reference);

// A registered cash patient as the cash patient window shows it (names trimmed).
struct CashPatientInfo {
    QString LastName, FirstName, MiddleName, Age, Sex, CivilStatusId;
};
// The cash patient of the hospital number (trimmed); none without a registration.
std::optional<CashPatientInfo> LoadCashPatientInfo(db::Connection& connection, const QString& hospNum);

} // namespace cash
