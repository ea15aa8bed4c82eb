#include "patients/NeighbourWindows.h"

namespace patients {

void ShowReceivableEntryList(Program&)
{
    // The receivable entry list is not part of the program yet.
}

void ShowNurseDatasheet(Program&, int)
{
    // The nurse datasheet is not part of the program yet.
}

} // namespace patients
