/*
 * Implements MainFrame's one non-virtual helper, which disables the five commands receivable entry
 * hides through the frame's own setCommandEnabled.
 */
#include "platform/program/MainFrame.h"
#include "platform/program/ProgramWindows.h"

namespace program {

void MainFrame::switchOffForReceivableEntry()
{
    for (MainCommand command : {MainCommand::cmdPatientList, MainCommand::cmdRegister, MainCommand::cmdPharmacy,
                                MainCommand::cmdCSRRequest, MainCommand::cmdResultEntry})
        setCommandEnabled(command, false);
}

} // namespace program
