#pragma once
#include <QList>
#include <QString>

class Program;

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
    bool refused() const { return !text.isEmpty(); }
};

// "Cannot save charges with no requesting doctor." when both doctor boxes are empty.
Refusal DoctorRefusal(const OlderAssessment& a);
// The save's own checks, in order: a name that is empty or only ",", a line with a department
// whose amount is 0, and a grid without any department line.
Refusal SaveRefusal(const OlderAssessment& a);

// Saves every department line under a new "KS-" number in one transaction: the number (the
// assessment counter, advanced), one Hemodialysis..spDorvan_Assessment call per line. Answers
// the number, also kept as the current slip. A database error rolls everything back (the
// number is not used) and reaches the caller.
QString SaveHemoAssessment(Program& program, const OlderAssessment& a);

// Fills the slip print table for the saved lines (emptied first) and shows Chargeslip.RPT for
// the number in the viewer ("Print ChargeSlip").
void PrintHemoAssessmentSlip(Program& program, const OlderAssessment& a, const QString& number);

// The older printer nothing calls: ChargeSlip.rpt with its tables at STATION, filled by
// parameter name, printed at once.
void PrintChargeSlipReport(Program& program, const QString& slipNumber, const QString& patientName);

} // namespace cash
