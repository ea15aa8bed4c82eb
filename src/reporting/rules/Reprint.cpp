/*
 * Holds the reprint's database calls. ChargesByPatient turns the charges procedure's rows into
 * ChargeLine values, and EncoderName reads one employee's two name columns. DumpChargeSlipLine and
 * TakeOutStagedChargeSlip add lines to and clear the employee's staging, and stagedSlipLock builds
 * the lock name that keys that staging per employee.
 */
#include "reporting/rules/Reprint.h"
#include "platform/program/rules/NumberArgument.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace reporting {

QList<ChargeLine> ChargesByPatient(db::Connection& connection, const QString& idNumber)
{
    db::Recordset rows = connection.callProcedure(QStringLiteral("Hemodialysis..spDorvan_ChargesbyPatient"), {idNumber});
    QList<ChargeLine> lines;
    // Rows are copied in the order the procedure returns them; if no rows come back, the list is
    // empty.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        ChargeLine line;
        line.quantity = rows.number(QStringLiteral("Quantity"));
        line.amount = rows.number(QStringLiteral("Amount"));
        line.refNum = rows.text(QStringLiteral("RefNum"));
        line.transDate = rows.dateTime(QStringLiteral("TransDate"));
        line.itemId = rows.text(QStringLiteral("ItemID"));
        line.description = rows.text(QStringLiteral("Description"));
        line.userId = rows.text(QStringLiteral("UserId"));
        line.revenueId = rows.text(QStringLiteral("RevenueID"));
        lines.append(line);
    }
    return lines;
}

QString EncoderName(db::Connection& connection, const QString& employeeId)
{
    // Only the two name columns: the station's login may read no other column of the password master.
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("Select LastName, FirstName from PASSWORD..tbPasswordMain where EmployeeID = ?"), {employeeId});
    // An id with no row gives an empty name; with several rows, only the first is read.
    if (rs.eof())
        return QString();
    return rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName"));
}

void DumpChargeSlipLine(db::Connection& connection, const SlipLine& line)
{
    // The slip's lines as the list shows them; a cancelled line is below zero.
    const QString where = QStringLiteral("The line of ") + line.code.trimmed();
    connection.callProcedure(QStringLiteral("REPORTS..spGlobal_DumpChargeSlip"),
                             {line.code, line.description, program::numberArgument(line.quantity, program::signedField(program::quantityField()), where),
                              QString(), program::numberArgument(line.amount, program::signedField(program::moneyField(QStringLiteral("amount"))), where),
                              line.userCode});
}

void TakeOutStagedChargeSlip(db::Connection& connection, const QString& employeeCode)
{
    // The staging's own reader: what it answers is dropped.
    connection.callProcedure(QStringLiteral("REPORTS..spVelmor_StagedChargeSlip"), {employeeCode});
}

QString stagedSlipLock(const QString& employeeCode)
{
    // Trimming and capitals make " ab12 " and "AB12" give the same lock, "VelmorStagedSlip:AB12".
    return QStringLiteral("VelmorStagedSlip:") + employeeCode.trimmed().toUpper();
}

} // namespace reporting
