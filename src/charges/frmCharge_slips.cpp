/*
 * Keeps the charge-slip numbers in the program's ChargeSlipState. It covers the format lookup, a
 * server-format reservation, and the once-per-batch take that picks its scheme from freshly loaded
 * rate settings.
 */
#include "charges/frmCharge_slips.h"
#include "charges/rules/ChargePosting.h"
#include "charges/rules/ChargeState.h"
#include "platform/numbering/Numbering.h"
#include "pricing/RateSettings.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"

namespace charges {

void GenerateChargeSlipFormat(Program& program, const QString& departmentCode, const QString& slipClass)
{
    if (const std::optional<QString> slip = ChargeSlipFormat(program::connection(program), departmentCode, slipClass))
        program::state<ChargeSlipState>(program).BirChargeSlip = *slip;
}

QString ReserveServerSlip(Program& program, const QString& departmentCode, const QString& slipClass)
{
    ChargeSlipState& state = program::state<ChargeSlipState>(program);
    state.BirChargeSlip = numbering::reserveServerSlip(program::connection(program), departmentCode, slipClass);
    state.BirSlipClass = slipClass;
    return state.BirChargeSlip;
}

void TakeChargeSlipNumber(Program& program, const QString& idNum)
{
    ChargeSlipState& state = program::state<ChargeSlipState>(program);
    // SlipTaken guards the batch: the first call takes a number, and later calls leave CurrentSlip
    // as it is; nothing here clears the flag.
    if (!state.SlipTaken) {
        // Rate settings are reloaded before isForBIR is read, so the scheme in force at the
        // batch's first row decides its number.
        pricing::LoadRateSettings(program);
        // The server path always uses department "OC" with a class derived from the id number, and
        // also records BirChargeSlip and BirSlipClass.
        state.CurrentSlip = program::state<pricing::RateSettings>(program).isForBIR
                                ? ReserveServerSlip(program, QStringLiteral("OC"), numbering::slipClass(idNum))
                                : numbering::takeChargeSlip(program::connection(program), program::codes(program).SlipSuffix);
        state.SlipTaken = true;
    }
}

} // namespace charges
