#pragma once
#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"
#include "platform/program/UserRights.h"
#include <QString>

class Program;

namespace program {

// The rights editor's save and employee search (saveUserRights, employeesById,
// employeesByLastName) on the program's connection.
void SaveUserSetting(Program& program, const QString& employeeId, const UserRights& rights);
db::Recordset SearchEmployeesById(Program& program, const QString& employeeId);
db::Recordset SearchEmployeesByLastName(Program& program, const QString& lastNamePrefix);

} // namespace program
