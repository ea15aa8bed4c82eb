#pragma once
#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"
#include "platform/program/UserRights.h"
#include <QString>

class Program;

namespace shell {

// Stores an employee's ten rights through Clinical_Area..sp_Velmor_SaveUserSetting: the ID, then
// each flag as "1" or "0" in the table's column order.
void SaveUserSetting(Program& program, const QString& employeeId, const UserRights& rights);

// The employee search of the rights editor: EmployeeID and EmployeeName ("LAST , FIRST").
db::Recordset SearchEmployeesById(Program& program, const QString& employeeId);
db::Recordset SearchEmployeesByLastName(Program& program, const QString& lastNamePrefix);

} // namespace shell
