/*
 * Builds the stored-procedure calls of the cash windows as ProcCall values and runs them on
 * demand. Each builder only packs a procedure name and an ordered value list, and nothing reaches
 * the database until ProcCall::run hands both to a connection. Static builders need only their
 * arguments. The const members also add the employee and department codes held by the StoredProcs
 * instance. NextSlipRefNum is the one function here that draws from a counter on the connection.
 */
#include "cash/rules/StoredProcs.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/numbering/Numbering.h"

namespace cash {

db::Recordset ProcCall::run(db::Connection& connection) const
{
    // Values are bound in list order, and the procedure's parameter order is the only contract, so
    // reordering a builder's list changes which parameter receives what.
    return connection.callProcedure(procedure, values);
}

ProcCall StoredProcs::SqlLoadRequest(const QString& requestNum)
{
    return {QStringLiteral("Hemodialysis..spDorvan_LoadRequest"), {requestNum}};
}

ProcCall StoredProcs::SqlCancelRequest(const QString& requestNum)
{
    return {QStringLiteral("Hemodialysis..spDorvan_CancelRequest"), {requestNum}};
}

ProcCall StoredProcs::SqlCancelList(const QString& kind, const QString& text)
{
    return {QStringLiteral("Hemodialysis..spDorvan_CancelList"), {kind, text}};
}

ProcCall StoredProcs::SqlWalkIn(const QString& kind, const QString& text)
{
    return {QStringLiteral("PATIENT_DATA..spGlobal_WalkIn"), {kind, text}};
}

ProcCall StoredProcs::SqlOutMaster(const QString& patientKind, const QString& idNum)
{
    return {QStringLiteral("PATIENT_DATA..spGlobal_OutMaster"), {patientKind, idNum}};
}

ProcCall StoredProcs::SqlCashExams(const QString& receiptNum) const
{
    return {QStringLiteral("Hemodialysis..spDorvan_CashExams"), {receiptNum, OwnDepartmentCode()}};
}

ProcCall StoredProcs::SqlCashUpdate(const QString& refNum, const QString& departmentCode, const QString& itemCode,
                                    const QString& flag)
{
    return {QStringLiteral("BILLING..spGlobal_CashUpdate"), {refNum, departmentCode, itemCode, flag}};
}

ProcCall StoredProcs::SqlSaveCharges(const QString& patientKind, const QString& idNum, const QString& hospNum,
                                     const QString& refNum, const QString& departmentCode, const QString& itemCode,
                                     double quantity, double amount, const QString& doctorCode,
                                     const QString& room) const
{
    // Doctors' fees are posted as professional fees, everything else as department charges;
    // only the exact code "MD" counts.
    const QString chargeKind = departmentCode == QLatin1String("MD") ? QStringLiteral("P") : QStringLiteral("D");
    // Thirteen values: the employee code follows the doctor code, and the own department code
    // closes the list after the charge kind.
    return {QStringLiteral("STATION..spGlobal_SaveCharges"),
            {patientKind, idNum, hospNum, refNum, departmentCode, itemCode, quantity, amount, doctorCode, EmployeeCode(),
             room, chargeKind, OwnDepartmentCode()}};
}

ProcCall StoredProcs::SqlSaveRequest(const QString& hospNum, const QString& idNum, const QString& refNum,
                                     const QString& itemCode, double /*unused*/, double amount,
                                     const QString& patientKind, const QString& doctorCode, const QString& room,
                                     const QString& departmentCode) const
{
    // The order sent differs from the argument order: idNum comes before hospNum, departmentCode
    // moves to fourth, the quantity is dropped and the employee code goes last. For example,
    // arguments (H1, I1, R1, ITEM, 2, 150, O, D1, RM, LB) send (I1, H1, R1, LB, ITEM, 150, D1, O,
    // RM, employee).
    return {QStringLiteral("Hemodialysis..spDorvan_SaveRequest"),
            {idNum, hospNum, refNum, departmentCode, itemCode, amount, doctorCode, patientKind, room, EmployeeCode()}};
}

ProcCall StoredProcs::SqlAssessment(const QString& number, const QString& patientName, const QString& itemCode,
                                    const QString& departmentCode, double quantity, double amount,
                                    const QString& hospNum, const QString& idNum, const QString& packageCode,
                                    double packageAmount, const QString& doctorCode,
                                    const QString& doctorName) const
{
    // Fourteen values. The fixed "KS" and the employee code are inserted after the amount, and
    // idNum is sent before hospNum. Only the doctor code is trimmed, so padding on other text
    // reaches the procedure unchanged.
    return {QStringLiteral("Hemodialysis..spDorvan_Assessment"),
            {number, patientName, itemCode, departmentCode, quantity, amount, QStringLiteral("KS"), EmployeeCode(), idNum,
             hospNum, packageCode, packageAmount, doctorCode.trimmed(), doctorName}};
}

QString NextSlipRefNum(db::Connection& connection, const QString& slipSuffix)
{
    // The slip number is taken from the counter first, and only then is it joined with the suffix
    // by numbering::genericSlip.
    return numbering::genericSlip(numbering::takeCashSlipNumber(connection), slipSuffix);
}

} // namespace cash
