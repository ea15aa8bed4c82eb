// PASSWORD: the suite's employee master. The sign-in codes live behind the department-access
// check (clinical_area_access.cpp), as salted hashes.
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

// Registers the employee master as the schema part "PASSWORD.tbpasswordmaster": the table, an
// index on last then first name for name look-ups, and a seed step that writes four demo
// employees; nothing here stores sign-in codes.
const RegisterSchema employees([] { return SchemaPart{
    QStringLiteral("PASSWORD.tbpasswordmaster"),
    {QStringLiteral(
        "CREATE TABLE IF NOT EXISTS PASSWORD.tbpasswordmaster ("
        " EmployeeID varchar(20) PRIMARY KEY, LastName varchar(50), FirstName varchar(50), MiddleName varchar(50),"
        " Position varchar(50), DeptCode varchar(5))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS PASSWORD.ixEmployeeName ON tbpasswordmaster (LastName, FirstName)")},
    [](db::Connection& c) {
        // Each row's five strings bind in order to the insert's five placeholders; DeptCode is
        // left out of the struct because the insert fixes it at '9' for every seeded employee.
        struct E { const char *id, *last, *first, *middle, *position; };
        const E rows[] = {
            {"N0001", "VILLAREAL", "ANNA", "CRUZ", "Head Nurse"},
            {"C0002", "BAUTISTA", "MARK", "REYES", "Department Clerk"},
            {"N0003", "LIM", "GRACE", "SY", "Staff Nurse"},
            {"N0004", "TORRES", "PAOLO", "DIAZ", "Nursing Aide"},
        };
        for (const E& e : rows)
            c.execute(QStringLiteral("insert into PASSWORD..tbpasswordmaster (EmployeeID, LastName, FirstName, MiddleName, Position,"
                                     " DeptCode) values (?, ?, ?, ?, ?, '9')"),
                      {e.id, e.last, e.first, e.middle, e.position});
    }}; });

} // namespace
} // namespace hospitaldb
