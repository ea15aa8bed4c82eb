#include "platform/program/ProgramSettings.h"
#include "platform/security/ScrambleCode.h"
#include "platform/program/Program.h"
#include <QDir>
#include <QSettings>

namespace shell::settings {

QString settingsFile(const Program& program)
{
    return QDir(program.paths().programFolder).filePath(QStringLiteral("velmor.ini"));
}

QString scrambleKey(const Program& program)
{
    const QSettings ini(settingsFile(program), QSettings::IniFormat);
    const QString key = ini.value(QStringLiteral("Validation/ScrambleKey")).toString();
    return key.isEmpty() ? security::defaultScrambleKey() : key;
}

} // namespace shell::settings
