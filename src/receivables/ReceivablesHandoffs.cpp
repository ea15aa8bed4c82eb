// What receivables opens for the subsystems below it.
#include "platform/program/Handoffs.h"
#include "receivables/frmReceivableEntry.h"
#include "platform/program/ProgramWindows.h"

namespace receivables {
namespace {

[[maybe_unused]] const bool registered = [] {
    // The first touch loads the list; while it is open, showing it again only brings it to the front.
    handoffs().openReceivableEntryList.set([](Program& program) { program::window<frmReceivableEntry>(program).showInFront(); });
    return true;
}();

} // namespace
} // namespace receivables
