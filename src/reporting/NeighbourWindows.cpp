#include "reporting/NeighbourWindows.h"
#include "cash/StoredProcs.h"
#include "shell/Program.h"

namespace reporting {

QString datasheetTxtId(Program& program)
{
    return program.state<DatasheetPatient>().txtId;
}

void StoredProcs_DoNothing()
{
    cash::DoNothing();
}

} // namespace reporting
