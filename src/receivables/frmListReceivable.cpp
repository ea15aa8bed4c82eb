/*
 * Lists the late charges of the patient shown in the owning receivable window and revokes the
 * chosen one. The constructor builds the grid and lists at once. patient() reads the hospital
 * number, ID number, room and patient kind from the owner's boxes at each call, so the owner must
 * stay open while this dialog runs. CancelCharges checks the row, the standing amount and the
 * user's answer, then runs the stock lookup and RevokeCharge in one runSave on the shared
 * connection, and lists again after a success or a ChargeNotRevoked failure.
 */
#include "receivables/frmListReceivable.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include "receivables/ReceivableProgram.h"
#include "receivables/rules/ReceivableAccount.h"
#include "receivables/rules/ReceivableRevoke.h"
#include "receivables/frmReceivable.h"
#include "platform/program/ProgramAccess.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace receivables {

frmListReceivable::frmListReceivable(Program& program, frmReceivable& receivable)
    : ui::FixedDialog(&receivable), m_program(program), m_receivable(receivable)
{
    setWindowTitle(QStringLiteral("List of Receivable Charges"));
    setFixedSizeTw(9015, 4980);
    fraList = ui::make<QGroupBox>(this, "fraList", {45, 0, 8925, 4260});
    grdCharges = ui::make<ui::FlexGrid>(fraList, "grdCharges", {60, 120, 8805, 4095});
    grdCharges->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCharges->setSelectionBehavior(QAbstractItemView::SelectRows);
    lblMessage = ui::make<QLabel>(this, "lblMessage", {120, 4380, 7200, 480},
                                  QStringLiteral("Select the charges you want to cancel or Double click the charges to cancel."),
                                  ui::font(QStringLiteral("Arial"), 8.25, true));
    lblMessage->setWordWrap(true);
    cmdCancel = ui::make<QPushButton>(this, "cmdCancel", {7560, 4350, 1335, 495}, QStringLiteral("Select"));
    cmdCancel->setAutoDefault(false);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmListReceivable::CancelCharges);
    // Select and a double click both revoke the grid's current row; neither passes a row of its
    // own.
    ui::onDoubleClick(grdCharges, [this] { CancelCharges(); });

    ListCharges();
}

RevokePatient frmListReceivable::patient() const
{
    // All four values are read from the owner's boxes now, not kept; the last is true when the
    // owner's Out Patient option is checked.
    return {m_receivable.txtHospNum->text(), m_receivable.txtIDNum->text(), m_receivable.txtRoom->text(),
            m_receivable.optType[0]->isChecked()};
}

void frmListReceivable::ListCharges()
{
    // Unqualified: the shared connection's default database holds it.
    const db::Recordset rs = ReceivableCharges(program::sharedConnection(m_program), m_receivable.txtIDNum->text());
    // Only a non-empty result is bound; on an empty one the grid keeps the rows it showed.
    if (!rs.isEmpty())
        grdCharges->bind(rs);
    const int widths[] = {1, 1000, 1500, 1500, 1000, 2500, 1000, 2000};
    // Widths go only to columns the grid has: with five bound columns, c stops at 4 and the last
    // three widths are not used. Column 0 at 1 twip is all but hidden.
    for (int c = 0; c < 8 && c < grdCharges->Cols(); ++c)
        grdCharges->setColWidthTw(c, widths[c]);
}

bool frmListReceivable::IsStockRevenue(const QString& department)
{
    // Each lookup replaces the revenue code and location of the last one; the return says whether
    // the department is a stock department.
    const StockRevenue stock = receivables::IsStockRevenue(program::connection(m_program), department);
    StockRevenueID = stock.StockRevenueID;
    StockLocationID = stock.StockLocationID;
    return stock.stock;
}

void frmListReceivable::CancelCharges()
{
    const int row = grdCharges->Row();
    // cell gives an empty string for the header row, for no selection (row below 1) and for a
    // column the grid lacks, so an empty list fails check 1 rather than reading out of range.
    auto cell = [&](int col) { return row < 1 || grdCharges->Cols() <= col ? QString() : grdCharges->TextMatrix(row, col); };
    // 1.
    if (cell(1).isEmpty()) {
        program::box(m_program).show(QStringLiteral("There are no charges to be revoke."), ui::Icon::Critical, ui::Buttons::Ok,
                             QStringLiteral("Message"));
        return;
    }
    // 2.
    const RevokePatient p = patient();
    const RevokeRow charge{cell(1), cell(2), cell(4), cell(6), cell(7)};
    // 3. What still stands of the charge; nothing left, nothing to revoke.
    const std::optional<double> standing = StandingAmount(program::sharedConnection(m_program), p.IdNum, charge);
    // An amount that cannot be read (no value) does not stop the revoke; only a known amount of
    // zero or less does. A standing amount of 0 or -20 is refused; 150 goes on to the question.
    if (standing && *standing <= 0) {
        program::box(m_program).show(QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!"), ui::Icon::Critical,
                             ui::Buttons::Ok, QStringLiteral("Message"));
        return;
    }
    // 4.
    if (program::box(m_program).show(QStringLiteral("Are you sure you want to Cancel this item?"), ui::Icon::Question, ui::Buttons::YesNo,
                             QString())
        != ui::Answer::Yes)
        return;
    // 5 to 7.
    // A failure (another station's lock past the time-out) revokes nothing and keeps the list. A
    // revoke that did not take exactly the charge listed (another station revoked it first, a
    // return or an update that changed nothing, or more than the one line) is rolled back and told
    // so, and the list shows the charges as they stand.
    bool notRevoked = false;
    // The third argument is the failure's message prefix, icon and title. The flag tells a
    // ChargeNotRevoked failure from any other, since both end in a false return here.
    if (!ui::runSave(program::box(m_program), program::sharedConnection(m_program), [&] {
            // The lookup runs inside the save so its fields hold this charge's department; its
            // true or false result is not used here.
            IsStockRevenue(charge.Department);
            try {
                RevokeCharge(m_program, p, charge);
            } catch (const ChargeNotRevoked&) {
                notRevoked = true;
                // Rethrown so the save still counts as failed; only the flag records which failure
                // it was.
                throw;
            }
        }, {QStringLiteral("The receivable charge was not revoked: "), ui::Icon::Critical, QStringLiteral("Message")})) {
        // Only ChargeNotRevoked lists again; any other failure keeps the rows as shown.
        if (notRevoked)
            ListCharges();
        return;
    }
    // 8.
    program::box(m_program).show(QStringLiteral("Receivable charges has been revoked."), ui::Icon::Information, ui::Buttons::Ok,
                         QStringLiteral("Message Alert"));
    // The revoked charge's row is brought up to date from the database.
    ListCharges();
}

} // namespace receivables
