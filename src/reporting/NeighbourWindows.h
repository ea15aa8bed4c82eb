#pragma once
#include <QString>

class Program;

// What the report windows need of subsystems that are not built yet. Each is a seam: the issue
// that builds the neighbour connects it here.
namespace reporting {

// The nurse datasheet's banner box txtId (frmFinal): the admission or registration number of
// the patient the datasheet shows; reading it loads the datasheet without showing it.
QString datasheetTxtId(Program& program);

// The number the patient chart last showed in its own banner.
struct DatasheetPatient {
    QString txtId;
};

} // namespace reporting
