#include "platform/program/ProgramSettings.h"
#include "platform/security/ScrambleCode.h"
#include "platform/program/ProgramValues.h"
#include <QDir>
#include "platform/text/SettingsFile.h"

namespace program::settings {

QString settingsFile(const Program& program)
{
    return QDir(program::paths(program).programFolder).filePath(QStringLiteral("velmor.ini"));
}

QString scrambleKey(const Program& program)
{
    const QString key = text::SettingsFile::read(settingsFile(program)).value(QStringLiteral("Validation/ScrambleKey"));
    return key.isEmpty() ? security::defaultScrambleKey() : key;
}

} // namespace program::settings
