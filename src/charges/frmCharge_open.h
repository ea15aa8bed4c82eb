#pragma once
// Post Charges' window side, opening it: the gates of the main window's Post Charge and the
// window loaded for the patient that ChargeContext holds.
#include <QString>

class Program;

namespace charges {

class frmCharge;

// The Post Charges window for the patient ChargeContext holds, loaded and not shown: the first
// write loads it (its opening steps run before the other boxes are written), then the banner's
// kind of patient, its name, hospital and admission boxes, and "OPD" as the room of an out-patient.
frmCharge& PostChargesFor(Program& program, const QString& patientName, bool outPatient);

// The main window's Post Charge: the right, a selected patient, an open account (unless
// receivable entry), the patient's context, the personal-account check; then the Post Charges
// window, modally.
void ShowPostCharges(Program& program);

} // namespace charges
