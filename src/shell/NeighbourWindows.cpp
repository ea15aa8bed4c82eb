#include "shell/NeighbourWindows.h"
#include "assessment/AssessmentWindows.h"
#include "platform/ui/MessageBox.h"
#include "shell/Program.h"
#include "shell/SharedState.h"
#include "shell/frmMain.h"
#include <QAction>
#include <QLineEdit>

namespace shell {

// The patient first, then the right as the File menu's entry holds it.
void ShowCashAssessment(Program& program)
{
    frmMain* main = program.mainWindow();
    if (!main)
        return;
    if (main->txtHospNum->text().isEmpty()) {
        program.box().show(QStringLiteral("Select a patient."), ui::Icon::None);
        return;
    }
    if (!main->mnuCashAssessment->isEnabled()) {
        program.box().show(QStringLiteral("You don't have enough rights to perform this operation."), ui::Icon::Information,
                           ui::Buttons::Ok, QStringLiteral("Information"));
        return;
    }
    ChargeContext& context = program.state<ChargeContext>();
    context.ChargeHospNum = main->txtHospNum->text();
    context.ChargeIdNum = main->txtIDNum->text();
    assessment::ShowAssessmentEntry(program);
}

void ShowAssessmentStatus(Program& program)
{
    assessment::ShowAssessStatus(program);
}

// None of these windows is part of the program yet.
void ShowNurseDatasheet(Program&) {}
void ShowPostCharges(Program&) {}
void ShowCsrRequest(Program&) {}
void ShowPharmacyRequest(Program&) {}
void ShowDischargeNotice(Program&) {}

} // namespace shell
