/*
 * Reads a patient's name and complete address through two database functions, and logs through a
 * stored procedure that an employee registered a patient who still has a balance. Both calls take
 * an open connection and the hospital number, and neither keeps any state.
 */
#include "patients/rules/BalanceCheck.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace patients {

NameAndAddress ReadNameAndAddress(db::Connection& connection, const QString& hospNum)
{
    NameAndAddress result;
    // The hospital number is bound twice, once for each function's placeholder, in the order the
    // functions appear.
    const db::Recordset rs = connection.openRecordset(QStringLiteral(
        "Select Patient_data.dbo.fn_GetPatientName(?)as PxName, Patient_Data.dbo.fn_GetCompleteAddress(?)as PxAddress "),
        {hospNum, hospNum});
    if (rs.eof())
        return result;
    result.found = true;
    result.name = rs.text(QStringLiteral("PxName"));
    result.address = rs.text(QStringLiteral("PxAddress"));
    return result;
}

void LogAdmitWithBalance(db::Connection& connection, const QString& hospNum, const QString& employeeCode)
{
    // The returned recordset is not read, so only a failing call would report anything.
    connection.callProcedure(QStringLiteral("Patient_data..sp_Adm_SaveAdmitWithBalanceLogs"), {hospNum, employeeCode});
}

} // namespace patients
