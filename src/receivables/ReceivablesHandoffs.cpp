#include "receivables/ReceivablesHandoffs.h"
#include "platform/program/Handoffs.h"
#include "receivables/frmReceivableEntry.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramWindows.h"
#include "receivables/rules/ReceivableAccount.h"

namespace receivables {

void registerHandoffs()
{
    // The first touch loads the list; while it is open, showing it again only brings it to the front.
    program::handoffs().openReceivableEntryList.set([](Program& program) { program::window<frmReceivableEntry>(program).showInFront(); });
    program::handoffs().receivableListOffers.set(
        [](Program& program, const QString& idNum) { return ReceivableListOffers(program::connection(program), idNum); });
}

} // namespace receivables
