#pragma once
#include <QString>
#include <functional>

class Program;

// What the report windows need of subsystems that are not built yet. Each is one function that
// the owning subsystem fills in.
namespace reporting {

// The nurse datasheet's banner box txtId (frmFinal, subsystem 5): the admission or
// registration number of the patient the datasheet shows. Reading it loads the datasheet
// without showing it. Until the datasheet exists the answer comes from DatasheetBanner (empty
// unless something set it).
QString datasheetTxtId(Program& program);

struct DatasheetBanner {
    std::function<QString()> txtId;
};

// StoredProcs.DoNothing of the cash and walk-in subsystem (subsystem 14): an empty routine.
void StoredProcs_DoNothing();

} // namespace reporting
