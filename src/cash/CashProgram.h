#pragma once
#include "cash/rules/StoredProcs.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Program;
class QLabel;

namespace reports {
class Report;
}

// What the cash windows take from the program for their rules: the call builders with the
// signed-in employee and the department's own code of the moment, and the saves run on the
// program's connections with the program's values.
namespace cash {

struct CashExamLine;
struct CashSaveHeader;
struct Cancellation;
struct OlderAssessment;
struct PendingOutcome;

// The call builders with the signed-in employee's code ("" before anyone signed in) and the
// department's own code (CashSession), read now.
StoredProcs ProcsOf(Program& program);

// The cash save on the user's connection; the request number drawn is also the hemodialysis
// component's current one (strHnumber).
QString SaveCashExams(Program& program, const CashSaveHeader& header, const QList<CashExamLine>& lines);

// The request's cancellation on the user's connection.
void CancelPaidRequest(Program& program, const Cancellation& request);

// The older assessment's save on the user's connection; the number is also kept as the current slip.
QString SaveHemoAssessment(Program& program, const OlderAssessment& a);

// Fills the slip print table for the saved lines (emptied first) and shows Chargeslip.RPT for
// the number in the viewer ("Print ChargeSlip").
void PrintHemoAssessmentSlip(Program& program, const OlderAssessment& a, const QString& number);

// The older printer nothing calls: ChargeSlipByName printed at once.
void PrintChargeSlipReport(Program& program, const QString& slipNumber, const QString& patientName);
// ChargeSlip.rpt with its tables at STATION, filled by parameter name, opened as CurrentReport.
// It stages no line of its own, so it lists none: whatever the employee left staged (a slip of
// another window that did not print) is taken out first, and the slip reads the staging at once,
// both under the employee's staging hold (reporting::StagingHold).
std::shared_ptr<reports::Report> ChargeSlipByName(Program& program, const QString& slipNumber, const QString& patientName);

// One row of the nurse pending-request list processed on the user's connection; a new slip
// marks the program's slip as taken.
PendingOutcome ProcessPendingRequest(Program& program, const QStringList& row);

// Gives a window's title label a shadowed look: three copies of it (window colour 10 twips up
// and left, light grey 10 twips down and right, button-text colour 20 twips down and right),
// with the designed label unchanged and on top. `copies` receives elements 1 to 3.
void ShadowHeader(QLabel* header, QLabel* copies[3]);

} // namespace cash
