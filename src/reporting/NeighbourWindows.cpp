#include "reporting/NeighbourWindows.h"
#include "datasheet/frmFinal.h"
#include "shell/Program.h"
#include <QLineEdit>

namespace reporting {

QString datasheetTxtId(Program& program)
{
    // Reading the box loads the datasheet (unshown) when it is not loaded.
    return program.window<datasheet::frmFinal>().txtId->text();
}

} // namespace reporting
