#pragma once
#include <QString>

namespace program {

// Whether a window's doctor boxes hold no requesting doctor: no name, and no code or only the
// code "0" that a window keeps for a doctor typed by name (whose doctor is then the name alone).
// Blanks are no code and no name.
bool NoRequestingDoctor(const QString& code, const QString& name);

} // namespace program
