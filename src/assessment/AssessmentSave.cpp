/*
 * Checks and saves a cash assessment draft. AssessmentRefusal returns the first reason to refuse,
 * or an empty string. SaveAssessmentLines, inside one transaction, takes a number, writes each
 * line that has a department through a stored procedure, then sets the remarks on that number. The
 * number is either "OC" plus the assessment counter or a charge-slip number formatted by the
 * database, and the save does not check the refusal again.
 */
#include "assessment/AssessmentSave.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace assessment {

// The checks run in a fixed order and the first that fails is returned. A name that trims to a
// lone comma is refused, then a doctor code other than "0" that does not exist, then any line with
// a department whose Amount has a leading number of 0, then remarks longer than kRemarksLength
// after trimming.
QString AssessmentRefusal(db::Connection& connection, const AssessmentDraft& draft)
{
    if (draft.PatientName.trimmed() == QLatin1String(","))
        return QStringLiteral("Please enter the patient's lastname.");
    if (draft.DoctorCode != QLatin1String("0") && !DoctorExists(connection, draft.DoctorCode))
        return QStringLiteral("Please enter patient's requesting doctor");
    for (const AssessmentLine& line : draft.Lines)
        if (!line.Department.isEmpty() && LeadingNumber(line.Amount) == 0.0)
            return QStringLiteral("Please enter the quantity for the exam ") + line.Particular + QStringLiteral(".");
    if (draft.Remarks.trimmed().size() > kRemarksLength)
        return QStringLiteral("The remarks are too long: at most %1 characters.").arg(kRemarksLength);
    return QString();
}

// An ID that reads wholly as a number gives "I", anything else "O": "240017" gives "I", while
// "OC24-0002", and an empty ID, give "O".
QString PatientKind(const QString& idNum)
{
    bool numeric = false;
    idNum.trimmed().toDouble(&numeric);
    return numeric ? QStringLiteral("I") : QStringLiteral("O");
}

namespace {

// Without isForBIR the number is "OC" plus the counter, so a counter value of 1234 gives "OC1234".
QString takeNumber(db::Connection& connection, const QString& idNum, bool isForBIR)
{
    if (!isForBIR) {
        return QStringLiteral("OC") + QString::number(TakeAssessmentNum(connection));
    }
    // The slip format and its counter are taken under the transaction's lock, so no other
    // station can format the same number before the counter moves.
    const QString kind = PatientKind(idNum);
    const db::Recordset format =
        connection.callProcedure(QStringLiteral("Clinical_Area..spGenerateChargeSlipFormat"), {QStringLiteral("OC"), kind});
    if (format.eof())
        throw db::DbError(QStringLiteral("No charge slip format is set up for the assessments."));
    // The number is read from the format row before the counter advances, and the counter column
    // is "IPDSlip" or "OPDSlip" by patient kind.
    const QString number = format.value(QStringLiteral("ChargeSlip")).toString();
    connection.advanceCounter(QStringLiteral("CLINICAL_AREA.tbChargeSlipSetUp"),
                              kind == QLatin1String("I") ? QStringLiteral("IPDSlip") : QStringLiteral("OPDSlip"),
                              QStringLiteral("DepartmentCode = ?"), {QStringLiteral("OC")});
    return number;
}

// Up to 15 significant digits without trailing zeros: 2 gives "2" and 370.5 gives "370.5".
QString numberText(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

// Returns advanceCounter's result less one: a result of 101 gives 100. On a database error, a
// table that has a row passes the original error on, and an empty table turns it into a message
// saying the counter has no row.
qint64 TakeAssessmentNum(db::Connection& connection)
{
    try {
        return connection.advanceCounter(QStringLiteral("BILLING.tbAssessmentNum"), QStringLiteral("AssessmentNum"),
                                         QStringLiteral("1 = 1")) - 1;
    } catch (const db::DbError& e) {
        if (!connection.openRecordset(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")).eof())
            throw;
        throw db::DbError(QStringLiteral("The assessment counter (BILLING..tbAssessmentNum) has no row; nothing was saved."));
    }
}

QString SaveAssessmentLines(db::Connection& connection, const AssessmentDraft& draft, bool isForBIR)
{
    // Commit is reached only after the number, every line and the remarks are written, so a throw
    // at any step leaves nothing committed.
    db::Transaction transaction(connection);
    const QString number = takeNumber(connection, draft.IdNum, isForBIR);
    for (const AssessmentLine& line : draft.Lines) {
        // Lines without a department are skipped here, as the refusal's line check skips them.
        if (line.Department.isEmpty())
            continue;
        connection.callProcedure(
            QStringLiteral("Patient_Data..spPatient_data_Assessment"),
            {number, draft.PatientName.trimmed(), line.Code, line.Department, numberText(NumberOrZero(line.Quantity)),
             numberText(NumberOrZero(line.Amount)), QStringLiteral("OC"), draft.EmployeeCode, draft.IdNum, draft.HospNum,
             draft.DoctorCode, draft.DoctorName.trimmed(), line.Specimen, draft.PackageCode});
    }
    connection.execute(QStringLiteral("Update Billing..tbCashAssessment set Remarks = ? where Refnum = ?"),
                       {draft.Remarks.trimmed(), number});
    transaction.commit();
    return number;
}

} // namespace assessment
