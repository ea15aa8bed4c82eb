#pragma once
#include <QByteArray>
#include <QString>

namespace security {

// The key the second sign-in scrambles access codes with when the program's settings name none;
// it must match what the server's department-access check expects.
QString defaultScrambleKey();

// Scrambles an access code before it is sent to the server's department-access check.
// Mode "E" scrambles `text` with `key`: "5B" followed by one two-character field per character,
// each the upper-case hexadecimal of one byte right-aligned with a blank (" A", not "0A").
// Mode "D" reverses "E". Any other mode gives "". Characters count by their ANSI (Windows-1252)
// codes; a character outside that code page counts as "?".
QString ScrambleCode(const QString& mode, const QString& key, const QString& text);

// Windows-1252 codes of a text, and back.
QByteArray toAnsi(const QString& text);
QString fromAnsi(const QByteArray& bytes);

} // namespace security
