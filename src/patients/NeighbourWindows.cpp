#include "patients/NeighbourWindows.h"
#include "datasheet/frmFinal.h"
#include "platform/ui/WindowHost.h"
#include "receivables/frmReceivableEntry.h"
#include "shell/Program.h"
#include <QTabWidget>

namespace patients {

// The first touch loads the list; while it is open, showing it again only brings it to the front.
void ShowReceivableEntryList(Program& program)
{
    program.window<receivables::frmReceivableEntry>().showInFront();
}

// The first touch of the tab control loads the datasheet; the tab set afterwards is the one shown.
void ShowNurseDatasheet(Program& program, int tab)
{
    datasheet::frmFinal& screen = program.window<datasheet::frmFinal>();
    screen.tabSSTab1->setCurrentIndex(tab);
    program.host().showModeless(&screen);
}

} // namespace patients
