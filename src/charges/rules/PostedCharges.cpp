#include "charges/rules/PostedCharges.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace charges {

db::Recordset ChargingCodes(db::Connection& connection)
{
    return connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_ChargingCodes"));
}

db::Recordset PostedCharges(db::Connection& connection, const QString& hospNum, const QString& idNum)
{
    return connection.callProcedure(QStringLiteral("Clinical_Area..List_All_VelmorCharges"), {hospNum, idNum, QStringLiteral("ON")});
}

std::optional<double> ChargeSlipTotal(db::Connection& connection, const QString& hospNum, const QString& idNum,
                                      const QString& slip)
{
    const db::Recordset rs = connection.callProcedure(QStringLiteral("Clinical_Area..List_All_VelmorCharges_TotalAmountPerChargeSlip"),
                                                      {hospNum, idNum, QStringLiteral("KS"), slip});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.number(QStringLiteral("Amount"));
}

void UpdateInventoryBalance(db::Connection& connection, const QString& first, const QString& second)
{
    connection.callProcedure(QStringLiteral("Inventory..sp_Inv_UpdateBalance"), {second, first});
}

} // namespace charges
