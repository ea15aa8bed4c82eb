/*
 * Finds and reads the program's settings file and hands its scramble key to a sign-in's user
 * component; a file that cannot be read as written ends the program at that point.
 */
#include "platform/program/ProgramSettings.h"
#include "platform/program/ProgramValues.h"
#include "platform/components/UserComponent.h"
#include "platform/program/ProgramAccess.h"
#include "platform/ui/MessageBox.h"
#include "platform/security/ScrambleCode.h"
#include "platform/text/SettingsFile.h"
#include <QDir>

namespace program::settings {

QString settingsFile(const Program& program)
{
    return QDir(program::paths(program).programFolder).filePath(QStringLiteral("velmor.ini"));
}

QString scrambleKey(const Program& program)
{
    static const text::SettingsLayout layout{{QStringLiteral("Validation"), {{QStringLiteral("ScrambleKey")}}}};
    const QString key = text::SettingsFile::read(settingsFile(program), layout).value(QStringLiteral("Validation/ScrambleKey"));
    // An empty entry is treated like a missing one and gets the default key.
    return key.isEmpty() ? security::defaultScrambleKey() : key;
}

bool giveScrambleKey(Program& program, components::UserComponent& user)
{
    try {
        user.setScrambleKey(scrambleKey(program));
        return true;
    } catch (const text::SettingsFileError& e) {
        program::box(program).show(e.message(), ui::Icon::Critical, ui::Buttons::Ok);
        program::end(program, 0);
        return false;
    }
}

} // namespace program::settings
