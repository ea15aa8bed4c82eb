#include "assessment/AssessmentWindows.h"
#include "assessment/frmAssessStatus.h"
#include "assessment/frmAssessmentEntry.h"
#include "platform/ui/WindowHost.h"
#include "platform/program/PatientGates.h"
#include "platform/program/Program.h"
#include "platform/program/SharedState.h"
#include "platform/program/frmMain.h"
#include <QAction>
#include <QLineEdit>

namespace assessment {

namespace {
// A window of the assessment loads afresh for each opening and is gone when its modal show ends.
template <class W> void showFresh(Program& program)
{
    program.unload<W>();
    program.host().showModal(&program.window<W>());
    program.unload<W>();
}
} // namespace

void ShowAssessmentEntry(Program& program)
{
    showFresh<frmAssessmentEntry>(program);
}

void ShowAssessStatus(Program& program)
{
    showFresh<frmAssessStatus>(program);
}

// The patient first, then the right as the File menu's entry holds it.
void ShowCashAssessment(Program& program)
{
    shell::frmMain* main = program.mainWindow();
    if (!main)
        return;
    if (!shell::PassWorkGate(program, {main->mnuCashAssessment->isEnabled(), QString(), shell::BillingDateSource::None, true}))
        return;
    ChargeContext& context = program.state<ChargeContext>();
    context.ChargeHospNum = main->txtHospNum->text();
    context.ChargeIdNum = main->txtIDNum->text();
    ShowAssessmentEntry(program);
}

} // namespace assessment
