#pragma once
#include <QString>

class Program;

namespace shell {

// The main window's patient gates shared with the datasheet's side buttons.

// An admission (PatientType "I") or registration with this number exists in the table of its kind.
bool CheckPatientAccount(Program& program, const QString& idNum);

// The room class of an admission's room: "A" when the admission is not found, "" when its room
// has no class.
QString GetRoomClass(Program& program, const QString& idNum);

} // namespace shell
