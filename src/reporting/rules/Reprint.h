#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The charge-slip reprint's statements: the patient's charges, the encoder's name and the
// staging of a slip's lines for the printed slip.
namespace reporting {

// One charge of Hemodialysis..spDorvan_ChargesbyPatient, as stored (a null number as 0).
struct ChargeLine {
    QString refNum;
    QDateTime transDate;
    QString itemId, description;
    double quantity = 0, amount = 0;
    QString userId, revenueId;
};
QList<ChargeLine> ChargesByPatient(db::Connection& connection, const QString& idNumber);

// "Last, First" of the employee in PASSWORD..tbPasswordMain; "" when none has the id.
QString EncoderName(db::Connection& connection, const QString& employeeId);

// Stages one line of the slip to print (REPORTS..spGlobal_DumpChargeSlip): the department and
// item code joined, the description, quantity and amount as the list shows them, the user.
struct SlipLine {
    QString code, description, quantity, amount, userCode;
};
void DumpChargeSlipLine(db::Connection& connection, const SlipLine& line);

// A slip printed by parameter names lists the lines its employee staged (ChargeSlip.rpt's Staged
// table, read through REPORTS..spVelmor_StagedChargeSlip, which takes them out of the staging). A
// slip lists only what was staged for it: the staging of a slip starts, in its transaction, by
// taking out whatever the employee left staged (a print that failed, a program ended between its
// staging and its print), and a print that fails takes its lines out again. Answers nothing.
void TakeOutStagedChargeSlip(db::Connection& connection, const QString& employeeCode);

// The name of the application lock (in REPORTS) that holds an employee's staged slip lines and
// the slip's read of them together (reporting::StagingHold): one for each employee code, as the
// staging keys its lines (trimmed, in capitals: the server compares lock names as they are).
QString stagedSlipLock(const QString& employeeCode);

} // namespace reporting
