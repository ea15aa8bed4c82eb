/*
 * Reads one patient's statement-of-account header from HEMODIALYSIS..sp_Hemo_PatientInfoForSOA
 * into a StatementRow, then lays that row out with caller-supplied values as the ordered parameter
 * list the printed ledgers take. readStatementRow comes first, and its result is what
 * ledgerParameters consumes.
 */
#include "reporting/rules/Statement.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace reporting {

StatementRow readStatementRow(db::Connection& connection, const QString& hospNum, const QString& idNum)
{
    StatementRow row;
    const db::Recordset rs = connection.callProcedure(QStringLiteral("HEMODIALYSIS..sp_Hemo_PatientInfoForSOA"), {hospNum, idNum});
    // An empty result returns the default row, so every field stays an empty string rather than
    // failing.
    if (rs.eof())
        return row;
    row.AccountNum = rs.text(QStringLiteral("AccountNum"));
    row.PatientName = rs.text(QStringLiteral("PatientName"));
    row.Address = rs.text(QStringLiteral("Address1"));
    // Address2 is appended only when it is not null, joined by one space: "12 Main St" and "Unit
    // 4" give "12 Main St Unit 4".
    if (!rs.isNull(QStringLiteral("Address2")))
        row.Address += QLatin1Char(' ') + rs.text(QStringLiteral("Address2"));
    row.Company = rs.text(QStringLiteral("Company"));
    row.HospNum = rs.text(QStringLiteral("HospNum"));
    row.AdmDate = rs.text(QStringLiteral("AdmDate"));
    row.DcrDate = rs.text(QStringLiteral("DcrDate"));
    row.RoomID = rs.text(QStringLiteral("RoomID"));
    row.RoomRate = rs.text(QStringLiteral("RoomRate"));
    row.AdmTime = rs.text(QStringLiteral("AdmTime"));
    row.DcrTime = rs.text(QStringLiteral("DcrTime"));
    row.BillDate = rs.text(QStringLiteral("BillDate"));
    row.billTime = rs.text(QStringLiteral("billTime"));
    return row;
}

QVariantList ledgerParameters(const QString& patientNumber, const QString& accountValue, const StatementRow& row,
                              const QString& hospitalAddress, const QString& employeeName)
{
    // The order is positional and must match the reports: sixteen values. Only the patient number
    // is trimmed. The account value comes from the caller, not from row.AccountNum.
    return {patientNumber.trimmed(), accountValue, hospitalAddress, row.PatientName, row.Address, row.Company, row.HospNum,
            row.AdmDate, row.DcrDate, row.RoomID, row.RoomRate, row.AdmTime, row.DcrTime, employeeName, row.BillDate,
            row.billTime};
}

} // namespace reporting
