#include "cash/rules/PaidRequests.h"
#include "platform/program/rules/NumberArgument.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/numbering/Numbering.h"
#include "platform/text/NumberText.h"
#include "reporting/rules/Reprint.h"
#include <cmath>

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
    // The amount reversed is the box's, read whole before anything is written.
    const text::NumberReading amount = text::readNumber(request.AmountBox, program::moneyField(QStringLiteral("amount")),
                                                        QStringLiteral("Amount"));
    if (!amount.taken())
        throw db::DbError(db::errors::ConversionFailed, amount.refusal);
    db::Transaction transaction(connection);
    StoredProcs::SqlCancelRequest(request.RequestNum).run(connection);
    if (request.PatientKind != QLatin1String("C"))
        procs.SqlSaveCharges(request.PatientKind, request.AdmNo, request.HospNo, request.RefNum, request.RevenueID,
                             request.ItemID, 0, -amount.value, QString(),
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

bool sameCode(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The paid examinations of an O.R. still to be posted here, in the order the cashier's list gives
// them. Of each department's item, as many are to be posted as the O.R. still holds paid lines of
// it (one the cashier voided is not held, as the list of the O.R.'s paid examinations,
// spDorvan_CashExams, leaves it out), less the requests still standing under the O.R. for it
// (counted, so that two equal paid lines stay two, whatever a posted mark says of them both). The
// rows are the list's; where it offers fewer of an item than are still to be posted because the
// item's posted mark, which covers every paid line of the item, is set (one of two equal lines
// was posted), the paid lines it leaves out are offered as the cashier recorded them.
class PaidLines {
public:
    PaidLines(db::Connection& connection, const StoredProcs& procs, const QString& orNumber)
    {
        const QString receipt = orNumber.trimmed();
        // The paid lines the O.R. still holds: department and item each. A line whose department
        // is not recorded stands for the item under any department.
        const db::Recordset paid = connection.openRecordset(
            QStringLiteral("select RevenueID, ItemID, Description, Amount, Posted from BILLING..tbCashCommunication"
                           " where RefNum = ? and isnull(Cancelled, 0) = 0 order by TransDate, ItemID"),
            {receipt});
        for (const QVariantList& r : paid.rows())
            m_paid << Paid{db::Recordset::toText(r.value(0)).trimmed(), db::Recordset::toText(r.value(1)).trimmed(),
                           db::Recordset::toText(r.value(2)), r.value(3).isNull() ? 0 : r.value(3).toDouble(),
                           db::Recordset::toText(r.value(4)).trimmed() == QLatin1String("Y")};
        // The requests standing under the O.R. (one called off is not listed).
        const db::Recordset standing = StoredProcs::SqlCancelList(QStringLiteral("1"), receipt).run(connection);
        for (const QVariantList& r : standing.rows()) {
            auto field = [&standing, &r](const char* name) {
                return db::Recordset::toText(r.value(int(standing.fieldNames().indexOf(QLatin1String(name)))));
            };
            if (field("RefNum").trimmed() != receipt)
                continue;
            const PaidRequest request = LoadPaidRequest(connection, field("RequestNum").trimmed());
            if (request.Found && request.RefNum.trimmed() == receipt)
                m_standing << qMakePair(request.RevenueID.trimmed(), request.ItemID.trimmed());
        }
        const db::Recordset rs = procs.SqlCashExams(receipt).run(connection);
        QList<QPair<QString, QString>> taken;
        auto offer = [&](const PaidExam& exam) {
            const auto key = qMakePair(exam.RevenueID.trimmed(), exam.Code.trimmed());
            if (count(taken, key) >= paidCount(key) - count(m_standing, key))
                return;
            taken << key;
            m_toPost << exam;
        };
        for (const QVariantList& r : rs.rows()) {
            auto field = [&rs, &r](const char* name) { return r.value(int(rs.fieldNames().indexOf(QLatin1String(name)))); };
            PaidExam exam;
            exam.RevenueID = db::Recordset::toText(field("RevenueID"));
            exam.Code = db::Recordset::toText(field("Code"));
            exam.Description = db::Recordset::toText(field("Description"));
            const QVariant q = field("Quantity");
            exam.Quantity = q.isNull() ? 1 : q.toDouble();
            if (exam.Quantity == 0)
                exam.Quantity = 1;
            const QVariant a = field("Amount");
            exam.Amount = a.isNull() ? 0 : a.toDouble();
            offer(exam);
        }
        // The paid lines of the department's (or doctors' fees) that the list leaves out under
        // their item's posted mark although they are not all posted.
        const QString department = procs.OwnDepartmentCode().trimmed();
        for (const Paid& line : std::as_const(m_paid))
            if (line.posted && !line.department.isEmpty()
                && (department.isEmpty() || sameCode(line.department, department) || line.department == QLatin1String("MD")))
                offer(PaidExam{line.department, line.item, line.description, 1, line.amount});
    }
    const QList<PaidExam>& toPost() const { return m_toPost; }
    // Takes the line from those still to be posted: one of the same department, item, quantity
    // and amount. Answers why it cannot be posted, naming it; empty when it was taken.
    QString take(const PaidRequestLine& line, const PaidLineNumbers& numbers, const QString& orNumber)
    {
        for (int i = 0; i < m_toPost.size(); ++i) {
            const PaidExam& exam = m_toPost.at(i);
            if (sameCode(exam.RevenueID, line.Department) && sameCode(exam.Code, line.Code)
                && std::abs(exam.Amount - numbers.Amount) < 0.005
                && (line.Department.trimmed() == QLatin1String("MD") || std::abs(exam.Quantity - numbers.Quantity) < 0.005)) {
                m_toPost.removeAt(i);
                return QString();
            }
        }
        const auto key = qMakePair(line.Department.trimmed(), line.Code.trimmed());
        if (paidCount(key) > 0 && count(m_standing, key) > 0)
            return QStringLiteral("the examination %1 of O.R. %2 is already posted.").arg(line.Code.trimmed(), orNumber.trimmed());
        return QStringLiteral("the examination %1 (row %2) is not paid under O.R. %3 as it is shown.")
            .arg(line.Code.trimmed())
            .arg(line.Row)
            .arg(orNumber.trimmed());
    }

private:
    static int count(const QList<QPair<QString, QString>>& list, const QPair<QString, QString>& key)
    {
        int n = 0;
        for (const auto& [department, item] : list)
            n += sameCode(department, key.first) && sameCode(item, key.second) ? 1 : 0;
        return n;
    }
    int paidCount(const QPair<QString, QString>& key) const
    {
        int n = 0;
        for (const Paid& line : m_paid)
            n += sameCode(line.item, key.second) && (line.department.isEmpty() || sameCode(line.department, key.first)) ? 1 : 0;
        return n;
    }
    struct Paid {
        QString department, item, description;
        double amount = 0;
        bool posted = false;   // the item's posted mark
    };
    QList<Paid> m_paid;
    QList<QPair<QString, QString>> m_standing;
    QList<PaidExam> m_toPost;
};

} // namespace

QList<PaidExam> LoadPaidExams(db::Connection& connection, const StoredProcs& procs, const QString& orNumber)
{
    return PaidLines(connection, procs, orNumber).toPost();
}

QString PaidLineCodeRefusal(db::Connection& connection, const PaidRequestLine& line, const QString& examDepartment)
{
    const QString department = line.Department.trimmed().toUpper();
    const QString code = line.Code.trimmed();
    bool found = false;
    if (department == QLatin1String("MD"))
        found = !connection.openRecordset(QStringLiteral("select DoctorID from BUILD_FILE..tbCoDoctor where DoctorID = ?"), {code}).eof();
    else if (department.compare(examDepartment.trimmed(), Qt::CaseInsensitive) == 0)
        found = !connection
                     .openRecordset(QStringLiteral("select OtherRevenueID from BUILD_FILE..TbCoOtherRevenue where OtherSectionID = ?"
                                                   " and OtherRevenueID = ?"),
                                    {examDepartment.trimmed(), code})
                     .eof();
    if (found)
        return {};
    return text::rowPlace(line.Row) + QStringLiteral(": the code ") + code + QStringLiteral(" is no ")
           + (department == QLatin1String("MD") ? QStringLiteral("doctor's") : QStringLiteral("exam of department ") + department)
           + QStringLiteral(". Type the line's department and code again, each followed by Enter.");
}

PaidLineNumbers ReadPaidRequestLine(const PaidRequestLine& line, bool cashPatient)
{
    PaidLineNumbers n;
    const bool fee = line.Department.trimmed() == QLatin1String("MD");
    const bool priced = !fee && !cashPatient;
    // A line's quantity of 0 is refused (its amount is 0), a doctor's fee's excepted.
    text::NumberField quantity = program::quantityField();
    quantity.aboveZero = !fee;
    const QList<program::RowCell> cells{{line.Price, program::priceField(QStringLiteral("price"))},
                                        {line.Quantity, quantity},
                                        {line.Amount, program::moneyField(QStringLiteral("amount"))}};
    static const QStringList names{QStringLiteral("Price"), QStringLiteral("Quantity"), QStringLiteral("Amount")};
    // A priced line's amount is computed, not read; the others' price is not bound.
    QList<program::RowCell> read;
    QList<int> which;
    for (int i = 0; i < 3; ++i)
        if ((priced && i < 2) || (!priced && i > 0)) {
            read << cells.at(i);
            which << i;
        }
    const program::RowNumbers numbers = program::readRowNumbers(line.Row, read);
    if (!numbers.read()) {
        n.Refusal = numbers.refusal;
        n.RefusedCell = names.at(which.at(numbers.refusedCell));
        return n;
    }
    if (priced) {
        n.Price = numbers.values.at(0);
        n.Quantity = numbers.values.at(1);
        // The amount as the grid computes it at Enter: the product, to the cent.
        n.Amount = text::roundedMoney(n.Price * n.Quantity);
        if (const QString refusal = text::computedAmountRefusal(n.Amount, line.Row); !refusal.isEmpty()) {
            n.Refusal = refusal;
            n.RefusedCell = QStringLiteral("Quantity");
        }
        return n;
    }
    n.Quantity = numbers.values.at(0);
    n.Amount = numbers.values.at(1);
    return n;
}

QString SavePaidRequest(db::Connection& connection, const StoredProcs& procs, const PaidRequestSave& save)
{
    // Every line's numbers are read before anything is written.
    QList<PaidLineNumbers> numbers;
    for (const PaidRequestLine& line : save.Lines) {
        numbers << ReadPaidRequestLine(line, save.CashPatient);
        if (!numbers.last().read())
            throw db::DbError(db::errors::ConversionFailed, numbers.last().Refusal);
    }
    db::Transaction transaction(connection);
    // A cash patient's save posts only the O.R.'s paid lines still to be posted, each once, as
    // paid. Asked inside the transaction: another station (or this window opened twice) may have
    // posted a line of the receipt since it was loaded; then nothing is written.
    if (save.CashPatient) {
        PaidLines paid(connection, procs, save.ORNumber);
        for (int i = 0; i < save.Lines.size(); ++i)
            if (const QString refusal = paid.take(save.Lines.at(i), numbers.at(i), save.ORNumber); !refusal.isEmpty())
                throw db::DbError(db::errors::UserDefined, refusal);
    }
    // A save without lines takes no slip number.
    const QString refNum = save.CashPatient ? save.ORNumber
                           : save.Lines.isEmpty()
                               ? QString()
                               : numbering::genericSlip(numbering::takeCashSlipNumber(connection), save.SlipSuffix);
    for (int i = 0; i < save.Lines.size(); ++i) {
        const PaidRequestLine& line = save.Lines.at(i);
        const double qty = numbers.at(i).Quantity, amount = numbers.at(i).Amount;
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
    // The slip lists these lines alone: nothing another slip of the employee left staged.
    reporting::TakeOutStagedChargeSlip(connection, employeeCode);
    for (int i = 0; i < lines.size(); ++i) {
        const PaidSlipLine& line = lines.at(i);
        if (line.Code.isEmpty())
            continue;
        // The grid's numbers as the save read them: the same reader, naming the row.
        const QList<double> n =
            program::rowNumberArguments(i + 1, {{line.Quantity, program::quantityField()}, {line.Amount, program::moneyField(QStringLiteral("amount"))}});
        connection.callProcedure(QStringLiteral("REPORTS..spGlobal_DumpChargeSlip"), {line.Code, line.Exam, n.at(0), line.Price, n.at(1), employeeCode});
    }
}

} // namespace cash
