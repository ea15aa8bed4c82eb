/*
 * Finds velmor.ini in the program folder and reads the scramble key from its Validation section,
 * falling back to the built-in key when the entry is missing or empty.
 */
#include "shell/ProgramSettings.h"
#include "shell/Program.h"
#include <QDir>
#include <QSettings>

namespace settings {

QString defaultScrambleKey()
{
    return QStringLiteral("PLOVERKESTREL");
}

QString settingsFile(const Program& program)
{
    return QDir(program.paths().programFolder).filePath(QStringLiteral("velmor.ini"));
}

QString scrambleKey(const Program& program)
{
    const QSettings ini(settingsFile(program), QSettings::IniFormat);
    const QString key = ini.value(QStringLiteral("Validation/ScrambleKey")).toString();
    return key.isEmpty() ? defaultScrambleKey() : key;
}

} // namespace settings
