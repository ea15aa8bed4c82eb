#include "assessment/rules/AssessmentSave.h"
#include "platform/audit/AuditLines.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/numbering/Numbering.h"
#include "platform/program/rules/NumberArgument.h"
#include "platform/text/NumberText.h"

namespace assessment {

namespace {

// The numbers a line binds, as its cells read: its quantity and its amount, by the cells' reader.
QList<program::RowCell> lineNumbers(const AssessmentLine& line)
{
    return {{line.Quantity, program::quantityField()}, {line.Amount, program::moneyField(QStringLiteral("amount"))}};
}

} // namespace

QString AssessmentRefusal(db::Connection& connection, const AssessmentDraft& draft)
{
    if (draft.PatientName.trimmed() == QLatin1String(","))
        return QStringLiteral("Please enter the patient's lastname.");
    if (draft.DoctorCode != QLatin1String("0") && !DoctorExists(connection, draft.DoctorCode))
        return QStringLiteral("Please enter patient's requesting doctor");
    for (int i = 0; i < draft.Lines.size(); ++i) {
        const AssessmentLine& line = draft.Lines.at(i);
        if (line.Department.isEmpty())
            continue;
        // Read whole, as an entered cell is: a line whose number does not read is refused in the
        // reader's words, naming its row.
        const program::RowNumbers numbers = program::readRowNumbers(i + 1, lineNumbers(line));
        if (!numbers.read())
            return numbers.refusal;
        // A doctor's fee line without its fee (another doctor looked up over it, the fee not yet
        // entered) is named: it is never charged at another doctor's fee.
        if (line.Department.trimmed() == QLatin1String("MD") && numbers.values.at(1) == 0.0)
            return text::rowPlace(i + 1) + QStringLiteral(" (") + line.Particular.trimmed()
                + QStringLiteral("): the doctor's fee has no amount. Type the fee and press Enter in the cell.");
        // No amount, or no quantity (emptied, or 0) on an item's line: the line is not charged as
        // it shows. A doctor's fee (a package's may carry no quantity) and a department charged
        // by its amount alone (no code, no quantity) go by their amounts.
        const bool byAmount = line.Department.trimmed() == QLatin1String("MD") || line.Code.trimmed().isEmpty();
        if (numbers.values.at(1) == 0.0 || (numbers.values.at(0) == 0.0 && !byAmount))
            return QStringLiteral("Please enter the quantity for the exam ") + line.Particular + QStringLiteral(".");
        // A line of a stock department, or of a department with items, is charged only with the
        // item its look-up found.
        if (line.Code.trimmed().isEmpty()
            && (line.Stock.trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 || HasItems(line.Items)))
            return text::rowPlace(i + 1) + QStringLiteral(": the line has no Code. Type it and press Enter in the cell.");
    }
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
    // Every line's numbers are read before anything is written.
    QList<QList<double>> numbers;
    for (int i = 0; i < draft.Lines.size(); ++i)
        numbers << (draft.Lines.at(i).Department.isEmpty() ? QList<double>{}
                                                           : program::rowNumberArguments(i + 1, lineNumbers(draft.Lines.at(i))));
    db::Transaction transaction(connection);
    const QString number = takeNumber(connection, draft.IdNum, isForBIR);
    for (int i = 0; i < draft.Lines.size(); ++i) {
        const AssessmentLine& line = draft.Lines.at(i);
        if (line.Department.isEmpty())
            continue;
        connection.callProcedure(
            QStringLiteral("Patient_Data..spPatient_data_Assessment"),
            {number, draft.PatientName.trimmed(), line.Code, line.Department, numbers.at(i).at(0),
             numbers.at(i).at(1), QStringLiteral("OC"), draft.EmployeeCode, draft.IdNum, draft.HospNum,
             draft.DoctorCode, draft.DoctorName.trimmed(), line.Specimen, line.PackageCode});
        // The procedure takes no description and names the line from a catalogue of its own;
        // the line keeps the description the grid shows (a medicine, a supply, a doctor, a
        // department charged by amount). An item entered by hand and the same item of a package
        // are two lines, each with its own.
        connection.execute(QStringLiteral("Update Billing..tbCashAssessment set Description = ? where Refnum = ? and RevenueID = ?"
                                          " and isnull(ItemID, '') = isnull(?, '') and isnull(PackageCode, '') = isnull(?, '')"),
                           {line.Particular, number, line.Department, line.Code, line.PackageCode});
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
