// PASSWORD: the employee list the printers read names from, without the passwords.
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

const RegisterSchema passwordMain([] { return SchemaPart{
    QStringLiteral("PASSWORD.tbPasswordMain"),
    {QStringLiteral(
        "CREATE VIEW IF NOT EXISTS PASSWORD.tbPasswordMain AS"
        " SELECT EmployeeID, LastName, FirstName, MiddleName, Position, DeptCode FROM tbpasswordmaster")},
    nullptr}; });

} // namespace
} // namespace hospitaldb
