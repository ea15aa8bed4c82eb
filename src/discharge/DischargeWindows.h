#pragma once
#include "discharge/DischargeState.h"
#include <QString>

class Program;
class QWidget;

// How the neighbours open the discharge windows.
namespace discharge {

// The discharge order window frmHBPS for the charted patient, modally.
void ShowProcessingSheet(Program& program, const ChartPatient& chart, QWidget* owner);
// frmDischargeMenu for the charted patient: it loads, the datasheet's admission date
// ("MM/dd/yyyy") and time ("hh:mm:ss AM") go into its boxes, and it shows modally.
void ShowDischargeMenu(Program& program, const ChartPatient& chart, const QString& admissionDate, const QString& admissionTime,
                       QWidget* owner);
// The notice list, modally; when a notice was chosen, its clearing window, modally.
void ShowDischargeNotice(Program& program, QWidget* owner);

} // namespace discharge
