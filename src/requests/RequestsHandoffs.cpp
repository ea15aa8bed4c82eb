/*
 * Fills three of the program's hand-off slots: the pharmacy and central-supply entries each build
 * their window on the stack and show it modally, and the exam request goes to OpenRequestEntry.
 */
#include "requests/RequestsHandoffs.h"
#include "platform/program/Handoffs.h"
#include "platform/ui/WindowHost.h"
#include "requests/frmRequest.h"
#include "requests/frmRequestEntry.h"
#include "platform/program/ProgramAccess.h"

namespace requests {
namespace {

template <class W> void showModal(Program& program)
{
    W window(program);
    program::host(program).showModal(&window);
}

} // namespace

void registerHandoffs()
{
    program::Handoffs& all = program::handoffs();
    all.openPharmacyEntry.set(&showModal<frmPHEntry>);
    all.openCentralSupplyEntry.set(&showModal<frmCSREntry>);
    all.openExamRequest.set(&OpenRequestEntry);
}

} // namespace requests
