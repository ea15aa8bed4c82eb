/*
 * Turns the Post Charges entry grid into batch lines and decides whether a batch may be saved.
 * Grid rows run from 1 to Rows() - 1, and each row becomes one BatchLine. CheckBatch runs the
 * account checks, then the row checks, then the stock check, and stops at the first refusal;
 * ShowRefusal works out the offending row again in order to name it. PostBatch and SaveBatch hand
 * the lines, together with the program's sources, to the posting rules. If posting throws, they
 * restore the shared ChargeSlipState, and SaveBatch then resets the slip flag and the chosen
 * package through FinishBatch.
 */
#include "charges/frmCharge_batch.h"
#include "charges/frmCharge_stock.h"
#include "charges/frmCharge_hemodialysis.h"
#include "charges/rules/ChargeChecks.h"
#include "charges/rules/ChargeState.h"
#include "charges/frmCharge_slips.h"
#include "platform/components/UserComponent.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/program/ProgramState.h"
#include <algorithm>
#include "platform/program/ProgramAccess.h"
#include "platform/program/rules/RequestingDoctor.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "platform/text/Numbers.h"

namespace charges {

namespace {

// Fields are filled in declaration order from columns 1 to 6 and 8 to 11, and column 7 is never
// read; reordering BatchLine's fields or the grid's columns shifts every value.
BatchLine BatchLineAt(const ui::FlexGrid& grid, int row)
{
    auto cell = [&](int col) { return grid.TextMatrix(row, col); };
    return {cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(8), cell(9), cell(10), cell(11)};
}

} // namespace

// Every row from 1 to the last becomes a line, the entry row included; which lines post is left to
// the posting rules.
QList<BatchLine> BatchLines(const ui::FlexGrid& grid)
{
    QList<BatchLine> lines;
    for (int row = 1; row < grid.Rows(); ++row)
        lines << BatchLineAt(grid, row);
    return lines;
}

bool CompleteRowSaving(const ui::FlexGrid& grid, int row)
{
    return IsCompleteForSaving(BatchLineAt(grid, row));
}

BatchRefusal CheckBeforeSignIn(Program& program, const ui::FlexGrid& grid, const BatchHeader& header)
{
    // The closed bill is checked first, against the trimmed account number, and only then the
    // requesting doctor.
    if (IsBillingDateSet(program::connection(program), header.idNum.trimmed()))
        return BatchRefusal::BillClosed;
    if (program::NoRequestingDoctor(header.doctorId, header.doctorName))
        return BatchRefusal::NoDoctor;
    if (grid.Rows() == 2) {
        // A line alone in the grid, without the entry row below it, is named as any other line
        // that lacks its quantity or its amount: the grid shows it, it is no blank charge.
        if (RowWithoutQuantity(grid) > 0)
            return BatchRefusal::NoQuantity;
        if (IncompleteItemRow(grid) > 0)
            return BatchRefusal::IncompleteRow;
        // Otherwise a two-row grid is refused as blank, whatever its one line holds.
        return BatchRefusal::BlankGrid;
    }
    return BatchRefusal::None;
}

// Each row with an empty or blank quantity is tried with quantity 1. A row that has its other
// values is then complete and is answered, while a row that also lacks its amount stays incomplete
// and is passed over. A quantity of 0 is not empty and is never named here.
int RowWithoutQuantity(const ui::FlexGrid& grid)
{
    for (int row = 1; row < grid.Rows(); ++row) {
        BatchLine line = BatchLineAt(grid, row);
        if (!line.quantity.trimmed().isEmpty())
            continue;
        line.quantity = QStringLiteral("1");
        if (IsCompleteForSaving(line))
            return row;
    }
    return 0;
}

int IncompleteItemRow(const ui::FlexGrid& grid)
{
    // Both column 1 and column 2 must hold text, so a row with a department but no item code is
    // not named here, although UnpostedRows lists it.
    for (int row = 1; row < grid.Rows(); ++row)
        if (!grid.TextMatrix(row, 1).trimmed().isEmpty() && !grid.TextMatrix(row, 2).trimmed().isEmpty() && !CompleteRowSaving(grid, row))
            return row;
    return 0;
}

BatchRefusal CheckAfterSignIn(const ui::FlexGrid& grid)
{
    // Rows() - 2 is the last row above the entry row. With 5 rows, row 4 is the entry row, so row
    // 3's Amount (column 6) must not be empty; fewer than 3 rows means there is no line above the
    // entry row.
    if (grid.Rows() < 3 || grid.TextMatrix(grid.Rows() - 2, 6).isEmpty())
        return BatchRefusal::BlankAmount;
    if (RowWithoutQuantity(grid) > 0)
        return BatchRefusal::NoQuantity;
    bool complete = false;
    // At least one row must be complete, and the loop stops at the first one.
    for (int row = 1; row < grid.Rows() && !complete; ++row)
        complete = CompleteRowSaving(grid, row);
    if (!complete)
        return BatchRefusal::NoCompleteRow;
    return IncompleteItemRow(grid) > 0 ? BatchRefusal::IncompleteRow : BatchRefusal::None;
}

RowStock RowAboveStock(Program& program, const ui::FlexGrid& grid)
{
    // With the stock switch off, no row is held to stock and row 0 is answered.
    if (!StockSwitchOn(program))
        return {};
    for (int row = 1; row < grid.Rows(); ++row) {
        const BatchLine line = BatchLineAt(grid, row);
        // Incomplete rows, rows carrying a package code and departments with no stock location are
        // skipped.
        if (!IsCompleteForSaving(line) || !line.packageCode.trimmed().isEmpty())
            continue;
        const std::optional<QString> location = StockLocationOf(program::connection(program), line.department.trimmed());
        if (!location)
            continue;
        // The line's own location is used unless it is blank, and then the department's; the
        // quantity is read as its leading number, and StockShortOf yields the on-hand amount only
        // when that amount falls short.
        if (const std::optional<double> onHand = StockShortOf(program, line.itemCode, line.location.trimmed().isEmpty() ? *location : line.location,
                                                             text::leadingValue(line.quantity)))
            return {row, *onHand};
    }
    return {};
}

BatchRefusal CheckBatch(Program& program, const ui::FlexGrid& grid, const BatchHeader& header)
{
    // Each stage runs only when the earlier ones passed, so the first refusal found is the one
    // answered.
    BatchRefusal refusal = CheckBeforeSignIn(program, grid, header);
    if (refusal == BatchRefusal::None)
        refusal = CheckAfterSignIn(grid);
    if (refusal == BatchRefusal::None && RowAboveStock(program, grid).row > 0)
        refusal = BatchRefusal::AboveStock;
    return refusal;
}

void ShowRefusal(Program& program, BatchRefusal refusal, const ui::FlexGrid& grid)
{
    ui::MessageBox& box = program::box(program);
    // A row the batch cannot charge as it shows, named with its code and description.
    const auto tellRow = [&box, &grid](int row, const QString& missing) {
        // Code and description are joined and then trimmed, so a blank description leaves no
        // trailing space.
        const QString line = (grid.TextMatrix(row, 2).trimmed() + QLatin1Char(' ') + grid.TextMatrix(row, 3).trimmed()).trimmed();
        box.show(QStringLiteral("Row %1 (%2) has no %3. Enter its quantity or delete the row before saving.").arg(row).arg(line, missing),
                 ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"));
    };
    // The row-bound cases find their row again from the grid, so the grid must be unchanged since
    // CheckBatch, and the stock case queries the stock anew.
    switch (refusal) {
    case BatchRefusal::None:
        break;
    case BatchRefusal::BillClosed:
        box.show(QStringLiteral("Patient's bill has been closed.  Please verify with Billing section."), ui::Icon::Information,
                 ui::Buttons::Ok, QStringLiteral("MESSAGE"));
        break;
    case BatchRefusal::NoDoctor:
        box.show(QStringLiteral("Cannot save charges with no requesting doctor."), ui::Icon::Information, ui::Buttons::Ok,
                 QStringLiteral("MEssage"));
        break;
    case BatchRefusal::BlankGrid:
        box.show(QStringLiteral("Can't Save a Blank Charge!! Enter a Charge first....."), ui::Icon::Exclamation);
        break;
    case BatchRefusal::BlankAmount:
        box.show(QStringLiteral("Can't Save Zero/Blank Amount..."), ui::Icon::None, ui::Buttons::Ok);
        break;
    case BatchRefusal::NoCompleteRow:
        box.show(QStringLiteral("There are no complete charges to save."), ui::Icon::Information, ui::Buttons::Ok);
        break;
    case BatchRefusal::NoQuantity:
        tellRow(RowWithoutQuantity(grid), QStringLiteral("quantity"));
        break;
    case BatchRefusal::IncompleteRow:
        tellRow(IncompleteItemRow(grid), QStringLiteral("amount"));
        break;
    case BatchRefusal::AboveStock: {
        const RowStock above = RowAboveStock(program, grid);
        box.show(AboveStockRefusalAtRow(above.row, grid.TextMatrix(above.row, 2).trimmed() + QLatin1Char(' ') + grid.TextMatrix(above.row, 3),
                                        above.onHand),
                 ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"));
        break;
    }
    }
}

QList<int> UnpostedRows(const ui::FlexGrid& grid)
{
    QList<int> rows;
    // Only column 1 is required here, unlike in IncompleteItemRow, so a discount row with a
    // department and nothing else is listed.
    for (int row = 1; row < grid.Rows(); ++row)
        if (!grid.TextMatrix(row, 1).trimmed().isEmpty() && !CompleteRowSaving(grid, row))
            rows << row;
    return rows;
}

void ShowUnpostedRows(Program& program, const ui::FlexGrid& grid, const QList<int>& rows)
{
    if (rows.isEmpty())
        return;
    QString text = QStringLiteral("These rows were not posted (no Unit Price/Amount) :");
    for (int row : rows) {
        QStringList parts;
        // Each row is named by whichever of columns 1, 2, 3 and 6 hold text, in that order.
        for (int col : {1, 2, 3, 6})
            if (!grid.TextMatrix(row, col).trimmed().isEmpty())
                parts << grid.TextMatrix(row, col).trimmed();
        text += QStringLiteral("\r\n Row %1 : ").arg(row) + parts.join(QLatin1Char(' '));
    }
    const auto discount = [&grid](int row) { return IsPatientDiscount(grid.TextMatrix(row, 1)); };
    // For rows {2, 5} where only row 2 is an SM discount, both sentences are added; when every row
    // is a discount, only the discount advice is added.
    if (!std::all_of(rows.begin(), rows.end(), discount))
        text += QStringLiteral("\r\n Please enter them again with their Unit Price.");
    if (std::any_of(rows.begin(), rows.end(), discount))
        text += QStringLiteral("\r\n ") + PatientDiscountAdvice();
    program::box(program).show(text, ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"));
}

QString PatientDiscountAdvice()
{
    return QStringLiteral("Patient discounts cannot be posted from Post Charges. Please refer to the Billing Department for the discount.");
}

bool IsPatientDiscount(const QString& department)
{
    // The comparison is trimmed and ignores case, so " sm " counts as a discount.
    return department.trimmed().compare(QLatin1String("SM"), Qt::CaseInsensitive) == 0;
}

namespace {

// The program's side of a batch: the hemodialysis number, the package department, the
// signed-in employee, the slip numbering (its state stays with the program) and the drug
// component's stock card.
BatchSources batchSources(Program& program, const QString& idNum)
{
    const auto& user = program::session(program).CurrentUser;
    // CurrentSlip is passed as it stands now. The callback keeps program by reference and idNum by
    // copy, takes a new number for this account and answers the state's CurrentSlip afterwards.
    // Posting therefore changes the shared state, which is why PostBatch and SaveBatch copy that
    // state first.
    return {HemodialysisNumber(program), program::state<DepartmentSettings>(program).HemoPackageId,
            user ? user->EmployeeCode() : QString(), program::state<ChargeSlipState>(program).CurrentSlip,
            [&program, idNum] {
                TakeChargeSlipNumber(program, idNum);
                return program::state<ChargeSlipState>(program).CurrentSlip;
            },
            StockCardOf(program)};
}

} // namespace

int PostBatch(Program& program, const ui::FlexGrid& grid, const BatchHeader& header)
{
    ChargeSlipState& state = program::state<ChargeSlipState>(program);
    // The whole state is copied, so a throw partway through, after numbers were taken, puts it
    // back before the error goes on; FinishBatch is not called here.
    const ChargeSlipState before = state;
    try {
        return PostBatchLines(program::connection(program), BatchLines(grid), header, batchSources(program, header.idNum));
    } catch (...) {
        state = before;
        throw;
    }
}

void FinishBatch(Program& program, const BatchHeader&, int)
{
    // Neither header nor posted is read; only the shared state is reset.
    program::state<ChargeSlipState>(program).SlipTaken = false;
    program::state<PackageSelection>(program).ChosenPackageCode.clear();
}

int SaveBatch(Program& program, const ui::FlexGrid& grid, const BatchHeader& header)
{
    ChargeSlipState& state = program::state<ChargeSlipState>(program);
    const ChargeSlipState before = state;
    int posted = 0;
    try {
        posted = SaveBatchLines(program::connection(program), BatchLines(grid), header, batchSources(program, header.idNum));
    } catch (...) {
        state = before;
        throw;
    }
    // Reached only when SaveBatchLines returned; a thrown save restores the slip state and skips
    // this, leaving the chosen package in place.
    FinishBatch(program, header, posted);
    return posted;
}

} // namespace charges
