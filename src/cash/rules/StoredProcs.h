#pragma once
#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class Recordset;
}

namespace cash {

// One stored-procedure call of the older cash, walk-in, receivable and assessment windows: the
// procedure's qualified name and its values in the order the procedure takes them. The values
// are always bound, never written into the statement, so a typed apostrophe is plain data.
struct ProcCall {
    QString procedure;
    QVariantList values;
    // Runs the call on the connection and answers its result.
    db::Recordset run(db::Connection& connection) const;
};

// The builders of those calls. Each takes its values as text and runs nothing; the caller runs
// the call on the connection it chooses. Three calls carry the signed-in employee's code and
// two the department's own code (CashSession), as the caller gives them when it builds the
// builders.
class StoredProcs {
public:
    StoredProcs(QString employeeCode, QString ownDepartmentCode)
        : m_employeeCode(std::move(employeeCode)), m_ownDepartmentCode(std::move(ownDepartmentCode))
    {
    }

    static ProcCall SqlLoadRequest(const QString& requestNum);
    static ProcCall SqlCancelRequest(const QString& requestNum);
    static ProcCall SqlCancelList(const QString& kind, const QString& text);
    static ProcCall SqlWalkIn(const QString& kind, const QString& text);
    static ProcCall SqlOutMaster(const QString& patientKind, const QString& idNum);
    ProcCall SqlCashExams(const QString& receiptNum) const;
    static ProcCall SqlCashUpdate(const QString& refNum, const QString& departmentCode, const QString& itemCode,
                                  const QString& flag);
    // Patient kind, IdNum, HospNum, slip reference, department, item, quantity, amount, doctor,
    // room; the call adds the employee, "P" for the department "MD" (else "D") and the own code.
    ProcCall SqlSaveCharges(const QString& patientKind, const QString& idNum, const QString& hospNum,
                            const QString& refNum, const QString& departmentCode, const QString& itemCode,
                            double quantity, double amount, const QString& doctorCode,
                            const QString& room) const;
    // Ten arguments in the callers' order; the fifth (the quantity the callers pass) is not sent.
    ProcCall SqlSaveRequest(const QString& hospNum, const QString& idNum, const QString& refNum,
                            const QString& itemCode, double unused, double amount,
                            const QString& patientKind, const QString& doctorCode, const QString& room,
                            const QString& departmentCode) const;
    // Quantities and amounts are the numbers the save read whole from the grid's cells, bound as
    // numbers.
    // One line of an older assessment: number, name, item, department, quantity, amount, hospital
    // number, IdNum, package code, package amount, doctor code (trimmed), doctor name.
    ProcCall SqlAssessment(const QString& number, const QString& patientName, const QString& itemCode,
                           const QString& departmentCode, double quantity, double amount,
                           const QString& hospNum, const QString& idNum, const QString& packageCode,
                           double packageAmount, const QString& doctorCode, const QString& doctorName) const;

    // The signed-in employee's code ("" before anyone signed in).
    QString EmployeeCode() const { return m_employeeCode; }
    QString OwnDepartmentCode() const { return m_ownDepartmentCode; }

private:
    QString m_employeeCode;
    QString m_ownDepartmentCode;
};

// The next slip reference ("G", the cash slip counter drawn with the other "G" counters, the slip
// suffix: numbering::takeCashSlipNumber) on the connection, joining its open transaction.
QString NextSlipRefNum(db::Connection& connection, const QString& slipSuffix);

} // namespace cash
