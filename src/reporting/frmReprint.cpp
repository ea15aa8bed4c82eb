/*
 * Builds the Reprint Charge Slip child window and drives it. A patient-kind combo and a number box
 * feed LookUp, which fills the locked name boxes, keeps the number, name and company, and has
 * ListCharges fill the grid from ChargesByPatient. Row changes switch Print on only for a charge
 * row that has a reference number. Print, or a double click, copies that row's slip, date and
 * encoder into members and opens HemoChargeSlip_New.RPT in the report viewer. PrintByName is a
 * second path: StageSlipByName writes the slip's grid rows to the staging in one transaction under
 * a hold, SlipByNameReport opens ChargeSlip.rpt with named parameters and reads the staging, and
 * the hold is let go after printing.
 */
#include "reporting/frmReprint.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Save.h"
#include "platform/ui/DisplayText.h"
#include "platform/text/NumberText.h"
#include "platform/components/Components.h"
#include "platform/components/KeyPress.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/UserComponent.h"
#include "platform/program/Handoffs.h"
#include "platform/reports/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include "reporting/ReportRoutines.h"
#include "reporting/WindowParts.h"
#include "reporting/rules/Reprint.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTableWidget>

namespace reporting {

namespace {

// A box with its label above it; a locked box shows what the program finds.
QLineEdit* box(QWidget* parent, const char* name, const QString& label, int left, int top, int width, bool locked)
{
    // The label sits at `top` and the box 240 twips below it, so the two overlap by 15 twips; for
    // example, top 240 puts the box at 480, level with the patient-code combo.
    ui::make<QLabel>(parent, "", {left, top, width, 255}, label, reporting::parts::verdana());
    const ui::Tw at{left, top + 240, width, 315};
    // Locked boxes are display-only and are filled by LookUp; of the five boxes, only the
    // admission number box is created editable.
    return locked ? ui::displayBox(parent, name, at, reporting::parts::verdana())
                  : ui::make<QLineEdit>(parent, name, at, QString(), reporting::parts::verdana());
}

// ListCharges writes the date cells and keepCurrentRow parses them with this same locale and
// pattern, so the text parsed is the text that was written.
const QLocale& us() { return ui::usLocale(); }

// A grid column's bold heading text and its width in twips, converted by ui::px; a zero width
// hides the column.
struct Column {
    const char* header;
    int width;
};
// Index c matches grid column c and the cells ListCharges writes. Columns 0 and 8 are hidden:
// column 0 stays empty, and column 8 holds the revenue id that StageSlipByName puts in front of
// the item code.
const Column columns[] = {{"", 0},        {"REF. #", 1000}, {"DATE", 2000},  {"CODE", 1000}, {"DESCRIPTION", 3000},
                          {"QTY", 1000},  {"AMOUNT", 1000}, {"ENCODER", 1000}, {"", 0}};

} // namespace

// Lays the window out in twips, wires key filtering and the grid signals, and starts with Print
// disabled and the combo on Inpatient.
frmReprint::frmReprint(Program& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    setWindowTitle(QStringLiteral("Reprint Charge Slip"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The size is set first so that setFixedSize pins exactly that size and the window cannot be
    // resized.
    ui::sizeTw(this, 7620, 6045);
    setFixedSize(size());

    lblTitle = reporting::parts::titleBand(this, "lblTitle", QStringLiteral("Reprint Charge Slip       "), 7620, 480);

    fraSearch = ui::make<QGroupBox>(this, "fraSearch", {60, 540, 7500, 1380}, QStringLiteral("Search Patient"));
    ui::make<QLabel>(fraSearch, "", {120, 240, 1500, 255}, QStringLiteral("Patient Code:"), reporting::parts::verdana());
    cmbPatientCode = ui::make<QComboBox>(fraSearch, "cmbPatientCode", {120, 480, 1500, 315});
    txtIDNum = box(fraSearch, "txtIDNum", QStringLiteral("Admission No.:"), 1740, 240, 1800, false);
    txtHospNum = box(fraSearch, "txtHospNum", QStringLiteral("Hospital No.:"), 3660, 240, 1500, true);
    txtLastName = box(fraSearch, "txtLastName", QStringLiteral("Last Name:"), 120, 780, 2400, true);
    txtFirstName = box(fraSearch, "txtFirstName", QStringLiteral("First Name:"), 2640, 780, 2400, true);
    txtMiddleName = box(fraSearch, "txtMiddleName", QStringLiteral("Middle Name:"), 5160, 780, 2220, true);

    fraCharges = ui::make<QGroupBox>(this, "fraCharges", {60, 1980, 7500, 3240}, QStringLiteral("Charges"));
    grdTable = ui::make<QTableWidget>(fraCharges, "grdTable", {120, 240, 7260, 2880});
    // There is one row to start with; ListCharges turns row 0 into the heading row, which is why
    // both of Qt's own headers are hidden.
    grdTable->setRowCount(1);
    grdTable->setColumnCount(9);
    grdTable->horizontalHeader()->setVisible(false);
    grdTable->verticalHeader()->setVisible(false);
    // Read-only grid with whole-row, single selection, because Print works from the current row
    // and not from a cell.
    grdTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTable->setSelectionMode(QAbstractItemView::SingleSelection);

    cmdPrint = reporting::parts::commandButton(this, "cmdPrint", QStyle::SP_DialogSaveButton, QStringLiteral("&Print"), 4980, 5340, 1215, 555);
    // Print stays off until a look-up lists charges.
    cmdPrint->setEnabled(false);
    cmdClose = reporting::parts::closeButton(this, 6300, 5340, 1215, 555);

    // Key presses on the combo and the number box reach eventFilter before the widgets themselves
    // handle them.
    cmbPatientCode->installEventFilter(this);
    txtIDNum->installEventFilter(this);
    // What is pasted or dropped is upper-cased as typed keys are.
    ui::keepKeyRule(txtIDNum, ui::keys::upper, nullptr, {});
    // Both grid signals drop their arguments; the handlers read the current row themselves.
    ui::connect(grdTable, &QTableWidget::currentCellChanged, this, [this] { grdTable_RowColChange(); });
    ui::connect(grdTable, &QTableWidget::cellDoubleClicked, this, [this] { grdTable_DblClick(); });
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmReprint::cmdPrint_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmReprint::cmdClose_Click);

    // Load.
    cmbPatientCode->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    // Index 0 is Inpatient and index 1 is Outpatient; eventFilter and LookUp both depend on that
    // order.
    cmbPatientCode->setCurrentIndex(0);
}

frmReprint::~frmReprint() = default;

// The function-try-block sends any exception to ui::handlerFailed and returns its result, so no
// exception leaves the event handler.
bool frmReprint::event(QEvent* e)
try {
    // Activate: the window goes to the top-left corner of the main window's client area.
    if (e->type() == QEvent::WindowActivate) {
        // The window is moved only when it is hosted in an MDI subwindow; otherwise it is left
        // where it is.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->move(0, 0);
    }
    return QWidget::event(e);
} catch (...) {
    return ui::handlerFailed();
}

void frmReprint::keyPressEvent(QKeyEvent* e)
try {
    // Escape closes the window the same way the Close button does.
    if (e->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return;
    }
    QWidget::keyPressEvent(e);
} catch (...) {
    ui::handlerFailed();
}

bool frmReprint::eventFilter(QObject* watched, QEvent* e)
try {
    // Only key presses are handled here; all other events pass on unchanged.
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    // Both the main Return key and the keypad Enter key count as Enter.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == cmbPatientCode) {
        const QString text = key->text().toUpper();
        if (text == QLatin1String("I") || text == QLatin1String("O")) {
            cmbPatientCode->setCurrentIndex(text == QLatin1String("I") ? 0 : 1);
            txtIDNum->setFocus();
            return true;
        }
        if (enter) {
            txtIDNum->setFocus();
            return true;
        }
    } else if (watched == txtIDNum) {
        if (enter) {
            // Enter runs the look-up instead of reaching the box.
            LookUp();
            return true;
        }
        const QString text = key->text();
        // A lower-case character typed without Ctrl or Alt is inserted upper-cased instead; for
        // example, 'a' inserts 'A'. Keys whose text is empty or already upper case, such as the
        // arrows or Backspace, and Ctrl/Alt shortcuts pass through untouched.
        if (!text.isEmpty() && text != text.toUpper() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            txtIDNum->insert(text.toUpper());
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
} catch (...) {
    return ui::handlerFailed();
}

void frmReprint::LookUp()
{
    // Each return path unsets this wait cursor.
    setCursor(Qt::WaitCursor);
    QString number = txtIDNum->text();
    // Index 1 asks the outpatient handoff; any other index validates an admission through the
    // patient-search component.
    if (cmbPatientCode->currentIndex() == 1) {
        program::FoundOutpatient outpatients;
        // A failed outpatient search returns and leaves the boxes, the kept values, the grid and
        // Print as they were.
        if (!program::handoffs().findOutpatient(m_program, number, outpatients)) {
            unsetCursor();
            return;
        }
        // The box is rewritten with the number the search returned, and that number, not the typed
        // text, is the one kept and listed.
        txtIDNum->setText(outpatients.IDNumber);
        txtHospNum->setText(outpatients.HospitalNumber);
        txtLastName->setText(outpatients.LastName);
        txtFirstName->setText(outpatients.FirstName);
        txtMiddleName->setText(outpatients.MiddleName);
        m_number = outpatients.IDNumber;
        // An outpatient name is "Last, First"; the inpatient name further down adds a space and
        // the middle name.
        m_name = outpatients.LastName + QStringLiteral(", ") + outpatients.FirstName;
        m_company = outpatients.Company;
    } else {
        auto search = program::components(m_program).patientSearch;
        // If there is no patient-search component, or it rejects the number, Print is switched off
        // and everything else is left as it was.
        if (!search || !search->ValidateAdmission(number)) {
            cmdPrint->setEnabled(false);
            unsetCursor();
            return;
        }
        const auto& a = search->Admission();
        txtIDNum->setText(a.IDNumber);
        txtHospNum->setText(a.HospitalNumber);
        txtLastName->setText(a.Patient.LastName);
        txtFirstName->setText(a.Patient.FirstName);
        txtMiddleName->setText(a.Patient.MiddleName);
        // ListCharges sets Print again afterwards, from whether any charges came back.
        cmdPrint->setEnabled(true);
        m_number = a.IDNumber;
        m_name = a.Patient.LastName + QStringLiteral(", ") + a.Patient.FirstName + QLatin1Char(' ') + a.Patient.MiddleName;
        m_company = a.Account.Company;
    }
    // The listing uses m_number, so it must run after m_number has been set.
    ListCharges();
    unsetCursor();
    // ListCharges has already made the first charge current, so the arrow keys move over the
    // charges right away.
    grdTable->setFocus();
}

void frmReprint::ListCharges()
{
    const QList<ChargeLine> charges = ChargesByPatient(program::connection(m_program), m_number);
    // Clear the grid: it keeps its number of rows, all of them empty.
    for (int r = 0; r < grdTable->rowCount(); ++r)
        for (int c = 0; c < grdTable->columnCount(); ++c)
            grdTable->setItem(r, c, nullptr);
    // Row 0 is rewritten as the bold heading row on every listing, and the column widths and
    // hidden flags are reset with it.
    for (int c = 0; c < 9; ++c) {
        grdTable->setColumnWidth(c, ui::px(columns[c].width));
        grdTable->setColumnHidden(c, columns[c].width == 0);
        auto* head = new QTableWidgetItem(QString::fromLatin1(columns[c].header));
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        grdTable->setItem(0, c, head);
    }
    // Charge n goes on grid row n, and the row count is set to n+1 each time. For example, three
    // charges end with a row count of 4, whatever it was before; with no charges the old count
    // stays and every row below the heading is empty.
    int r = 0;
    for (const ChargeLine& line : charges) {
        ++r;
        grdTable->setRowCount(r + 1);
        // A zero quantity or amount shows as an empty cell. The amount is written with two
        // decimals, so an amount of 1500 shows as 1500.00.
        const QString cells[] = {
            QString(),
            line.refNum,
            us().toString(line.transDate, QStringLiteral("MM/dd/yyyy hh:mmAP")),
            line.itemId,
            line.description,
            // A quantity as the charge keeps it (0.25, 2.50, 3), as the slips print it: the slip
            // printed by name is staged from this cell.
            line.quantity == 0 ? QString() : text::quantityText(line.quantity),
            line.amount == 0 ? QString() : text::formatNumber(line.amount, QStringLiteral("0.00")),
            line.userId,
            line.revenueId,
        };
        for (int c = 0; c < 9; ++c)
            grdTable->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // The first charge becomes the current row, so Print (enabled when charges came back) prints
    // it: the grid taking the focus would otherwise make the heading row current and switch
    // Print off again.
    if (!charges.isEmpty())
        grdTable->setCurrentCell(1, 1);
    else
        grdTable->setCurrentCell(-1, -1);
    // setCurrentCell above may already have run grdTable_RowColChange; this line decides the final
    // state of Print.
    cmdPrint->setEnabled(!charges.isEmpty());
}

void frmReprint::grdTable_RowColChange()
{
    // Print is on only when the current row is below the heading and its reference-number cell has
    // text. Row 0, an emptied leftover row, or no current row (-1) switches it off.
    const QTableWidgetItem* cell = grdTable->item(grdTable->currentRow(), 1);
    cmdPrint->setEnabled(grdTable->currentRow() > 0 && cell && !cell->text().isEmpty());
}

void frmReprint::grdTable_DblClick()
{
    // A double click prints only when the current row has enabled Print, so double-clicking the
    // heading row does nothing.
    if (cmdPrint->isEnabled())
        cmdPrint_Click();
}

void frmReprint::keepCurrentRow()
{
    // Copies the current row's slip number, charge date and encoder id into the members that
    // cmdPrint_Click and SlipByNameReport read; a missing cell reads as empty.
    const int r = grdTable->currentRow();
    auto text = [this, r](int c) {
        const QTableWidgetItem* item = grdTable->item(r, c);
        return item ? item->text() : QString();
    };
    m_slip = text(1);
    // The date cell is parsed back with the pattern ListCharges wrote, and only the date is kept.
    // If the text does not parse, its first ten characters are kept, which is the MM/dd/yyyy part
    // of that pattern.
    const QDateTime when = us().toDateTime(text(2), QStringLiteral("MM/dd/yyyy hh:mmAP"));
    m_chargeDate = when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy")) : text(2).left(10);
    m_encoder = text(7);
}

void frmReprint::cmdPrint_Click()
{
    // Keeping the row first makes m_slip the slip of the selected charge; the six values go, in
    // this order, to OpenReport.
    keepCurrentRow();
    // With no signed-in user, the name value is empty.
    const auto& user = program::session(m_program).CurrentUser;
    const QVariantList values{m_slip, txtIDNum->text(), QStringLiteral("KM"), user ? user->EmployeeName() : QString(),
                              program::hospital(m_program).Company, program::hospital(m_program).Address1};
    reporting::OpenReport(m_program, reporting::reportPath(m_program, QStringLiteral("HemoChargeSlip_New.RPT")), values);
    reporting::ShowReportViewer(m_program, false, QStringLiteral("Print ChargeSlip"), false);
}

void frmReprint::cmdClose_Click()
{
    // A hosted window closes its MDI subwindow so the frame goes too; a window shown on its own
    // closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

QString frmReprint::EncoderName(const QString& employeeId)
{
    // Reads through program::connection, the same connection ListCharges uses; staging uses the
    // session's SharedConnection instead.
    return reporting::EncoderName(program::connection(m_program), employeeId);
}

void frmReprint::PrintByName()
{
    // Nothing prints when staging fails; StageSlipByName has already told the user about the
    // failure.
    if (!StageSlipByName())
        return;
    const auto& user = program::session(m_program).CurrentUser;
    // The print step opens SlipByNameReport and prints it; the scope guard resets CurrentReport
    // when the step ends, whether PrintOut returns or throws.
    reporting::printStagedSlip(*m_staging, user ? user->EmployeeCode() : QString(), [this] {
        const auto release = qScopeGuard([this] { reporting::CurrentReport(m_program).reset(); });
        SlipByNameReport()->PrintOut(false);
    });
    // Once printStagedSlip returns, the hold is let go, so the employee's other stations stop
    // waiting.
    m_staging.reset();
}

bool frmReprint::StageSlipByName()
{
    // Keeping the row first makes m_slip name the slip whose rows are staged.
    keepCurrentRow();
    const auto& user = program::session(m_program).CurrentUser;
    const QString userCode = user ? user->EmployeeCode() : QString();
    const ui::SaveFailure failure{QStringLiteral("The charge slip was not printed: "), ui::Icon::Critical};
    // The transaction and every staging statement use this one shared connection.
    db::Connection& shared = *program::session(m_program).SharedConnection;
    // The staging is held before its transaction begins, and until the slip has read it: another
    // station of the employee's waits (told), or is told after the time-out. Rows that cannot be
    // staged (another station's lock past the time-out) are told and nothing is printed; the hold
    // is a local of the staging, let go (the transaction rolled back first) before the failure is
    // told, so that no other station waits on the message.
    return ui::runChecked(program::box(m_program), [&] {
        // The hold is declared before the transaction, so it is destroyed after it: on a throw,
        // the rollback happens while the lock is still held.
        std::unique_ptr<StagingHold> hold = holdStagedSlip(m_program, userCode);
        db::Transaction staging(shared);
        ui::WaitCursor wait;
        // Clearing what the employee left staged runs inside the same transaction, so a rollback
        // restores those lines as well.
        TakeOutStagedChargeSlip(shared, userCode);
        auto cell = [this](int r, int c) {
            const QTableWidgetItem* item = grdTable->item(r, c);
            return item ? item->text() : QString();
        };
        // Every grid row with the kept slip number is staged, not only the current row; a slip
        // with three charge lines stages three lines. Row 0, the heading, is skipped.
        for (int r = 1; r < grdTable->rowCount(); ++r) {
            if (cell(r, 1) != m_slip)
                continue;
            // The code is the revenue id followed by the item code (columns 8 and 3); quantity and
            // amount are staged as their grid text.
            DumpChargeSlipLine(shared, {cell(r, 8) + cell(r, 3), cell(r, 4), cell(r, 5), cell(r, 6), userCode});
        }
        staging.commit();
        // The hold moves to the member only after the commit, so a failed staging leaves m_staging
        // empty.
        m_staging = std::move(hold);
    }, failure);
}

std::shared_ptr<reports::Report> frmReprint::SlipByNameReport()
{
    const auto& user = program::session(m_program).CurrentUser;
    reports::Application application(reporting::reportEnvironment(m_program));
    auto& current = reporting::CurrentReport(m_program);
    // The slip replaces whatever report CurrentReport held, and each of its tables logs on to
    // REPORTS.
    current = application.OpenReport(reporting::reportPath(m_program, QStringLiteral("ChargeSlip.rpt")), 1);
    for (reports::DatabaseTable* table : current->tables())
        reporting::SetTableLogon(m_program, *table, QStringLiteral("REPORTS"));
    const QString issuer = EncoderName(m_encoder);
    // TITLE is the module word in capitals, followed by " CC NO. " and the slip number; REMARKS is
    // always "/".
    reporting::setParametersByName(*current, {{QStringLiteral("TITLE"), program::codes(m_program).ModuleWord.toUpper() + QStringLiteral(" CC NO. ") + m_slip},
                                              {QStringLiteral("PATIENT"), m_name},
                                              {QStringLiteral("COMPANY"), m_company},
                                              {QStringLiteral("ADMNO"), m_number},
                                              {QStringLiteral("ISSUER"), issuer},
                                              {QStringLiteral("REMARKS"), QStringLiteral("/")},
                                              {QStringLiteral("USERID"), user ? user->EmployeeCode() : QString()},
                                              {QStringLiteral("CHARGEDATE"), m_chargeDate}});
    // The staging is read only while a hold is live; otherwise the report opens with its
    // parameters only.
    if (m_staging && m_staging->held())
        m_staging->read(*current);
    return current;
}

} // namespace reporting
