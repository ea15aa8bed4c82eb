#pragma once
#include <QString>
#include <QVariant>

class Program;

// Session helpers shared by every window.
namespace program {

// Sets the system codes for code "8"; any other code changes nothing.
void SetSystemCodes(Program& program, const QString& code);

// Reads the server's clock into ServerDateTime; with no row the clock keeps its value.
void RefreshServerDate(Program& program);

bool FileExists(const QString& path);

// A null gives one blank " "; anything else its text. The answer is also stored back.
QString NullToString(QVariant& value);

// The text the service shows as its title on station reports and room transfers.
QString serviceTitle();

// Status-bar formats of the server clock.
QString longDate(const QDateTime& dt);
QString shortTime(const QDateTime& dt);   // "hh:mm AM/PM"

} // namespace program
