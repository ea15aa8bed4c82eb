#pragma once
#include <QString>

class Program;

// The program's own settings file, velmor.ini in the program's folder:
//
//   [Validation]
//   ScrambleKey=PLOVERKESTREL   ; key both sign-ins scramble passwords and access codes with
//
// A missing file or entry gives the default (security::defaultScrambleKey). The key must match what the server's
// department-access check expects.
namespace program::settings {

QString settingsFile(const Program& program);
QString scrambleKey(const Program& program);

} // namespace program::settings
