/*
 * Treats the doctor as absent only when the name is blank and the code is blank or "0".
 */
#include "platform/program/rules/RequestingDoctor.h"

namespace program {

bool NoRequestingDoctor(const QString& code, const QString& name)
{
    if (!name.trimmed().isEmpty())
        return false;
    const QString given = code.trimmed();
    return given.isEmpty() || given == QLatin1String("0");
}

} // namespace program
