#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/SecondUserCheck.h"
#include "platform/security/ScrambleCode.h"
#include "platform/program/Program.h"
#include "platform/program/ProgramSettings.h"
#include "platform/program/SharedState.h"

namespace shell {

bool CheckUserAccess(Program& program, const QString& userId, const QString& accessCode)
{
    UserValidation& v = program.state<UserValidation>();
    const QString id = userId.trimmed();
    const QString code = security::ScrambleCode(QStringLiteral("E"), settings::scrambleKey(program), accessCode.trimmed()).trimmed();
    const db::Recordset rs = program.connection().callProcedure(
        QStringLiteral("Clinical_Area..sp_Check_User_Department_Access"), {id, code, QStringLiteral("ON")});
    if (rs.eof()) {
        v.ValidationOK = false;
        v.ValidatedUserName.clear();
        return false;
    }
    v.ValidationOK = true;
    v.ValidatedUserName = rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName"))
                          + QLatin1Char(' ') + rs.text(QStringLiteral("MiddleName"));
    return true;
}

} // namespace shell
