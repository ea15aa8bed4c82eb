/*
 * Reads the hemodialysis main component's H-number and its package-code check, answering an empty
 * string or false while no such component is present.
 */
#include "charges/frmCharge_hemodialysis.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/components/Components.h"
#include "platform/program/ProgramAccess.h"

namespace charges {

QString HemodialysisNumber(Program& program)
{
    const auto& hemo = program::components(program).hemoMain;
    return hemo ? hemo->strHnumber : QString();
}

bool IsPackageCode(Program& program, const QString& text)
{
    const auto& hemo = program::components(program).hemoMain;
    return hemo && hemo->IsPackageCode(text, 0);
}

} // namespace charges
