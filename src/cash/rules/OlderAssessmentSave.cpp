#include "cash/rules/OlderAssessmentSave.h"
#include "assessment/rules/AssessmentRules.h"
#include "platform/program/rules/NumberArgument.h"
#include "platform/program/rules/RequestingDoctor.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/numbering/Numbering.h"
#include "platform/text/NumberText.h"

namespace cash {

namespace {

// The numbers a line binds, as its cells read: price, quantity, amount and package amount.
QList<program::RowCell> lineNumbers(const OlderAssessmentLine& line)
{
    return {{line.Price, program::priceField(QStringLiteral("price"))},
            {line.Quantity, program::quantityField()},
            {line.Amount, program::moneyField(QStringLiteral("amount"))},
            {line.PackageAmount, program::moneyField(QStringLiteral("package amount"))}};
}

} // namespace

bool OlderAssessmentLine::chargedByAmount() const
{
    // As the department's commit decides it: a department whose items flag is not "Y" (an "N", or
    // empty where the hospital's procedure gives none) and that keeps no stock.
    return !assessment::HasItems(WithItems)
           && Stock.trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) != 0
           && Department.trimmed() != QLatin1String("MD");
}

Refusal DoctorRefusal(const OlderAssessment& a)
{
    if (program::NoRequestingDoctor(a.DoctorCode, a.DoctorName))
        return {QStringLiteral("Cannot save charges with no requesting doctor."), QStringLiteral("MEssage")};
    return {};
}

Refusal SaveRefusal(const OlderAssessment& a)
{
    const QString name = a.PatientName.trimmed();
    // No last and no first name: only the comma between them, or nothing at all.
    if (name == QLatin1String(",") || name.isEmpty())
        return {QStringLiteral("Please enter the patient's lastname."), QStringLiteral("Assessment")};
    bool anyLine = false;
    for (int i = 0; i < a.Lines.size(); ++i) {
        const OlderAssessmentLine& line = a.Lines.at(i);
        if (line.Department.isEmpty())
            continue;
        anyLine = true;
        // A line is stored as its look-up made it: one that shows no item (or doctor) is told,
        // naming its row, unless its department charges the amount typed alone.
        if (line.Code.trimmed().isEmpty() && !line.chargedByAmount())
            return {text::rowPlace(i + 1) + QStringLiteral(": the line has no Code. Type it and press Enter in the cell."),
                    QStringLiteral("Assessment"), i + 1, 2};
        // A number is read whole, as an entered cell is: "2+3" or "12abc" is no quantity.
        const program::RowNumbers numbers = program::readRowNumbers(i + 1, lineNumbers(line));
        if (!numbers.read())
            return {numbers.refusal, QStringLiteral("Assessment")};
        // No amount, or no quantity (emptied, or 0) on a line other than a doctor's fee, whose
        // quantity the fee look-up empties: the line is not charged as it shows.
        const bool doctorsFee = line.Department.trimmed() == QLatin1String("MD");
        if (numbers.values.at(2) == 0 || (numbers.values.at(1) == 0 && !doctorsFee))
            return {QStringLiteral("Please enter the quantity for the exam ") + line.Particular + QStringLiteral("."),
                    QStringLiteral("Assessment")};
    }
    if (!anyLine)
        return {QStringLiteral("There are no charges to save."), QStringLiteral("Assessment")};
    return {};
}

QString SaveHemoAssessment(db::Connection& connection, const StoredProcs& procs, const OlderAssessment& a)
{
    const QString name = a.PatientName.trimmed();
    // Every line's numbers are read before anything is written.
    QList<QList<double>> numbers;
    for (int i = 0; i < a.Lines.size(); ++i)
        numbers << (a.Lines.at(i).Department.isEmpty() ? QList<double>{}
                                                       : program::rowNumberArguments(i + 1, lineNumbers(a.Lines.at(i))));
    db::Transaction transaction(connection);
    const QString number =
        QStringLiteral("KS-") + text::formatNumber(double(numbering::takeAssessmentNumber(connection)), QStringLiteral("0"));
    for (int i = 0; i < a.Lines.size(); ++i) {
        const OlderAssessmentLine& line = a.Lines.at(i);
        if (line.Department.isEmpty())
            continue;
        const QList<double>& n = numbers.at(i);
        procs.SqlAssessment(number, name, line.Code, line.Department, n.at(1), n.at(2), a.HospNum, a.IdNum, line.PackageCode,
                            n.at(3), a.DoctorCode, a.DoctorName)
            .run(connection);
    }
    transaction.commit();
    return number;
}

void FillHemoAssessmentPrint(db::Connection& connection, const QString& employeeCode, const OlderAssessment& a)
{
    db::Transaction transaction(connection);
    connection.execute(QStringLiteral("delete from hemodialysis..tbdorvanchargeprint"));
    for (int i = 0; i < a.Lines.size(); ++i) {
        const OlderAssessmentLine& line = a.Lines.at(i);
        if (line.Department.isEmpty())
            continue;
        // The print lines are read as the save read them: the same cells, the same reader.
        const QList<double> n = program::rowNumberArguments(i + 1, lineNumbers(line));
        connection.callProcedure(QStringLiteral("Hemodialysis..spDorvan_GlobalDumpChargeSlip"),
                                 {line.Department + line.Code, line.Particular, n.at(1), n.at(0), n.at(2), employeeCode});
        connection.callProcedure(QStringLiteral("Hemodialysis..spdorvan_DumpChargeSlip"),
                                 {line.Department + line.Code, line.Particular, n.at(1), n.at(2), line.PackageCode, line.PackageName,
                                  n.at(3)});
    }
    transaction.commit();
}

QList<QPair<QString, QString>> ActiveDepartments(db::Connection& connection)
{
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("SELECT RevenueID, ItemName FROM BUILD_FILE..tbCoRevenueCode Where DorvanActive = 'Y'"));
    QList<QPair<QString, QString>> departments;
    for (const QVariantList& record : rs.rows())
        departments << qMakePair(db::Recordset::toText(record.value(0)), db::Recordset::toText(record.value(1)));
    return departments;
}

} // namespace cash
