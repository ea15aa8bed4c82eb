#include "patients/NeighbourWindows.h"
#include "datasheet/frmFinal.h"
#include "platform/ui/WindowHost.h"
#include "shell/Program.h"
#include <QTabWidget>

namespace patients {

void ShowReceivableEntryList(Program&)
{
    // The receivable entry list is not part of the program yet.
}

// The first touch of the tab control loads the datasheet; the tab set afterwards is the one shown.
void ShowNurseDatasheet(Program& program, int tab)
{
    datasheet::frmFinal& screen = program.window<datasheet::frmFinal>();
    screen.tabSSTab1->setCurrentIndex(tab);
    program.host().showModeless(&screen);
}

} // namespace patients
