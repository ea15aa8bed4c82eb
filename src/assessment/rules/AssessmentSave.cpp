#include "assessment/rules/AssessmentSave.h"
#include "platform/audit/AuditLines.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/numbering/Numbering.h"

namespace assessment {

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

QString PatientKind(const QString& idNum)
{
    return numbering::slipClass(idNum);
}

namespace {

QString takeNumber(db::Connection& connection, const QString& idNum, bool isForBIR)
{
    if (!isForBIR) {
        return QStringLiteral("OC") + QString::number(numbering::takeAssessmentNumber(connection));
    }
    // The slip format and its counter are taken together under the transaction's lock, as
    // Post Charges reserves its own.
    return numbering::reserveServerSlip(connection, QStringLiteral("OC"), numbering::slipClass(idNum));
}

} // namespace

QString SaveAssessmentLines(db::Connection& connection, const AssessmentDraft& draft, bool isForBIR)
{
    db::Transaction transaction(connection);
    const QString number = takeNumber(connection, draft.IdNum, isForBIR);
    for (const AssessmentLine& line : draft.Lines) {
        if (line.Department.isEmpty())
            continue;
        connection.callProcedure(
            QStringLiteral("Patient_Data..spPatient_data_Assessment"),
            {number, draft.PatientName.trimmed(), line.Code, line.Department, LeadingNumber(line.Quantity),
             LeadingNumber(line.Amount), QStringLiteral("OC"), draft.EmployeeCode, draft.IdNum, draft.HospNum,
             draft.DoctorCode, draft.DoctorName.trimmed(), line.Specimen, line.PackageCode});
        // The procedure takes no description and names the line from a catalogue of its own;
        // the line keeps the description the grid shows (a medicine, a supply, a doctor, a
        // department charged by amount).
        connection.execute(QStringLiteral("Update Billing..tbCashAssessment set Description = ? where Refnum = ? and RevenueID = ?"
                                          " and isnull(ItemID, '') = isnull(?, '')"),
                           {line.Particular, number, line.Department, line.Code});
    }
    connection.execute(QStringLiteral("Update Billing..tbCashAssessment set Remarks = ? where Refnum = ?"),
                       {draft.Remarks.trimmed(), number});
    QStringList audit;
    for (const AssessmentLine& line : draft.Lines)
        if (!line.Department.isEmpty())
            audit << QStringLiteral("Saved Assessment for Patient: ") + draft.PatientName + QStringLiteral("( ") + number
                         + QStringLiteral(" - ") + line.Code + QStringLiteral(" ) ");
    audit::WriteAuditLines(connection, QStringLiteral("OC"), draft.EmployeeCode, audit);
    transaction.commit();
    return number;
}

} // namespace assessment
