#include "datasheet/DatasheetHandoffs.h"
#include "datasheet/frmFinal.h"
#include "platform/program/Handoffs.h"
#include "platform/ui/WindowHost.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include <QLineEdit>
#include <QTabWidget>

namespace datasheet {

void registerHandoffs()
{
    // The first touch of the tab control loads the datasheet; the tab set afterwards is the one shown.
    program::handoffs().openDatasheet.set([](Program& program, int tab) {
        frmFinal& screen = program::window<frmFinal>(program);
        screen.tabSSTab1->setCurrentIndex(tab);
        program::host(program).showModeless(&screen);
    });
    // Reading the box loads the datasheet (unshown) when it is not loaded.
    program::handoffs().datasheetAdmissionNumber.set([](Program& program) { return program::window<frmFinal>(program).txtId->text(); });
}

} // namespace datasheet
