#include "platform/program/ProgramSettings.h"
#include "platform/security/ScrambleCode.h"
#include "platform/program/ProgramValues.h"
#include <QDir>
#include <QSettings>

namespace program::settings {

QString settingsFile(const Program& program)
{
    return QDir(program::paths(program).programFolder).filePath(QStringLiteral("velmor.ini"));
}

QString scrambleKey(const Program& program)
{
    const QSettings ini(settingsFile(program), QSettings::IniFormat);
    const QString key = ini.value(QStringLiteral("Validation/ScrambleKey")).toString();
    return key.isEmpty() ? security::defaultScrambleKey() : key;
}

} // namespace program::settings
