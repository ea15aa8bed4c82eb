#include "assessment/AssessmentWindows.h"
#include "assessment/frmAssessStatus.h"
#include "assessment/frmAssessmentEntry.h"
#include "platform/ui/WindowHost.h"
#include "shell/Program.h"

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

} // namespace assessment
