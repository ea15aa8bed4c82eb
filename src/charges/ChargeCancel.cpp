/*
 * Checks and writes the cancellation of one line from the posted-charges list. PostedLineAt reads
 * the line from the grid, and CheckCancel returns the first reason it cannot be cancelled, which
 * ShowCancelRefusal turns into a message. CancelPostedLine writes the reversal in its own
 * transaction. IsStockRevenue chooses the path, as in posting: a negative stock-card movement or a
 * charge update. The audit entry is written on either path before the commit.
 */
#include "charges/ChargeCancel.h"
#include "charges/ChargeBatch.h"
#include "charges/rules/ChargeChecks.h"
#include "charges/PackageItems.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/text/NumberText.h"
#include "platform/program/Program.h"
#include "platform/program/SharedState.h"
#include "platform/program/clsGlobal.h"

namespace charges {

QString PatientKind(const QString& idNum)
{
    // Any idNum that text::isNumeric accepts is an admission ("I"); everything else is "O".
    return text::isNumeric(idNum) ? QStringLiteral("I") : QStringLiteral("O");
}

QString PostingTime(const QDateTime& when)
{
    return ui::usLocale().toString(when.isValid() ? when : QDateTime::currentDateTime(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

PostedLine PostedLineAt(const ui::FlexGrid& list, int row)
{
    PostedLine line;
    // Rows out of range, including header row 0, give an all-empty line, which CheckCancel refuses
    // as NoLine.
    if (row < 1 || row >= list.Rows())
        return line;
    // Columns past the list's width read as "", so a narrow list never indexes outside the grid.
    auto at = [&](int col) { return col < list.Cols() ? list.TextMatrix(row, col) : QString(); };
    line.department = at(1);
    line.itemCode = at(2);
    line.quantity = at(4);
    line.amount = at(5);
    line.slip = at(6);
    line.locationId = at(9);
    line.packageCode = at(10);
    line.dosage = list.Cols() > 11 ? at(11) : QString();
    return line;
}

CancelRefusal CheckCancel(Program& program, const PostedLine& line, const QString& idNum)
{
    // The empty row of an empty list has nothing to cancel (its department is not a revenue code).
    if (line.slip.trimmed().isEmpty() || line.department.trimmed().isEmpty())
        return CancelRefusal::NoLine;
    auto& hemo = program.components().hemoMain;
    // CheckRecordstatus must run first, because it fills the Recordstatus read on the next line.
    hemo->CheckRecordstatus(idNum, line.slip);
    if (hemo->Recordstatus == QLatin1String("R"))
        return CancelRefusal::ResultEntered;
    const db::Recordset total = program.connection().callProcedure(
        QStringLiteral("Clinical_Area..spVelmor_VerifyCharges"), {idNum, line.itemCode, line.slip, line.department});
    // An empty answer from the verify procedure lets the cancel through. Only a returned Amount of
    // zero or less refuses it.
    if (!total.isEmpty() && total.number(QStringLiteral("Amount")) <= 0)
        return CancelRefusal::TotalZero;
    return CancelRefusal::None;
}

void ShowCancelRefusal(Program& program, CancelRefusal refusal)
{
    ui::MessageBox& box = program.box();
    switch (refusal) {
    case CancelRefusal::None:
        break;
    case CancelRefusal::NoLine:
        box.show(QStringLiteral("Select a posted charge in the list first."), ui::Icon::Information, ui::Buttons::Ok,
                 QStringLiteral("Message"));
        break;
    case CancelRefusal::ResultEntered:
        box.show(QStringLiteral("Can't Cancel this Charges. You have already entered a result for this charge!"),
                 ui::Icon::Critical, ui::Buttons::Ok, QStringLiteral("Message"));
        break;
    case CancelRefusal::TotalZero:
        box.show(QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!"), ui::Icon::Critical,
                 ui::Buttons::Ok, QStringLiteral("Message"));
        break;
    }
}

void CancelPostedLine(Program& program, const PostedLine& line, const CancelHeader& h, const PackageContext& packageContext)
{
    db::Connection& c = program.connection();
    db::Transaction transaction(c);
    const QString when = PostingTime(h.at);
    const QString kind = PatientKind(h.idNum);
    const StockRevenue stock = IsStockRevenue(program, line.department);
    if (stock.stock) {
        const QVariant omitted;
        // The two codes are chosen independently: the revenue side is PH only for a PH stock
        // revenue, and the location side is CS only for inventory type C.
        const QString stockRevenue = stock.revenueId == QLatin1String("PH") ? QStringLiteral("PH") : QStringLiteral("CS");
        const QString locationKind =
            GetInventoryType(program.connection(), line.locationId) == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH");
        // Values are reversed by negation; for example, a quantity of "2" and an amount of "150"
        // are written as -2 and -150.
        program.components().drug->AppendStockCard(
            c, {h.hospNum, h.idNum, line.itemCode, when, line.slip, -text::leadingValue(line.quantity), QVariant::fromValue(qint16(0)),
                -text::leadingValue(line.amount), h.userId, line.dosage, QString(), line.locationId, QString(), h.room, QVariant::fromValue(qint16(1)),
                locationKind, stockRevenue, omitted, QStringLiteral("D"), omitted, omitted, kind, omitted, omitted, omitted,
                QVariant::fromValue(qint16(0))});
        // Rows come oldest first, so the first unpackaged card row for this patient, item and slip
        // receives the package code.
        const db::Recordset card = c.openRecordset(QStringLiteral(
            "Select SequenceNumber From INVENTORY..tbInvStockcard  Where IDNum = ? and ItemId = ? and RefNum = ?"
            " and Isnull(PackageID,'') = '' order by SequenceNumber"),
            {h.idNum.trimmed(), line.itemCode.trimmed(), line.slip.trimmed()});
        const qint64 sequence = card.isEmpty() ? 0 : qint64(card.number(QStringLiteral("SequenceNumber")));
        if (sequence != 0 && !line.packageCode.isEmpty())
            c.execute(QStringLiteral("Update INVENTORY..tbInvStockcard Set PackageID = ? Where SequenceNumber = ?"),
                      {line.packageCode.trimmed(), sequence});
    } else {
        // A package line reverses its package's items before its own charge is updated, inside the
        // same transaction.
        if (line.department == program.state<DepartmentSettings>().HemoPackageId)
            CancelPackageItems(program, line.slip, line.itemCode.trimmed(), packageContext);
        // Here the amount and quantity are sent as read, not negated, together with the fixed "C"
        // and the reason the user typed.
        c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_UpdateCharging"),
                        {h.hospNum, h.idNum, line.itemCode, text::leadingValue(line.amount), text::leadingValue(line.quantity), when,
                         line.department, h.userId, kind,
                         QStringLiteral("C"), h.room, line.slip, QString(), h.reason, line.packageCode});
    }
    // The audit line is written inside the same transaction, so it is committed only together with
    // the reversal.
    shell::clsGlobal::of(program).SaveAuditTrail_UserLogFile(c, QStringLiteral("OC"), h.userId,
                                                            QStringLiteral("Cancel Charge Slip :") + line.slip.trimmed());
    transaction.commit();
}

} // namespace charges
