/*
 * Answers the datasheet banner's txtId from program state, or an empty string when no function is
 * set.
 */
#include "reporting/Seams.h"
#include "shell/Program.h"

namespace reporting {

QString datasheetTxtId(Program& program)
{
    const auto& banner = program.state<DatasheetBanner>();
    return banner.txtId ? banner.txtId() : QString();
}

void StoredProcs_DoNothing() {}

} // namespace reporting
