#include "platform/program/EmployeeRights.h"
#include "platform/program/Program.h"
#include "platform/program/rules/Rights.h"

namespace shell {

void SaveUserSetting(Program& program, const QString& employeeId, const UserRights& rights)
{
    saveUserRights(program.connection(), employeeId, rights);
}

db::Recordset SearchEmployeesById(Program& program, const QString& employeeId)
{
    return employeesById(program.connection(), employeeId);
}

db::Recordset SearchEmployeesByLastName(Program& program, const QString& lastNamePrefix)
{
    return employeesByLastName(program.connection(), lastNamePrefix);
}

} // namespace shell
