#include "cash/rules/PaidRequests.h"
#include "platform/program/rules/NumberArgument.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/numbering/Numbering.h"
#include "platform/text/NumberText.h"

namespace cash {

PaidRequest LoadPaidRequest(db::Connection& connection, const QString& requestNum)
{
    PaidRequest r;
    const db::Recordset rs = StoredProcs::SqlLoadRequest(requestNum).run(connection);
    if (rs.eof())
        return r;
    r.Found = true;
    r.PatientType = rs.text(QStringLiteral("PatientType"));
    r.IdNum = rs.text(QStringLiteral("IdNum"));
    r.HospNum = rs.text(QStringLiteral("HospNum"));
    r.RefNum = rs.text(QStringLiteral("RefNum"));
    r.RevenueID = rs.text(QStringLiteral("RevenueID"));
    r.ItemID = rs.text(QStringLiteral("ItemID"));
    r.Exam = rs.text(QStringLiteral("Exam"));
    r.Amount = rs.number(QStringLiteral("Amount"));
    return r;
}

QString CancellationKind(const QString& patientType, const QString& refNum)
{
    return refNum.startsWith(QLatin1String("OR"), Qt::CaseSensitive) ? QStringLiteral("C") : patientType;
}

void CancelPaidRequest(db::Connection& connection, const StoredProcs& procs, const Cancellation& request)
{
    db::Transaction transaction(connection);
    StoredProcs::SqlCancelRequest(request.RequestNum).run(connection);
    if (request.PatientKind != QLatin1String("C"))
        procs.SqlSaveCharges(request.PatientKind, request.AdmNo, request.HospNo, request.RefNum, request.RevenueID,
                             request.ItemID, 0, -text::leadingValue(request.AmountBox), QString(),
                             request.RoomNo)
            .run(connection);
    else
        StoredProcs::SqlCashUpdate(request.RefNum, request.RevenueID, request.ItemID, QString()).run(connection);
    transaction.commit();
}

std::optional<OutMasterPatient> LoadOutMaster(db::Connection& connection, const QString& patientKind, const QString& idNum)
{
    const db::Recordset rs = StoredProcs::SqlOutMaster(patientKind, idNum).run(connection);
    if (rs.eof())
        return std::nullopt;
    auto t = [&rs](const char* field) { return rs.hasField(QLatin1String(field)) ? rs.text(QLatin1String(field)) : QString(); };
    auto d = [&rs](const char* field) {
        return rs.hasField(QLatin1String(field)) ? rs.dateTime(QLatin1String(field)) : QDateTime();
    };
    OutMasterPatient p;
    p.LastName = t("LastName");
    p.FirstName = t("FirstName");
    p.MiddleName = t("MiddleName");
    p.CivilStatus = t("CivilStatus");
    p.Sex = t("Sex");
    p.Age = t("Age");
    p.HouseStreet = t("HouseStreet");
    p.Barangay = t("Barangay");
    p.Town = t("Town");
    p.Province = t("Province");
    p.IdNum = t("IdNum");
    p.HospNum = t("HospNum");
    p.RoomID = t("RoomID");
    p.DoctorID = t("DoctorID");
    p.DRFirstName = t("DRFirstName");
    p.DRLastName = t("DRLastName");
    p.AccountNum = t("AccountNum");
    p.Company = t("Company");
    p.BirthDate = d("BirthDate");
    p.AdmDate = d("AdmDate");
    return p;
}

namespace {

// The paid lines of a cashier's receipt that are already posted (their mark "Y"), as the
// cashier's communications hold them: department and item each. A line whose department is not
// recorded stands for the item under any department.
class PostedLines {
public:
    PostedLines(db::Connection& connection, const QString& orNumber)
    {
        const db::Recordset rs = connection.openRecordset(
            QStringLiteral("select RevenueID, ItemID, Posted from BILLING..tbCashCommunication where RefNum = ?"), {orNumber.trimmed()});
        for (const QVariantList& r : rs.rows())
            if (db::Recordset::toText(r.value(2)).trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0)
                m_lines << qMakePair(db::Recordset::toText(r.value(0)).trimmed(), db::Recordset::toText(r.value(1)).trimmed());
    }
    bool contains(const QString& department, const QString& item) const
    {
        for (const auto& [posted, code] : m_lines)
            if (code.compare(item.trimmed(), Qt::CaseInsensitive) == 0
                && (posted.isEmpty() || posted.compare(department.trimmed(), Qt::CaseInsensitive) == 0))
                return true;
        return false;
    }

private:
    QList<QPair<QString, QString>> m_lines;
};

} // namespace

QList<PaidExam> LoadPaidExams(db::Connection& connection, const StoredProcs& procs, const QString& orNumber)
{
    const db::Recordset rs = procs.SqlCashExams(orNumber).run(connection);
    // A line posted once never loads for posting again, whatever the receipt's list still holds.
    const PostedLines posted(connection, orNumber);
    QList<PaidExam> exams;
    for (const QVariantList& r : rs.rows()) {
        auto field = [&rs, &r](const char* name) { return r.value(int(rs.fieldNames().indexOf(QLatin1String(name)))); };
        PaidExam exam;
        exam.RevenueID = db::Recordset::toText(field("RevenueID"));
        exam.Code = db::Recordset::toText(field("Code"));
        exam.Description = db::Recordset::toText(field("Description"));
        const QVariant q = field("Quantity");
        exam.Quantity = q.isNull() ? 1 : text::leadingValue(db::Recordset::toText(q));
        if (exam.Quantity == 0)
            exam.Quantity = 1;
        const QVariant a = field("Amount");
        exam.Amount = a.isNull() ? 0 : text::leadingValue(db::Recordset::toText(a));
        if (!posted.contains(exam.RevenueID, exam.Code))
            exams << exam;
    }
    return exams;
}

QString SavePaidRequest(db::Connection& connection, const StoredProcs& procs, const PaidRequestSave& save)
{
    db::Transaction transaction(connection);
    // Asked again inside the transaction: another station (or this window opened twice) may have
    // posted a line of the receipt since it was loaded; then nothing is written.
    if (save.CashPatient) {
        const PostedLines posted(connection, save.ORNumber);
        for (const PaidRequestLine& line : save.Lines)
            if (posted.contains(line.Department, line.Code))
                throw db::DbError(db::errors::UserDefined, QStringLiteral("the examination %1 of O.R. %2 is already posted.")
                                                               .arg(line.Code.trimmed(), save.ORNumber.trimmed()));
    }
    // A save without lines takes no slip number.
    const QString refNum = save.CashPatient ? save.ORNumber
                           : save.Lines.isEmpty()
                               ? QString()
                               : numbering::genericSlip(numbering::takeCashSlipNumber(connection), save.SlipSuffix);
    for (const PaidRequestLine& line : save.Lines) {
        const double qty = text::leadingValue(line.Quantity), amount = text::leadingValue(line.Amount);
        procs.SqlSaveRequest(save.HospNo, save.AdmNo, refNum, line.Code, qty, amount, QStringLiteral("O"), save.DoctorID,
                             save.RoomNo, line.Department)
            .run(connection);
        if (save.CashPatient)
            StoredProcs::SqlCashUpdate(save.ORNumber, line.Department, line.Code, QStringLiteral("Y")).run(connection);
        else
            procs.SqlSaveCharges(QStringLiteral("O"), save.AdmNo, save.HospNo, refNum, line.Department, line.Code, qty, amount,
                                 save.DoctorID, save.RoomNo)
                .run(connection);
    }
    transaction.commit();
    return refNum;
}

void DumpPaidChargeSlip(db::Connection& connection, const QString& employeeCode, const QList<PaidSlipLine>& lines)
{
    for (const PaidSlipLine& line : lines)
        if (!line.Code.isEmpty())
            connection.callProcedure(QStringLiteral("REPORTS..spGlobal_DumpChargeSlip"),
                                     {line.Code, line.Exam, program::numberArgument(line.Quantity), program::numberArgument(line.Price),
                                      program::numberArgument(line.Amount), employeeCode});
}

} // namespace cash
