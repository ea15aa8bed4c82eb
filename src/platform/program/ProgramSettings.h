#pragma once
#include <QString>

class Program;
namespace components {
class UserComponent;
}

// The program's own settings file, velmor.ini in the program's folder:
//
//   [Validation]
//   ScrambleKey=PLOVERKESTREL   ; key both sign-ins scramble passwords and access codes with
//
// A missing file or entry gives the default (security::defaultScrambleKey). The key must match what the server's
// department-access check expects. The file is read as written or refused (text::SettingsFile): start-up reads it
// before the sign-in and says a refusal there.
namespace program::settings {

QString settingsFile(const Program& program);
// Throws text::SettingsFileError for a file it cannot read as written.
QString scrambleKey(const Program& program);
// Gives a sign-in's user component the scramble key. A file it cannot read as written is said in
// the sign-in's place and the program ends, as after a sign-in given up: false.
bool giveScrambleKey(Program& program, components::UserComponent& user);

} // namespace program::settings
