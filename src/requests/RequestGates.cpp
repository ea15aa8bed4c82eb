/*
 * Opens the CSR or pharmacy request window modally once its gates pass. The main frame must exist,
 * the work gate must pass with the command's enabled state, and the cash-basis check must pass.
 * Before that last check it writes the current patient into SelectedPatient and ChargeContext, and
 * for pharmacy also the room class. The request window reads that shared state. The state is
 * written even when the cash-basis refusal follows.
 */
#include "requests/RequestGates.h"
#include "platform/program/CurrentPatient.h"
#include "datasheet/orders/ExamOrders.h"
#include "platform/text/NumberText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "requests/frmRequestEntry.h"
#include "platform/program/PatientGates.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include "platform/program/rules/Patients.h"
#include "platform/program/MainFrame.h"

namespace requests {

namespace {

template <class W> void ShowRequestWindow(Program& program, program::MainCommand command, const QString& cashBasisColumn, bool setRoomClass)
{
    program::MainFrame* main = program::mainFrame(program);
    // Without a main frame nothing happens and no message is shown.
    if (!main)
        return;
    // The gate receives whether the command is enabled, so a disabled command is turned away here.
    if (!program::PassWorkGate(program, {main->isCommandEnabled(command), program::WorkWindowClosedText(), program::BillingDateSource::Banner}))
        return;
    ui::MessageBox& box = program::box(program);
    const program::CurrentPatient& patient = program::currentPatient(program);
    const QString idNum = patient.IdNum;
    // Read from the database on every open, keyed by the admission ID and the department's column
    // name.
    const bool onAccount = datasheet::orders::PatientRecordAllowsAccount(program::connection(program), idNum, cashBasisColumn);
    SelectedPatient& selected = program::state<SelectedPatient>(program);
    ChargeContext& context = program::state<ChargeContext>(program);
    selected.PatientType = patient.Kind;
    context.ChargeHospNum = patient.HospNum;
    context.ChargeIdNum = idNum;
    if (setRoomClass)
        selected.RoomClassID = program::GetRoomClass(program::connection(program), idNum);
    // The refusal applies only to a numeric ID number that the patient record does not allow on
    // account; an ID that is not numeric is never refused here.
    if (text::isNumeric(idNum) && !onAccount) {
        box.show(QStringLiteral("The patient's account has been placed under cash basis ") + QStringLiteral("by the Billing Officer. ") +
                     QStringLiteral("Please refer to Billing Department for further instructions."),
                 ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message"));
        return;
    }
    // The window is a local, so it lives only for the duration of this call.
    W window(program);
    program::host(program).showModal(&window);
}

} // namespace

void ShowCsrRequest(Program& program)
{
    // Central supply reads the OkeyCS column and leaves the room class as it was.
    ShowRequestWindow<frmCSREntry>(program, program::MainCommand::cmdCSRRequest, QStringLiteral("OkeyCS"), false);
}

void ShowPharmacyRequest(Program& program)
{
    // Pharmacy reads OkeyPH and refreshes RoomClassID before the window opens.
    ShowRequestWindow<frmPHEntry>(program, program::MainCommand::cmdPharmacy, QStringLiteral("OkeyPH"), true);
}

} // namespace requests
