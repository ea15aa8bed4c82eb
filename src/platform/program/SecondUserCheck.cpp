/*
 * Checks a second user against the server on the current user's connection and records the result
 * in the run's UserValidation; a failed check also empties the validated name.
 */
#include "platform/program/SecondUserCheck.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramSettings.h"
#include "platform/program/SharedState.h"
#include "platform/program/rules/Rights.h"

namespace program {

bool CheckUserAccess(Program& program, const QString& userId, const QString& accessCode)
{
    UserValidation& v = program::state<UserValidation>(program);
    // A settings file error from scrambleKey propagates before UserValidation is touched.
    const std::optional<QString> name = stationUserName(program::connection(program), userId, accessCode, settings::scrambleKey(program));
    v.ValidationOK = name.has_value();
    v.ValidatedUserName = name.value_or(QString());
    return v.ValidationOK;
}

} // namespace program
