#include "charges/SlipNumbering.h"
#include "platform/components/HemoMain.h"
#include "charges/ChargeState.h"
#include "platform/db/DbError.h"
#include "platform/ui/NumberText.h"
#include "pricing/RateSettings.h"
#include "shell/Program.h"

namespace charges {

QString SlipClass(const QString& idNum)
{
    return ui::isNumeric(idNum.trimmed()) ? QStringLiteral("I") : QStringLiteral("O");
}

void GenerateChargeSlipFormat(Program& program, const QString& departmentCode, const QString& slipClass)
{
    const db::Recordset rs = program.connection().callProcedure(QStringLiteral("Clinical_Area..spGenerateChargeSlipFormat"),
                                                                {departmentCode, slipClass});
    if (!rs.isEmpty())
        program.state<ChargeSlipState>().BirChargeSlip = rs.text(QStringLiteral("ChargeSlip"));
}

namespace {

// Runs `take` inside the connection's open transaction, or in one of its own, so that the number
// read and the counter's advance are one step for every other station.
template <class F> QString inOneTransaction(db::Connection& connection, F take)
{
    if (connection.inTransaction())
        return take();
    connection.beginTrans();
    try {
        const QString number = take();
        connection.commitTrans();
        return number;
    } catch (...) {
        if (connection.inTransaction())
            connection.rollbackTrans();
        throw;
    }
}

QString reserveServerSlip(db::Connection& connection, const QString& departmentCode, const QString& slipClass)
{
    const db::Recordset rs = connection.callProcedure(QStringLiteral("Clinical_Area..spGenerateChargeSlipFormat"),
                                                      {departmentCode, slipClass});
    const QString number = rs.isEmpty() ? QString() : rs.text(QStringLiteral("ChargeSlip"));
    if (number.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("The charge-slip format gave no number for \"%1\".").arg(departmentCode));
    if (connection.openRecordset(QStringLiteral("SELECT DepartmentCode FROM CLINICAL_AREA..tbChargeSlipSetUp Where DepartmentCode = ?"),
                                 {departmentCode}).isEmpty())
        throw db::DbError(QStringLiteral("There is no charge-slip set-up row \"%1\".").arg(departmentCode));
    connection.advanceCounter(QStringLiteral("CLINICAL_AREA..tbChargeSlipSetUp"),
                              slipClass == QLatin1String("I") ? QStringLiteral("IPDSlip") : QStringLiteral("OPDSlip"),
                              QStringLiteral("DepartmentCode = ?"), {departmentCode});
    return number;
}

QString takeGenericSlip(db::Connection& c, const QString& suffix);

} // namespace

QString ReserveServerSlip(db::Connection& connection, const QString& departmentCode, const QString& slipClass)
{
    return inOneTransaction(connection, [&] { return reserveServerSlip(connection, departmentCode, slipClass); });
}

QString TakeGenericSlip(db::Connection& connection, const QString& suffix)
{
    return inOneTransaction(connection, [&] { return takeGenericSlip(connection, suffix); });
}

QString ReserveServerSlip(Program& program, const QString& departmentCode, const QString& slipClass)
{
    ChargeSlipState& state = program.state<ChargeSlipState>();
    state.BirChargeSlip = ReserveServerSlip(program.connection(), departmentCode, slipClass);
    state.BirSlipClass = slipClass;
    return state.BirChargeSlip;
}

namespace {
QString takeGenericSlip(db::Connection& c, const QString& suffix)
{
    // The number is drawn with the other "G" counters', so that none of them repeats it.
    const qint64 number = components::takeGenericSlipNumber(c);
    c.execute(QStringLiteral("Delete from Clinical_Area..tbVelmorChargePrint"));
    return QStringLiteral("G") + ui::formatNumber(double(number), QStringLiteral("0")) + suffix;
}
} // namespace

void TakeChargeSlipNumber(Program& program, const QString& idNum)
{
    ChargeSlipState& state = program.state<ChargeSlipState>();
    if (!state.SlipTaken) {
        pricing::LoadRateSettings(program);
        state.CurrentSlip = program.state<pricing::RateSettings>().isForBIR
                                ? ReserveServerSlip(program, QStringLiteral("OC"), SlipClass(idNum))
                                : TakeGenericSlip(program.connection(), program.codes.SlipSuffix);
        state.SlipTaken = true;
    }
}

} // namespace charges
