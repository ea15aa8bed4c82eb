/*
 * Takes charge-slip numbers for a batch and keeps them in the program's ChargeSlipState.
 * TakeChargeSlipNumber acts only while SlipTaken is false. It reloads the rate settings, then
 * reserves a server-format number for department "OC" when isForBIR is on, or takes a generic one
 * with the program's SlipSuffix otherwise. It then sets SlipTaken, so later rows reuse
 * CurrentSlip. ReserveServerSlip also records the slip class it reserved for.
 */
#include "charges/SlipNumbering.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/ChargeState.h"
#include "platform/numbering/Numbering.h"
#include "pricing/RateSettings.h"
#include "platform/program/Program.h"

namespace charges {

void GenerateChargeSlipFormat(Program& program, const QString& departmentCode, const QString& slipClass)
{
    const db::Recordset rs = program.connection().callProcedure(QStringLiteral("Clinical_Area..spGenerateChargeSlipFormat"),
                                                                {departmentCode, slipClass});
    if (!rs.isEmpty())
        program.state<ChargeSlipState>().BirChargeSlip = rs.text(QStringLiteral("ChargeSlip"));
}

QString ReserveServerSlip(Program& program, const QString& departmentCode, const QString& slipClass)
{
    ChargeSlipState& state = program.state<ChargeSlipState>();
    state.BirChargeSlip = numbering::reserveServerSlip(program.connection(), departmentCode, slipClass);
    state.BirSlipClass = slipClass;
    return state.BirChargeSlip;
}

void TakeChargeSlipNumber(Program& program, const QString& idNum)
{
    ChargeSlipState& state = program.state<ChargeSlipState>();
    if (!state.SlipTaken) {
        pricing::LoadRateSettings(program);
        state.CurrentSlip = program.state<pricing::RateSettings>().isForBIR
                                ? ReserveServerSlip(program, QStringLiteral("OC"), numbering::slipClass(idNum))
                                : numbering::takeChargeSlip(program.connection(), program.codes.SlipSuffix);
        state.SlipTaken = true;
    }
}

} // namespace charges
