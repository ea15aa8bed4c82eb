#include "requests/RequestGates.h"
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
#include "platform/program/frmMain.h"
#include <QLineEdit>
#include <QToolButton>

namespace requests {

namespace {

template <class W> void ShowRequestWindow(Program& program, QToolButton* button, const QString& cashBasisColumn, bool setRoomClass)
{
    shell::frmMain* main = program::mainWindow(program);
    if (!main)
        return;
    if (!program::PassWorkGate(program, {button->isEnabled(), program::WorkWindowClosedText(), program::BillingDateSource::Banner}))
        return;
    ui::MessageBox& box = program::box(program);
    const QString idNum = main->txtIDNum->text();
    const bool onAccount = datasheet::orders::PatientRecordAllowsAccount(program::connection(program), idNum, cashBasisColumn);
    SelectedPatient& selected = program::state<SelectedPatient>(program);
    ChargeContext& context = program::state<ChargeContext>(program);
    selected.PatientType = main->txtPatInOut->text();
    context.ChargeHospNum = main->txtHospNum->text();
    context.ChargeIdNum = idNum;
    if (setRoomClass)
        selected.RoomClassID = program::GetRoomClass(program, idNum);
    if (text::isNumeric(idNum) && !onAccount) {
        box.show(QStringLiteral("The patient's account has been placed under cash basis ") + QStringLiteral("by the Billing Officer. ") +
                     QStringLiteral("Please refer to Billing Department for further instructions."),
                 ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message"));
        return;
    }
    W window(program);
    program::host(program).showModal(&window);
}

} // namespace

void ShowCsrRequest(Program& program)
{
    if (shell::frmMain* main = program::mainWindow(program))
        ShowRequestWindow<frmCSREntry>(program, main->cmdCSRRequest, QStringLiteral("OkeyCS"), false);
}

void ShowPharmacyRequest(Program& program)
{
    if (shell::frmMain* main = program::mainWindow(program))
        ShowRequestWindow<frmPHEntry>(program, main->cmdPharmacy, QStringLiteral("OkeyPH"), true);
}

} // namespace requests
