// PASSWORD: the suite's employee master, with passwords kept only as salted hashes.
#include "platform/hospitaldb/Registry.h"
#include "platform/security/PasswordHash.h"

namespace hospitaldb {
namespace {

// The employee table keeps a hash and a salt per employee instead of a password; its demo inserts
// four employees, all under department code '9'.
const RegisterSchema employees({
    QStringLiteral("PASSWORD.tbpasswordmaster"),
    {QStringLiteral(
        "CREATE TABLE IF NOT EXISTS PASSWORD.tbpasswordmaster ("
        " EmployeeID varchar(20) PRIMARY KEY, LastName varchar(50), FirstName varchar(50), MiddleName varchar(50),"
        " Position varchar(50), DeptCode varchar(5), PasswordHash varchar(128), PasswordSalt varchar(64))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS PASSWORD.ixEmployeeName ON tbpasswordmaster (LastName, FirstName)")},
    [](db::Connection& c) {
        struct E { const char *id, *last, *first, *middle, *position, *password; };
        // The plain passwords here never reach the table; only their hashes are stored.
        const E rows[] = {
            {"N0001", "VILLAREAL", "ANNA", "CRUZ", "Head Nurse", "nurse1"},
            {"C0002", "BAUTISTA", "MARK", "REYES", "Department Clerk", "clerk2"},
            {"N0003", "LIM", "GRACE", "SY", "Staff Nurse", "nurse3"},
            {"N0004", "TORRES", "PAOLO", "DIAZ", "Nursing Aide", "nurse4"},
        };
        for (const E& e : rows) {
            // A fresh salt for each row, so equal passwords would still store different hashes;
            // the salt is stored beside the hash, since checking a password needs both.
            const QByteArray salt = security::newSalt();
            c.execute(QStringLiteral("insert into PASSWORD..tbpasswordmaster (EmployeeID, LastName, FirstName, MiddleName, Position,"
                                     " DeptCode, PasswordHash, PasswordSalt) values (?, ?, ?, ?, ?, '9', ?, ?)"),
                      {e.id, e.last, e.first, e.middle, e.position,
                       QString::fromLatin1(security::passwordHash(QString::fromLatin1(e.password), salt)),
                       QString::fromLatin1(salt)});
        }
    }});

} // namespace
} // namespace hospitaldb
