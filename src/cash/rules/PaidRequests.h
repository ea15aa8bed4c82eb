#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include "cash/rules/StoredProcs.h"

namespace db {
class Connection;
}

namespace cash {

// One paid examination request as the request store gives it back (empty when not found).
struct PaidRequest {
    bool Found = false;
    QString PatientType, IdNum, HospNum, RefNum, RevenueID, ItemID, Exam;
    double Amount = 0;   // a null amount is 0
};
PaidRequest LoadPaidRequest(db::Connection& connection, const QString& requestNum);

// The patient kind a cancellation works by: "C" (cash) whenever the slip is a cashier's receipt
// (its first two characters are "OR", in capitals), otherwise the request's own kind.
QString CancellationKind(const QString& patientType, const QString& refNum);


// What Cancel Request sends, as the window holds it when the button is pressed.
struct Cancellation {
    QString RequestNum;
    QString PatientKind;       // after CancellationKind
    QString AdmNo, HospNo, RefNum, RevenueID, ItemID, AmountBox, RoomNo;
};
// Marks the request cancelled and, in the same transaction on the connection, posts the
// reversing charge (quantity "0") or, for a cash patient, clears the examination's posted mark.
// A database error rolls both back and reaches the caller.
void CancelPaidRequest(db::Connection& connection, const StoredProcs& procs, const Cancellation& request);

// A patient as PATIENT_DATA..spGlobal_OutMaster gives it; a field the result lacks is "" (an
// invalid date).
struct OutMasterPatient {
    QString LastName, FirstName, MiddleName, CivilStatus, Sex, Age;
    QString HouseStreet, Barangay, Town, Province;
    QString IdNum, HospNum, RoomID, DoctorID, DRFirstName, DRLastName, AccountNum, Company;
    QDateTime BirthDate, AdmDate;
};
// The patient of the kind and number; none without a record.
std::optional<OutMasterPatient> LoadOutMaster(db::Connection& connection, const QString& patientKind, const QString& idNum);

// One examination paid under an O.R. (Hemodialysis..spDorvan_CashExams): a null or zero
// quantity counts as 1, a null amount as 0.
struct PaidExam {
    QString RevenueID, Code, Description;
    double Quantity = 1;
    double Amount = 0;
};
// The paid examinations of the O.R. that are still to be posted here: of each department's item,
// as many as the O.R. still holds paid (a line voided at the cashier is not) less the requests
// still standing under the O.R. for it (a request that was called off is posted no longer; the
// other, still standing, is not loaded again), whatever the item's posted mark says of them all.
QList<PaidExam> LoadPaidExams(db::Connection& connection, const StoredProcs& procs, const QString& orNumber);

// One line of the paid-request window's grid, as its cells read.
struct PaidRequestLine {
    QString Department, Code, Quantity, Amount;
    QString Price;
    int Row = 0;   // the grid row, as a refusal names it
};
// The numbers a line binds, read whole from what it shows by the one number reader: a doctor's
// fee ("MD") its amount as shown; a line of a cash patient's O.R. its paid quantity and amount as
// shown; any other line its quantity and price, its amount being their product (so that a
// quantity typed and never entered is priced as an entered one is).
struct PaidLineNumbers {
    double Quantity = 0, Price = 0, Amount = 0;
    QString Refusal;        // the reader's words, naming the row; empty when the line reads
    QString RefusedCell;    // "Price", "Quantity" or "Amount"
    bool read() const { return Refusal.isEmpty(); }
};
PaidLineNumbers ReadPaidRequestLine(const PaidRequestLine& line, bool cashPatient);

// A line of the grid names an exam of the window's own department or a doctor (its fee, "MD"):
// the refusal, naming its row, of one whose code is neither of its department's (an exam's code
// beside "MD", a code no look-up found); empty for a sound line.
QString PaidLineCodeRefusal(db::Connection& connection, const PaidRequestLine& line, const QString& examDepartment);

// What the paid-request save sends besides the lines.
struct PaidRequestSave {
    bool CashPatient = false;
    QString ORNumber, HospNo, AdmNo, DoctorID, RoomNo;
    QString SlipSuffix;
    QList<PaidRequestLine> Lines;   // the lines with a department, in grid order
};
// Saves the lines in one transaction on the connection: a cash patient's under its O.R.
// (each a request and the examination marked posted), anyone else's under a new slip
// reference (each a request and a charge; no lines take no number). Answers the reference.
// Before anything is written (a db::DbError saying which, naming the line): a number that does
// not read; for a cash patient, a line that is not one of the O.R.'s paid lines still to be
// posted here, as it was paid (another station may have posted it since the window loaded it).
// A database error rolls everything back, the number included, and reaches the caller.
QString SavePaidRequest(db::Connection& connection, const StoredProcs& procs, const PaidRequestSave& save);

// One line of the charge slip's print table (REPORTS..spGlobal_DumpChargeSlip), as the grid reads.
struct PaidSlipLine {
    QString Code, Exam, Quantity, Price, Amount;
};
// Sends the lines with a code to the print table, with the employee's code, after taking out
// whatever the employee had left staged there (reporting::TakeOutStagedChargeSlip); run it in the
// staging's transaction.
void DumpPaidChargeSlip(db::Connection& connection, const QString& employeeCode, const QList<PaidSlipLine>& lines);

} // namespace cash
