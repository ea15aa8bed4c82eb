// The request windows that the nurse datasheet opens.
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

[[maybe_unused]] const bool registered = [] {
    Handoffs& all = handoffs();
    all.openPharmacyEntry.set(&showModal<frmPHEntry>);
    all.openCentralSupplyEntry.set(&showModal<frmCSREntry>);
    all.openExamRequest.set(&OpenRequestEntry);
    return true;
}();

} // namespace
} // namespace requests
