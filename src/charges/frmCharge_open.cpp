/*
 * Opens the Post Charges window from the main window. ShowPostCharges passes the command gate,
 * then writes the current patient's type and room class into SelectedPatient and the hospital and
 * admission numbers into ChargeContext. It refuses a personal account, and only then has
 * PostChargesFor fill the window's boxes from that context and show it modally. PostChargesFor
 * reads ChargeContext, so the context must be written before it is called.
 */
#include "charges/frmCharge_open.h"
#include "platform/program/CurrentPatient.h"
#include "charges/frmCharge.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "platform/program/PatientGates.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include "platform/program/rules/Patients.h"
#include "platform/program/MainFrame.h"
#include <QLineEdit>

namespace charges {

frmCharge& PostChargesFor(Program& program, const QString& patientName, bool outPatient)
{
    const ChargeContext& context = program::state<ChargeContext>(program);
    frmCharge& charge = program::window<frmCharge>(program);
    charge.readPatientKind();
    charge.txtPxName->setText(patientName);
    charge.txtHospNum->setText(context.ChargeHospNum);
    charge.txtIdnum->setText(context.ChargeIdNum);
    // An in-patient's room box keeps whatever the window put there; only an out-patient gets
    // "OPD".
    if (outPatient)
        charge.txtRoomid->setText(QStringLiteral("OPD"));
    return charge;
}

void ShowPostCharges(Program& program)
{
    program::MainFrame* main = program::mainFrame(program);
    if (!main)
        return;
    // A missing main frame or a refused gate returns before ChargeContext or SelectedPatient is
    // written.
    if (!program::PassWorkGate(program, {main->isCommandEnabled(program::MainCommand::cmdPostCharge), program::PostChargesClosedText(), program::BillingDateSource::BannerUnlessReceivable}))
        return;
    ui::MessageBox& box = program::box(program);
    ChargeContext& context = program::state<ChargeContext>(program);
    // This is set before the account check, so it stays set even when that check ends the command
    // below.
    context.FromMainWindow = true;
    const program::CurrentPatient& patient = program::currentPatient(program);
    SelectedPatient& selected = program::state<SelectedPatient>(program);
    // Any kind but "I" gets class "A" and type "O" here, while the "OPD" room needs the kind to be
    // exactly "O".
    if (patient.Kind == QLatin1String("I")) {
        selected.PatientType = QStringLiteral("I");
        selected.RoomClassID = program::GetRoomClass(program::connection(program), patient.IdNum);
    } else {
        selected.RoomClassID = QStringLiteral("A");
        selected.PatientType = QStringLiteral("O");
    }
    context.ChargeHospNum = patient.HospNum;
    context.ChargeIdNum = patient.IdNum;
    // A personal account ends the command after the patient's numbers are already stored in
    // ChargeContext.
    if (!program::CheckPatientAccount(program, context.ChargeIdNum)) {
        box.show(QStringLiteral("This patient is under personal account. Please update account if necessary."), ui::Icon::Information,
                 ui::Buttons::Ok, QStringLiteral("Information"));
        return;
    }
    frmCharge& charge = PostChargesFor(program, patient.Name, patient.Kind == QLatin1String("O"));
    program::host(program).showModal(&charge);
}

} // namespace charges
