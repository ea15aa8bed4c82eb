#pragma once
#include "cash/rules/StoredProcs.h"
#include <QList>
#include <QPair>
#include <QString>

namespace db {
class Connection;
}

namespace cash {

// One grid line of the older assessment window, as its cells read.
struct OlderAssessmentLine {
    QString Department;     // column 1; a line without one takes no part
    QString Code;           // 2
    QString Particular;     // 3
    QString Price;          // 4
    QString Quantity;       // 5
    QString Amount;         // 6
    QString PackageCode;    // 11
    QString PackageAmount;  // 12
    QString PackageName;    // 13
    // What the department's commit wrote: whether it has items (7) and keeps stock (9). A line
    // of a department without items, stock or doctors is charged by the amount typed alone.
    QString WithItems;      // 7
    QString Stock;          // 9
    bool chargedByAmount() const;
};

// What the window hands to its save.
struct OlderAssessment {
    QString PatientName;    // the name box
    QString HospNum, IdNum; // the hidden boxes
    QString DoctorCode, DoctorName;
    QList<OlderAssessmentLine> Lines;
};

// A refusal: the message and its title ("" when the save may go on).
struct Refusal {
    QString text;
    QString title;
    int row = 0, column = 0;   // the cell to mend, where the refusal names one (0: none)
    bool refused() const { return !text.isEmpty(); }
};

// "Cannot save charges with no requesting doctor." when the doctor boxes hold no doctor: both
// empty, or "0" (a doctor typed by name) without a name; blanks are empty.
Refusal DoctorRefusal(const OlderAssessment& a);
// The save's own checks, in order: a name that is empty or only ",", a line with a department
// and no item or doctor code (one charged by its amount alone excepted), naming its row and its
// Code cell; a line with a department whose amount is 0 or whose quantity is empty or 0 (a
// doctor's fee excepted: its quantity is empty), and a grid without any department line.
Refusal SaveRefusal(const OlderAssessment& a);

// Saves every department line under a new "KS-" number in one transaction on the connection
// (the user's): the number (the assessment counter, advanced), one
// Hemodialysis..spDorvan_Assessment call per line. Answers the number. A database error rolls
// everything back (the number is not used) and reaches the caller.
QString SaveHemoAssessment(db::Connection& connection, const StoredProcs& procs, const OlderAssessment& a);

// Fills the slip print table for the saved lines in one transaction: emptied first, then both
// dump procedures per department line, with the employee's code.
void FillHemoAssessmentPrint(db::Connection& connection, const QString& employeeCode, const OlderAssessment& a);

// The departments the legend lists (revenue code and name), as the revenue codes give them.
QList<QPair<QString, QString>> ActiveDepartments(db::Connection& connection);

} // namespace cash
