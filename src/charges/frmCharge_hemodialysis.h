#pragma once
// Post Charges' window side: what the charging windows read of the hemodialysis main component.
#include <QString>

class Program;

// What the charging windows read of the hemodialysis main component.
namespace charges {

// Its strHnumber, read at each posting ("" while nothing sets it).
QString HemodialysisNumber(Program& program);
// Its package-code check (IsPackageCode with the text and 0): true when the text is a package's code.
bool IsPackageCode(Program& program, const QString& text);

} // namespace charges
