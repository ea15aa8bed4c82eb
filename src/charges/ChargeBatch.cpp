/*
 * Checks, posts and finishes a batch of charges entered in a grid for one patient. Two refusal
 * checks report the first problem they find as a BatchRefusal, and ShowRefusal turns it into a
 * message. SaveBatch wraps PostBatch in a transaction and calls FinishBatch only after the commit
 * succeeds. PostBatch keeps only complete rows and draws a slip number for each one. It then hands
 * the row to a Poster, which writes either a stock-card movement or a department charge. The
 * ChargeSlipState shared through Program is copied before posting and restored if anything throws.
 */
#include "charges/ChargeBatch.h"
#include "charges/HemodialysisReads.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/program/ChargeState.h"
#include "charges/PackageItems.h"
#include "charges/SlipNumbering.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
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

// A row is complete when columns 5 and 6 both read as positive numbers and columns 4, 2 and 1 hold
// text. For example, a row with "0" in column 6 fails, as does one with no department in column 1.
bool CompleteRowSaving(const ui::FlexGrid& grid, int row)
{
    return text::leadingValue(grid.TextMatrix(row, 5)) > 0 && text::leadingValue(grid.TextMatrix(row, 6)) > 0
           && !grid.TextMatrix(row, 4).isEmpty() && !grid.TextMatrix(row, 2).isEmpty() && !grid.TextMatrix(row, 1).isEmpty();
}

StockRevenue IsStockRevenue(Program& program, const QString& departmentCode)
{
    const db::Recordset rs = program.connection().openRecordset(QStringLiteral(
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

BatchRefusal CheckBeforeSignIn(Program& program, const ui::FlexGrid& grid, const BatchHeader& header)
{
    // The first failing check wins, so a closed bill is reported even when the doctor is also
    // missing.
    if (IsBillingDateSet(program.connection(), header.idNum.trimmed()))
        return BatchRefusal::BillClosed;
    if (header.doctorName.isEmpty() && header.doctorId.isEmpty())
        return BatchRefusal::NoDoctor;
    // A grid of exactly two rows counts as blank without any cell being read. Larger grids of
    // empty rows pass here and are refused later as NoCompleteRow.
    if (grid.Rows() == 2)
        return BatchRefusal::BlankGrid;
    return BatchRefusal::None;
}

BatchRefusal CheckAfterSignIn(const ui::FlexGrid& grid)
{
    // The amount of the second-to-last row must be filled, and fewer than three rows cannot have
    // one. After that, one complete row anywhere is enough to pass.
    if (grid.Rows() < 3 || grid.TextMatrix(grid.Rows() - 2, 6).isEmpty())
        return BatchRefusal::BlankAmount;
    for (int row = 1; row < grid.Rows(); ++row)
        if (CompleteRowSaving(grid, row))
            return BatchRefusal::None;
    return BatchRefusal::NoCompleteRow;
}

void ShowRefusal(Program& program, BatchRefusal refusal)
{
    ui::MessageBox& box = program.box();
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
    }
}

QList<int> UnpostedRows(const ui::FlexGrid& grid)
{
    QList<int> rows;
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
        // Only the non-blank cells of columns 1, 2, 3 and 6 are joined. For example, a row holding
        // only "LB" and "CBC" reads "Row 4 : LB CBC".
        for (int col : {1, 2, 3, 6})
            if (!grid.TextMatrix(row, col).trimmed().isEmpty())
                parts << grid.TextMatrix(row, col).trimmed();
        text += QStringLiteral("\r\n Row %1 : ").arg(row) + parts.join(QLatin1Char(' '));
    }
    text += QStringLiteral("\r\n Please enter them again with their Unit Price.");
    program.box().show(text, ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"));
}

namespace {

// "Name 'a','b',...": the procedure's values in order.
void exec(db::Connection& c, const QString& procedure, const QVariantList& values)
{
    c.callProcedure(procedure, values);
}

// Writes one row at a time for PostBatch. Program, connection, grid and header stay fixed for the
// batch. postedAt is formatted once, so every row carries the same time. PostBatch overwrites slip
// before each row. Poster holds references, so it must not outlive PostBatch's arguments.
struct Poster {
    Program& program;
    db::Connection& c;
    const ui::FlexGrid& grid;
    const BatchHeader& h;
    QString slip;
    QString postedAt;

    QString cell(int row, int col) const { return grid.TextMatrix(row, col); }
    // A quantity (column 4), an amount (6) or a package amount (10) as the grid reads it: the
    // number bound and stored.
    double number(int row, int col) const { return text::leadingValue(cell(row, col)); }

    // The 20 values of a ledger posting.
    QVariantList postingValues(int row, const QString& chargeKind) const
    {
        // Position matters. The eighth value is the fixed "X" and the seventeenth is empty. The
        // hemodialysis number is read again for each row.
        return {h.hospNum, h.idNum, cell(row, 2), number(row, 6), number(row, 4), postedAt, cell(row, 1), QStringLiteral("X"),
                h.userId, cell(row, 3), h.patInOut, chargeKind, h.room, h.labelCode, h.doctorId, slip.trimmed(), QString(),
                HemodialysisNumber(program), h.doctorName, cell(row, 9)};
    }

    QVariantList printValues(int row) const
    {
        // Eight values: item, amount, quantity, department, columns 3 and 8, then the package code
        // (column 9) and package amount (column 10).
        return {cell(row, 2), number(row, 6), number(row, 4), cell(row, 1), cell(row, 3), cell(row, 8), cell(row, 9), number(row, 10)};
    }

    void stockPath(int row, const StockRevenue& stock)
    {
        const QVariant none;
        QVariantList card{h.hospNum, h.idNum, cell(row, 2), postedAt, slip, number(row, 4), 0,
                          number(row, 6), h.userId, cell(row, 11), QString(), stock.locationId, QString(),
                          h.room, 1, stock.revenueId, stock.revenueId, none, none, none, none, h.patInOut, none, none, none, 0};
        program.components().drug->AppendStockCard(c, card);
        // The card row just written: the newest one of this item under this number without a package.
        const db::Recordset rs = c.openRecordset(QStringLiteral(
            "Select SequenceNumber From INVENTORY..tbInvStockcard  Where IDNum = ? and ItemId = ? and RefNum = ?"
            " and Isnull(PackageID,'') = '' order by SequenceNumber desc"),
            {h.idNum.trimmed(), cell(row, 2).trimmed(), slip.trimmed()});
        // No matching card row gives 0, which skips the package update, and so does an empty
        // package code in column 9.
        const qint64 sequence = rs.isEmpty() ? 0 : qint64(rs.number(QStringLiteral("SequenceNumber")));
        if (sequence != 0 && !cell(row, 9).trimmed().isEmpty())
            c.execute(QStringLiteral("Update INVENTORY..tbInvStockcard Set PackageID = ? Where SequenceNumber = ?"),
                      {cell(row, 9).trimmed(), sequence});
        exec(c, QStringLiteral("Clinical_Area..spVelmor_SaveChargePrint"), printValues(row));
        exec(c, QStringLiteral("Clinical_Area..spVelmor_Append_LogBook"), postingValues(row, QStringLiteral("D")));
    }

    QString pulmonaryNumber()
    {
        // The number is read before the increment call, so the returned request number is the
        // value from before incrementing.
        const db::Recordset rs = c.callProcedure(QStringLiteral("CLINICAL_AREA..sp_pulmogetrequestnum"));
        const double number = rs.number(QStringLiteral("RequestNum"));
        c.callProcedure(QStringLiteral("CLINICAL_AREA..sp_pulmoincrequestnum"));
        return text::plainNumber(number).remove(QLatin1Char(' '));
    }

    void chargePath(int row)
    {
        const QString department = cell(row, 1);
        // Departments are routed by exact, case-sensitive code: LB to the lab, the six imaging
        // codes to radiology, PA to pulmonary, and the package department to its items. Any other
        // department gets only the two common writes below.
        static const QStringList imaging{QStringLiteral("WC"), QStringLiteral("MI"), QStringLiteral("MM"),
                                         QStringLiteral("US"), QStringLiteral("CT"), QStringLiteral("XR")};
        if (department == QLatin1String("LB")) {
            exec(c, QStringLiteral("Station..Nurse_SaveLabMaster"),
                 {h.hospNum, h.idNum, cell(row, 2), number(row, 6), number(row, 4), department, h.userId, h.room, h.doctorId,
                  h.doctorName, slip.trimmed(), cell(row, 8)});
        } else if (imaging.contains(department)) {
            exec(c, QStringLiteral("RADIOLOGY..spRadio_SaveRequestOnly"),
                 {department, h.hospNum, h.idNum, cell(row, 2), h.doctorId, number(row, 4), number(row, 6), h.room, slip.trimmed(),
                  department, h.userId});
        } else if (department == QLatin1String("PA")) {
            const QString request = pulmonaryNumber();
            exec(c, QStringLiteral("CLINICAL_AREA..sp_PulmoAddRequest"),
                 {h.hospNum, h.idNum, request, cell(row, 2), number(row, 6), h.doctorId, h.patInOut, slip.trimmed(), h.userId,
                  request, QString(), number(row, 4), QStringLiteral("0"), department, QString(), QString(), QString(), QString()});
        } else if (department != QLatin1String("MD") && department == program.state<DepartmentSettings>().HemoPackageId) {
            // A package row: its items first, under the same number (no entered row matches
            // while the package department is not loaded).
            const auto& user = program.session.CurrentUser;
            PostPackageItems(program, slip, cell(row, 2).trimmed(),
                             {h.hospNum, h.idNum, h.room, h.doctorId, h.doctorName, h.labelCode,
                              user ? user->EmployeeCode() : QString(), h.postedAt});
        }
        // Every charge-path row ends with these two writes, whichever branch ran above, and only
        // department MD is posted with kind "P".
        exec(c, QStringLiteral("Clinical_Area..spVelmor_Append_Charging"),
             postingValues(row, department == QLatin1String("MD") ? QStringLiteral("P") : QStringLiteral("D")));
        exec(c, QStringLiteral("Clinical_Area..spVelmor_SaveChargePrint"), printValues(row));
    }
};

} // namespace

int PostBatch(Program& program, const ui::FlexGrid& grid, const BatchHeader& header)
{
    // The slip state is copied before any write so that an exception can restore it as it was
    // before the batch.
    ChargeSlipState& state = program.state<ChargeSlipState>();
    const ChargeSlipState before = state;
    db::Connection& c = program.connection();
    const QDateTime when = header.postedAt.isValid() ? header.postedAt : QDateTime::currentDateTime();
    Poster poster{program, c, grid, header, QString(),
                  ui::usLocale().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))};
    int posted = 0;
    try {
        db::Transaction transaction(c);
        const int last = grid.Rows() - 1;
        for (int row = 1; row <= last; ++row) {
            if (!CompleteRowSaving(grid, row))
                continue;
            // Each complete row draws its own slip number, so three complete rows take three
            // numbers, while skipped rows draw none.
            TakeChargeSlipNumber(program, header.idNum);
            poster.slip = state.CurrentSlip;
            const StockRevenue stock = IsStockRevenue(program, grid.TextMatrix(row, 1));
            if (stock.stock)
                poster.stockPath(row, stock);
            else
                poster.chargePath(row);
            ++posted;
        }
        // Builds one audit line per posted row, each with the slip that state holds after the last
        // row, plus a print line when the header says printed. With nothing posted, only that
        // print line can remain.
        QStringList audit(posted, QStringLiteral("Charge Patient :") + state.CurrentSlip);
        if (header.printed)
            audit << QStringLiteral("Charge and Print Charge slip :") + state.CurrentSlip;
        shell::clsGlobal::of(program).SaveAuditTrail_UserLogFiles(c, QStringLiteral("OC"), header.userId, audit);
        transaction.commit();
    } catch (...) {
        state = before;
        throw;
    }
    return posted;
}

void FinishBatch(Program& program, const BatchHeader&, int)
{
    // Header and count are unused. Clearing the slip flag and the chosen package lets the next
    // batch start fresh.
    program.state<ChargeSlipState>().SlipTaken = false;
    program.state<PackageSelection>().ChosenPackageCode.clear();
}

int SaveBatch(Program& program, const ui::FlexGrid& grid, const BatchHeader& header)
{
    ChargeSlipState& state = program.state<ChargeSlipState>();
    const ChargeSlipState before = state;
    int posted = 0;
    {
        // PostBatch runs inside this outer transaction. FinishBatch is reached only if both
        // PostBatch and this commit succeed, so a failed save keeps the slip flag and the chosen
        // package.
        db::Transaction transaction(program.connection());
        posted = PostBatch(program, grid, header);
        try {
            transaction.commit();
        } catch (...) {
            state = before;
            throw;
        }
    }
    FinishBatch(program, header, posted);
    return posted;
}

} // namespace charges
