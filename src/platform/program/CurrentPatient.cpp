#include "platform/program/CurrentPatient.h"
#include "platform/program/MainFrame.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"

namespace program {

namespace {

// The one value, reached only through the functions below so that the banner never misses a
// change.
struct CurrentPatientSlot {
    CurrentPatient patient;
};

} // namespace

const CurrentPatient& currentPatient(Program& p)
{
    return state<CurrentPatientSlot>(p).patient;
}

void setCurrentPatient(Program& p, const CurrentPatient& patient)
{
    state<CurrentPatientSlot>(p).patient = patient;
    if (MainFrame* frame = mainFrame(p))
        frame->showPatient(patient);
}

void clearCurrentPatient(Program& p)
{
    setCurrentPatient(p, CurrentPatient{});
}

} // namespace program
