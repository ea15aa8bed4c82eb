/*
 * Reads from the hemodialysis main component when the program has one: its strHnumber (else "")
 * and its package-code check with 0 (else false).
 */
#include "charges/HemodialysisReads.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/components/Components.h"
#include "platform/program/Program.h"

namespace charges {

QString HemodialysisNumber(Program& program)
{
    const auto& hemo = program.components().hemoMain;
    return hemo ? hemo->strHnumber : QString();
}

bool IsPackageCode(Program& program, const QString& text)
{
    const auto& hemo = program.components().hemoMain;
    return hemo && hemo->IsPackageCode(text, 0);
}

} // namespace charges
