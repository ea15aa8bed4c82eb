#include "platform/program/ProgramSettings.h"
#include "platform/program/ProgramValues.h"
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
    return key.isEmpty() ? security::defaultScrambleKey() : key;
}

} // namespace program::settings
