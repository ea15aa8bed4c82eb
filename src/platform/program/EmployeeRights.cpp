/*
 * Routes the rights editor's save and its two employee searches to saveUserRights, employeesById
 * and employeesByLastName. Each call runs on the program's connection and passes its arguments on
 * unchanged.
 */
#include "platform/program/EmployeeRights.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/rules/Rights.h"

namespace program {

void SaveUserSetting(Program& program, const QString& employeeId, const UserRights& rights)
{
    saveUserRights(program::connection(program), employeeId, rights);
}

db::Recordset SearchEmployeesById(Program& program, const QString& employeeId)
{
    return employeesById(program::connection(program), employeeId);
}

// The prefix reaches employeesByLastName exactly as given, with no trimming or case change here.
db::Recordset SearchEmployeesByLastName(Program& program, const QString& lastNamePrefix)
{
    return employeesByLastName(program::connection(program), lastNamePrefix);
}

} // namespace program
