#include "assessment/AssessmentWindows.h"
#include "platform/program/CurrentPatient.h"
#include "assessment/frmAssessStatus.h"
#include "assessment/frmAssessmentEntry.h"
#include "platform/ui/WindowHost.h"
#include "platform/program/PatientGates.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include "platform/program/MainFrame.h"

namespace assessment {

namespace {
// A window of the assessment loads afresh for each opening and is gone when its modal show ends.
template <class W> void showFresh(Program& program)
{
    program::unload<W>(program);
    program::host(program).showModal(&program::window<W>(program));
    program::unload<W>(program);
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
    program::MainFrame* main = program::mainFrame(program);
    if (!main)
        return;
    if (!program::PassWorkGate(program, {main->isCommandEnabled(program::MainCommand::mnuCashAssessment), QString(), program::BillingDateSource::None, true}))
        return;
    ChargeContext& context = program::state<ChargeContext>(program);
    context.ChargeHospNum = program::currentPatient(program).HospNum;
    context.ChargeIdNum = program::currentPatient(program).IdNum;
    ShowAssessmentEntry(program);
}

} // namespace assessment
