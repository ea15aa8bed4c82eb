#include "charges/rules/ChargePosting.h"
#include "charges/rules/ChargeChecks.h"
#include "charges/rules/PostedCharges.h"
#include "platform/audit/AuditLines.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/program/rules/NumberArgument.h"
#include "platform/text/Dates.h"
#include "platform/text/NumberText.h"
#include <cmath>
#include <limits>

namespace charges {

QString PatientKind(const QString& idNum)
{
    return text::isNumeric(idNum) ? QStringLiteral("I") : QStringLiteral("O");
}

QDateTime PostingTime(const QDateTime& when)
{
    return text::boundDateTime(when.isValid() ? when : QDateTime::currentDateTime());
}

StockRevenue IsStockRevenue(db::Connection& connection, const QString& departmentCode)
{
    const db::Recordset rs = connection.openRecordset(QStringLiteral(
        "Select LocationID, StockcardRevenueid from Build_file..tbCoRevenuecode where revenueid = ?"), {departmentCode});
    StockRevenue answer;
    // A department without a revenue row cannot be posted: reading its row is the error.
    if (!rs.text(QStringLiteral("LocationID")).isEmpty()) {
        answer.stock = true;
        answer.revenueId = rs.text(QStringLiteral("StockcardRevenueid"));
        answer.locationId = rs.text(QStringLiteral("LocationID"));
    }
    return answer;
}

std::optional<QString> ChargeSlipFormat(db::Connection& connection, const QString& departmentCode, const QString& slipClass)
{
    const db::Recordset rs =
        connection.callProcedure(QStringLiteral("Clinical_Area..spGenerateChargeSlipFormat"), {departmentCode, slipClass});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(QStringLiteral("ChargeSlip"));
}

void PackageItems(db::Connection& c, const QString& slip, const QString& packageCode, int sign, const PackageContext& context,
                  const StockCardWriter& stockCard)
{
    const db::Recordset items = c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_GetPackageItems"), {packageCode.trimmed()});
    const QDateTime when = PostingTime(context.at);
    const QVariant omitted;
    for (const QVariantList& values : items.rows()) {
        const db::Recordset item(items.fieldNames(), {values});
        const QString itemId = item.text(QStringLiteral("ItemID"));
        const double quantity = item.number(QStringLiteral("Quantity")) * sign;
        const double amount = item.number(QStringLiteral("Amount")) * sign;
        const QString invCode = item.text(QStringLiteral("InvCode"));
        const QString location = item.text(QStringLiteral("LocationID"));
        const QString kind = PatientKind(context.idNum);
        if (location.trimmed().isEmpty()) {
            c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_AppendChargingNew"),
                            {context.hospNum, context.idNum, itemId, amount, quantity, when,
                             item.text(QStringLiteral("RevenueID")), QStringLiteral("X"), context.employeeCode,
                             item.text(QStringLiteral("ItemDescription")), kind, QStringLiteral("D"), context.room,
                             context.labelCode, context.doctorId, slip.trimmed(), QString(), context.doctorName, packageCode});
            continue;
        }
        stockCard(c, {context.hospNum, context.idNum, itemId, when, slip, quantity, QVariant::fromValue(qint16(0)), amount,
                      context.employeeCode, QStringLiteral("PRN"), QString(), location, QString(), context.room,
                      QVariant::fromValue(qint16(1)), invCode, invCode, omitted, omitted, omitted, omitted, kind, omitted, omitted,
                      omitted, QVariant::fromValue(qint16(0))});
        c.execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET PackageID = ? WHERE ItemID = ? AND RefNum = ?"),
                  {packageCode, itemId, slip});
    }
}

namespace {

// A price or an amount that is there: above 0, or a text that is no number at all (which the
// save then refuses, naming its row, rather than leaving the line out unsaid).
bool Given(const QString& cell)
{
    const std::optional<double> value = text::wholeValue(cell);
    return value ? *value > 0 : !cell.trimmed().isEmpty();
}

// The numbers a line binds, as its cells read: quantity, amount and package amount.
QList<program::RowCell> LineNumbers(const BatchLine& l)
{
    return {{l.quantity, program::quantityField()},
            {l.amount, program::moneyField(QStringLiteral("amount"))},
            {l.packageValue, program::moneyField(QStringLiteral("package amount"))}};
}

} // namespace

bool IsCompleteForSaving(const BatchLine& line)
{
    return Given(line.unitPrice) && Given(line.amount) && !line.quantity.isEmpty() && !line.itemCode.isEmpty()
           && !line.department.isEmpty();
}

namespace {

struct BatchPoster {
    db::Connection& c;
    const BatchHeader& h;
    const BatchSources& sources;
    QString slip;
    QDateTime postedAt;

    // The quantity, amount and package amount of the line being posted, as its cells read whole:
    // the numbers bound and stored.
    QList<double> numbers{0, 0, 0};
    double quantity() const { return numbers.at(0); }
    double amount() const { return numbers.at(1); }
    double packageValue() const { return numbers.at(2); }

    // The 20 values of a ledger posting.
    QVariantList postingValues(const BatchLine& l, const QString& chargeKind) const
    {
        return {h.hospNum, h.idNum, l.itemCode, amount(), quantity(), postedAt, l.department, QStringLiteral("X"),
                h.userId, l.description, h.patInOut, chargeKind, h.room, h.labelCode, h.doctorId, slip.trimmed(), QString(),
                sources.hemodialysisNumber, h.doctorName, l.packageCode};
    }

    QVariantList printValues(const BatchLine& l) const
    {
        return {l.itemCode, amount(), quantity(), l.department, l.description, l.location, l.packageCode,
                packageValue()};
    }

    void stockPath(const BatchLine& l, const StockRevenue& stock)
    {
        const QVariant none;
        QVariantList card{h.hospNum, h.idNum, l.itemCode, postedAt, slip, quantity(), 0,
                          amount(), h.userId, l.dosage, QString(), stock.locationId, QString(),
                          h.room, 1, stock.revenueId, stock.revenueId, none, none, none, none, h.patInOut, none, none, none, 0};
        sources.stockCard(c, card);
        // The card row just written: the newest one of this item under this number without a package.
        const db::Recordset rs = c.openRecordset(QStringLiteral(
            "Select SequenceNumber From INVENTORY..tbInvStockcard  Where IDNum = ? and ItemId = ? and RefNum = ?"
            " and Isnull(PackageID,'') = '' order by SequenceNumber desc"),
            {h.idNum.trimmed(), l.itemCode.trimmed(), slip.trimmed()});
        const qint64 sequence = rs.isEmpty() ? 0 : qint64(rs.number(QStringLiteral("SequenceNumber")));
        if (sequence != 0 && !l.packageCode.trimmed().isEmpty())
            c.execute(QStringLiteral("Update INVENTORY..tbInvStockcard Set PackageID = ? Where SequenceNumber = ?"),
                      {l.packageCode.trimmed(), sequence});
        c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_SaveChargePrint"), printValues(l));
        c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_Append_LogBook"), postingValues(l, QStringLiteral("D")));
        // The ledger line just written is tied to its card row, in this transaction: a return
        // and the posted list find where the line was issued from by it, whatever other line or
        // card row of the same item, slip, quantity and amount there is.
        c.callProcedure(QStringLiteral("INVENTORY..spVelmor_TieStockLine"),
                        {h.idNum.trimmed(), l.itemCode.trimmed(), slip.trimmed(), l.department, sequence});
    }

    QString pulmonaryNumber()
    {
        const db::Recordset rs = c.callProcedure(QStringLiteral("CLINICAL_AREA..sp_pulmogetrequestnum"));
        const double number = rs.number(QStringLiteral("RequestNum"));
        c.callProcedure(QStringLiteral("CLINICAL_AREA..sp_pulmoincrequestnum"));
        return text::plainNumber(number).remove(QLatin1Char(' '));
    }

    void chargePath(const BatchLine& l)
    {
        const QString& department = l.department;
        static const QStringList imaging{QStringLiteral("WC"), QStringLiteral("MI"), QStringLiteral("MM"),
                                         QStringLiteral("US"), QStringLiteral("CT"), QStringLiteral("XR")};
        if (department == QLatin1String("LB")) {
            c.callProcedure(QStringLiteral("Station..Nurse_SaveLabMaster"),
                            {h.hospNum, h.idNum, l.itemCode, amount(), quantity(), department, h.userId, h.room,
                             h.doctorId, h.doctorName, slip.trimmed(), l.location});
        } else if (imaging.contains(department)) {
            c.callProcedure(QStringLiteral("RADIOLOGY..spRadio_SaveRequestOnly"),
                            {department, h.hospNum, h.idNum, l.itemCode, h.doctorId, quantity(), amount(), h.room,
                             slip.trimmed(), department, h.userId});
        } else if (department == QLatin1String("PA")) {
            const QString request = pulmonaryNumber();
            c.callProcedure(QStringLiteral("CLINICAL_AREA..sp_PulmoAddRequest"),
                            {h.hospNum, h.idNum, request, l.itemCode, amount(), h.doctorId, h.patInOut, slip.trimmed(),
                             h.userId, request, QString(), quantity(), QStringLiteral("0"), department, QString(), QString(),
                             QString(), QString()});
        } else if (department != QLatin1String("MD") && department == sources.hemoPackageId) {
            // A package line: its items first, under the same number (no entered line matches
            // while the package department is not loaded).
            PackageItems(c, slip, l.itemCode.trimmed(), 1,
                         {h.hospNum, h.idNum, h.room, h.doctorId, h.doctorName, h.labelCode, sources.employeeCode, h.postedAt},
                         sources.stockCard);
        }
        c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_Append_Charging"),
                        postingValues(l, department == QLatin1String("MD") ? QStringLiteral("P") : QStringLiteral("D")));
        c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_SaveChargePrint"), printValues(l));
    }
};

} // namespace

int PostBatchLines(db::Connection& c, const QList<BatchLine>& lines, const BatchHeader& header, const BatchSources& sources)
{
    BatchPoster poster{c, header, sources, sources.currentSlip, PostingTime(header.postedAt)};
    int posted = 0;
    // Every line's numbers are read before anything is written: a cell that is not one number
    // is refused, naming its row.
    QList<QList<double>> numbers;
    for (int i = 0; i < lines.size(); ++i)
        numbers << (IsCompleteForSaving(lines.at(i)) ? program::rowNumberArguments(i + 1, LineNumbers(lines.at(i)))
                                                     : QList<double>{});
    db::Transaction transaction(c);
    for (int i = 0; i < lines.size(); ++i) {
        const BatchLine& line = lines.at(i);
        if (!IsCompleteForSaving(line))
            continue;
        poster.numbers = numbers.at(i);
        poster.slip = sources.takeSlip();
        const StockRevenue stock = IsStockRevenue(c, line.department);
        if (stock.stock)
            poster.stockPath(line, stock);
        else
            poster.chargePath(line);
        ++posted;
    }
    QStringList audit(posted, QStringLiteral("Charge Patient :") + poster.slip);
    if (header.printed)
        audit << QStringLiteral("Charge and Print Charge slip :") + poster.slip;
    audit::WriteAuditLines(c, QStringLiteral("OC"), header.userId, audit);
    transaction.commit();
    return posted;
}

int SaveBatchLines(db::Connection& c, const QList<BatchLine>& lines, const BatchHeader& header, const BatchSources& sources)
{
    db::Transaction transaction(c);
    const int posted = PostBatchLines(c, lines, header, sources);
    transaction.commit();
    return posted;
}

CancelRefusal CheckCancel(db::Connection& connection, const PostedLine& line, const QString& idNum,
                          const std::function<QString()>& recordStatus)
{
    // The empty row of an empty list has nothing to cancel (its department is not a revenue code).
    if (line.slip.trimmed().isEmpty() || line.department.trimmed().isEmpty())
        return CancelRefusal::NoLine;
    if (recordStatus() == QLatin1String("R"))
        return CancelRefusal::ResultEntered;
    const db::Recordset total = connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_VerifyCharges"),
                                                         {idNum, line.itemCode, line.slip, line.department});
    if (!total.isEmpty() && total.number(QStringLiteral("Amount")) <= 0)
        return CancelRefusal::TotalZero;
    return CancelRefusal::None;
}

namespace {

// A quantity or an amount of a posted line, as the posted list shows it (a cancellation's below
// zero): read whole; a cell that is not one number is refused before anything is written.
double PostedNumber(const QString& cell)
{
    const text::NumberReading reading = text::readNumber(
        cell, {text::kMoneyColumn, text::kMoneyColumn.scale, QStringLiteral("number"), true}, QStringLiteral("The posted line"));
    if (!reading.taken())
        throw db::DbError(db::errors::ConversionFailed, reading.refusal);
    return reading.value;
}

// The line's key in the charge view, as the list holds it (a whole number); none when the list
// holds no key or something else under its heading.
std::optional<int> LineKey(const PostedLine& line)
{
    bool whole = false;
    const qlonglong key = line.chargeId.trimmed().toLongLong(&whole);
    if (!whole || key <= 0 || key > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(key);
}

// The line still stands as the list showed it: something is still charged for its item, slip
// and department, and the line of its key still stands in the charge view (where the list holds
// no key: the posted list holds more lines of its department, item, slip, quantity and amount,
// and of its dosage where the list shows the dosage, than cancellations of them; a line of
// another dosage is another line, which this cancellation never stands in for).
bool LineStillStands(db::Connection& c, const PostedLine& line, const CancelHeader& h)
{
    const db::Recordset total = c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_VerifyCharges"),
                                                {h.idNum, line.itemCode, line.slip, line.department});
    if (!total.isEmpty() && total.number(QStringLiteral("Amount")) <= 0)
        return false;
    if (const std::optional<int> key = LineKey(line))
        return c.openRecordset(QStringLiteral("select count(*) as Lines from BILLING..vwVelmor_ChargeLines"
                                              " where ChargeID = ? and Status is null"),
                               {*key})
                   .number(QStringLiteral("Lines"))
               > 0;
    const double quantity = PostedNumber(line.quantity);
    const double amount = PostedNumber(line.amount);
    auto same = [](const QVariant& a, double b) { return std::abs(a.toDouble() - b) < 0.005; };
    auto trimmed = [](const QVariant& v) { return v.toString().trimmed(); };
    int standing = 0;
    // By position, as the list shows them: department, item, description, quantity, amount, slip,
    // ..., the dosage eleventh (a cancellation under the dosage of the line it cancels).
    const db::Recordset list = PostedCharges(c, h.hospNum, h.idNum);
    for (const QVariantList& row : list.rows()) {
        if (row.size() < 6 || trimmed(row[0]) != line.department.trimmed() || trimmed(row[1]) != line.itemCode.trimmed()
            || trimmed(row[5]) != line.slip.trimmed())
            continue;
        if (line.dosageListed && trimmed(row.value(10)).compare(line.dosage.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        if (same(row[3], quantity) && same(row[4], amount))
            ++standing;
        else if (same(row[3], -quantity) && same(row[4], -amount))
            --standing;
    }
    return standing > 0;
}

} // namespace

CancelRefusal CancelPostedLine(db::Connection& c, const PostedLine& line, const CancelHeader& h, const PackageContext& packageContext,
                               const QString& hemoPackageId, const StockCardWriter& stockCard)
{
    db::Transaction transaction(c);
    // Asked again inside the transaction: another station may have cancelled the line since the
    // checks before the question; then nothing is written.
    if (!LineStillStands(c, line, h))
        return CancelRefusal::TotalZero;
    const QDateTime when = PostingTime(h.at);
    const QString kind = PatientKind(h.idNum);
    const StockRevenue stock = IsStockRevenue(c, line.department);
    if (stock.stock) {
        const QVariant omitted;
        const QString stockRevenue = stock.revenueId == QLatin1String("PH") ? QStringLiteral("PH") : QStringLiteral("CS");
        const QString locationKind =
            GetInventoryType(c, line.locationId) == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH");
        // The line's department goes with the return (position 18), and the line's key after the
        // 26 positions, so that the ledger line cancelled is the one selected, not another line
        // of the same item, slip, quantity and amount (another department's, or one of another
        // dosage). A list without the key leaves it out: the stock card then cancels the
        // department's oldest such line whose own card row holds the dosage passed, else its
        // oldest such line without a card row of its own (another writer's), or refuses when
        // none stands (a line whose card row holds another dosage is never taken for it);
        // without a dosage, the oldest such line, one without a dosage first.
        QVariantList arguments{h.hospNum, h.idNum, line.itemCode, when, line.slip, -PostedNumber(line.quantity),
                               QVariant::fromValue(qint16(0)), -PostedNumber(line.amount), h.userId, line.dosage, QString(),
                               line.locationId, QString(), h.room, QVariant::fromValue(qint16(1)), locationKind, stockRevenue,
                               line.department, QStringLiteral("D"), omitted, omitted, kind, omitted, omitted, omitted,
                               QVariant::fromValue(qint16(0))};
        if (const std::optional<int> key = LineKey(line))
            arguments << *key;
        stockCard(c, arguments);
        // The return's own card row, just written: the newest of the item under the slip without
        // a package (an older one is another line's).
        const db::Recordset card = c.openRecordset(QStringLiteral(
            "Select SequenceNumber From INVENTORY..tbInvStockcard  Where IDNum = ? and ItemId = ? and RefNum = ?"
            " and Isnull(PackageID,'') = '' order by SequenceNumber desc"),
            {h.idNum.trimmed(), line.itemCode.trimmed(), line.slip.trimmed()});
        const qint64 sequence = card.isEmpty() ? 0 : qint64(card.number(QStringLiteral("SequenceNumber")));
        if (sequence != 0 && !line.packageCode.isEmpty())
            c.execute(QStringLiteral("Update INVENTORY..tbInvStockcard Set PackageID = ? Where SequenceNumber = ?"),
                      {line.packageCode.trimmed(), sequence});
    } else {
        if (line.department == hemoPackageId)
            PackageItems(c, line.slip, line.itemCode.trimmed(), -1, packageContext, stockCard);
        c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_UpdateCharging"),
                        {h.hospNum, h.idNum, line.itemCode, PostedNumber(line.amount), PostedNumber(line.quantity), when,
                         line.department, h.userId, kind, QStringLiteral("C"), h.room, line.slip, QString(), h.reason,
                         line.packageCode});
    }
    audit::WriteAuditLines(c, QStringLiteral("OC"), h.userId, {QStringLiteral("Cancel Charge Slip :") + line.slip.trimmed()});
    transaction.commit();
    return CancelRefusal::None;
}

} // namespace charges
