#pragma once
#include "platform/program/rules/Rights.h"
#include <QString>

class Program;

namespace program {

// Reads an employee's rights row (readUserRights) on the program's connection.
UserRights LoadUserRights(Program& program, const QString& employeeId);

// Enables or disables the main window's work buttons and menus by the employee's rights.
void ApplyUserRights(Program& program, const QString& employeeId);

} // namespace program
