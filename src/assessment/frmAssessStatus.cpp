/*
 * A dialog that lists saved assessments matching a last-name search, with a switch for showing
 * previous ones, and revokes or reprints the slip of the current row. LoadStatusList rebinds the
 * grid from AssessmentStatusList and keeps the current assessment by its number in column 5.
 * Because grid signals are blocked during the reload, each caller refreshes Print and Revoke
 * itself through grdTable_RowColChange, which reads the status in column 7. A revocation runs
 * inside runSave together with a reload and its audit line. A 500 ms timer alternates the
 * indicator's colour.
 */
#include "assessment/frmAssessStatus.h"
#include "assessment/rules/AssessmentStatus.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/clsGlobal.h"
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace assessment {

namespace {
// Widths of the grid's columns 0 to 8; column 9 and further keep the grid's default.
const int kWidths[] = {0, 0, 3500, 0, 3600, 1250, 1000, 1500, 1000};
} // namespace

frmAssessStatus::frmAssessStatus(Program& program) : m_program(program)
{
    setWindowTitle(QStringLiteral("Assessment Status"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSizeTw(12030, 6240);
    lblTitle = ui::make<QLabel>(this, "lblTitle", {0, 0, 12030, 495}, QStringLiteral("Assessment Status     "),
                                ui::font("Arial", 14.25, true, true));
    lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTitle->setStyleSheet(QStringLiteral("background-color: #000080; color: white;"));
    ui::make<QLabel>(this, "", {120, 600, 1695, 315}, QStringLiteral("Enter Lastname : "), ui::font("Arial", 9.75, true));
    txtEntry = ui::make<QLineEdit>(this, "txtEntry", {1815, 570, 3495, 345}, QString(), ui::font("Arial", 9.75));
    chkShowPrevious = ui::make<QCheckBox>(this, "chkShowPrevious", {5520, 600, 3375, 315},
                                          QStringLiteral("&Show Previous Assessments"));
    grdTable = ui::make<ui::FlexGrid>(this, "grdTable", {90, 1020, 11850, 4155});
    ui::make<QLabel>(this, "", {120, 5400, 5415, 315}, QStringLiteral("Double-click on the entry you want to be revoked."));
    Picture1 = ui::make<QLabel>(this, "Picture1", {5640, 5340, 480, 480});
    cmdPrint = ui::make<QPushButton>(this, "cmdPrint", {7440, 5280, 1455, 615}, QStringLiteral("&Print"));
    cmdRevoke = ui::make<QPushButton>(this, "cmdRevoke", {8970, 5280, 1455, 615}, QStringLiteral("&Revoke"));
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {10500, 5280, 1455, 615}, QStringLiteral("&Close"));
    setCancelButton(cmdClose);
    ui::tabOrder({txtEntry, chkShowPrevious, grdTable, cmdPrint, cmdRevoke, cmdClose});

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    ui::connect(Timer1, &QTimer::timeout, this, &frmAssessStatus::Timer1_Timer);

    // Enter in the search box and in the grid is handled in eventFilter, not by these widgets.
    txtEntry->installEventFilter(this);
    grdTable->installEventFilter(this);
    ui::connect(chkShowPrevious, &QCheckBox::clicked, this, &frmAssessStatus::chkShowPrevious_Click);
    ui::connect(grdTable, &ui::FlexGrid::RowColChange, this, &frmAssessStatus::grdTable_RowColChange);
    // The row and column arguments are dropped because the handlers read the grid's current row.
    ui::connect(grdTable, &QTableWidget::cellClicked, this, [this] { grdTable_Click(); });
    ui::connect(grdTable, &QTableWidget::cellDoubleClicked, this, [this] { grdTable_DblClick(); });
    ui::connect(cmdRevoke, &QPushButton::clicked, this, &frmAssessStatus::cmdRevoke_Click);
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmAssessStatus::cmdPrint_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmAssessStatus::cmdClose_Click);

    // Load.
    LoadStatusList();
    // Both buttons start enabled whatever the list holds; Print and Revoke check for a current
    // data row themselves.
    cmdPrint->setEnabled(true);
    cmdRevoke->setEnabled(true);
    Timer1->start();
    // Called once now so the indicator has a colour before the first 500 ms tick.
    Timer1_Timer();
}

QString frmAssessStatus::cell(int column) const
{
    // Row 0 is the header, so no current data row gives an empty string. For example, Row() 0
    // gives "" for any column.
    return grdTable->Row() >= 1 ? grdTable->TextMatrix(grdTable->Row(), column) : QString();
}

QString frmAssessStatus::employeeCode() const
{
    const auto& user = program::session(m_program).CurrentUser;
    // With no signed-in user, the employee code is empty and is still passed to the audit trail.
    return user ? user->EmployeeCode() : QString();
}

void frmAssessStatus::audit(const QString& text)
{
    program::clsGlobal::of(m_program).SaveAuditTrail_UserLogFile(QStringLiteral("OC"), employeeCode(), text);
}

void frmAssessStatus::LoadStatusList()
{
    // The assessment the user was on stays current across the reload.
    const QString current = cell(5);
    const int currentRow = grdTable->Row();
    const QString search = txtEntry->text();
    const QString previous = chkShowPrevious->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    grdTable->clearCells();
    const db::Recordset rs = AssessmentStatusList(program::connection(m_program), search, previous);
    // The blocker lasts to the end of the function, so neither the bind nor setRow emits
    // RowColChange.
    QSignalBlocker quiet(grdTable);
    grdTable->bind(rs);
    // Bounded by both the table and the grid. A grid with 5 columns gets widths only for columns 0
    // to 4.
    for (int c = 0; c < int(std::size(kWidths)) && c < grdTable->Cols(); ++c)
        grdTable->setColWidthTw(c, kWidths[c]);
    // fitColumnsToText runs after the fixed widths.
    grdTable->fitColumnsToText();
    grdTable->setEnabled(true);
    // If the number is no longer listed, the same row index is kept when it is still in range. An
    // empty number leaves the row where the bind put it.
    if (!current.isEmpty()) {
        for (int r = 1; r < grdTable->Rows(); ++r)
            if (grdTable->TextMatrix(r, 5) == current) {
                grdTable->setRow(r);
                return;
            }
        if (currentRow >= 1 && currentRow < grdTable->Rows())
            grdTable->setRow(currentRow);
    }
}

void frmAssessStatus::chkShowPrevious_Click()
{
    // With blank search text the list is not reloaded, though the box keeps its new tick.
    if (txtEntry->text().trimmed().isEmpty()) {
        program::box(m_program).show(QStringLiteral("Please enter a search text."), ui::Icon::Information);
        return;
    }
    LoadStatusList();
}

void frmAssessStatus::grdTable_RowColChange()
{
    const bool enabled = ActionsEnabled(cell(7));
    cmdPrint->setEnabled(enabled);
    cmdRevoke->setEnabled(enabled);
}

void frmAssessStatus::grdTable_Click()
{
    // Every click rereads the list from the database, so the status shown is current when the row
    // is acted on.
    LoadStatusList();
    grdTable_RowColChange();
}

bool frmAssessStatus::refuseRevoke(const QString& status)
{
    const Refusal refusal = RevokeRefusal(status);
    // An empty refusal text means the status allows revoking.
    if (refusal.text.isEmpty())
        return false;
    program::box(m_program).show(refusal.text, refusal.exclamation ? ui::Icon::Exclamation : ui::Icon::Information, ui::Buttons::Ok,
                         refusal.title);
    // Revoke stays disabled until the next row change re-enables it.
    cmdRevoke->setEnabled(false);
    return true;
}

void frmAssessStatus::grdTable_DblClick()
{
    if (refuseRevoke(cell(7).trimmed()))
        return;
    if (cmdRevoke->isEnabled())
        cmdRevoke_Click();
}

void frmAssessStatus::cmdRevoke_Click()
{
    // The row check short-circuits, so no refusal message is shown when there is no data row.
    if (grdTable->Row() < 1 || refuseRevoke(cell(7).trimmed()))
        return;
    // The number is taken before the reload inside the save can move the current row.
    const QString number = cell(5);
    if (program::box(m_program).show(QStringLiteral("Are you sure to revoke?"), ui::Icon::Question, ui::Buttons::YesNo) == ui::Answer::Yes) {
        // The revoker is the signed-in employee (the row's user column holds who saved it).
        // Audited only when the list, read again inside the revocation, shows the assessment
        // revoked; the line is committed with the revocation, and said once both are.
        bool revoked = false;
        db::Connection& c = program::connection(m_program);
        const bool committed = ui::runSave(program::box(m_program), c, [&] {
            // cell(1) is read before LoadStatusList replaces the grid.
            RevokeAssessment(c, cell(1), number, employeeCode());
            LoadStatusList();
            // Every row is scanned; if the number is listed more than once, the last match
            // decides.
            for (int r = 1; r < grdTable->Rows(); ++r)
                if (grdTable->TextMatrix(r, 5) == number)
                    revoked = StateOf(grdTable->TextMatrix(r, 7)) == AssessmentState::Revoked;
            if (revoked)
                program::clsGlobal::of(m_program).SaveAuditTrail_UserLogFile(c, QStringLiteral("OC"), employeeCode(),
                                                                           RevokeAuditText(number));
        }, {QStringLiteral("The assessment was not revoked: "), ui::Icon::Critical});
        // On failure the list is read again, because the reload inside the save showed changes
        // that were rolled back.
        if (!committed)
            LoadStatusList();   // the list read inside the revocation showed what was rolled back
        else if (revoked)
            program::box(m_program).show(QStringLiteral("Assessment has been revoked."), ui::Icon::Information);
        // Needed because the reload's signal blocker suppressed RowColChange.
        grdTable_RowColChange();
        return;
    }
    // Answering No still reloads the list, so the grid shows the current statuses.
    LoadStatusList();
    grdTable_RowColChange();
}

void frmAssessStatus::cmdPrint_Click()
{
    if (grdTable->Row() < 1)
        return;
    const QString number = cell(5).trimmed();
    const QString third = cell(9).trimmed();
    // The status refusal is checked before any report is opened.
    const QString refusal = ReprintRefusal(cell(7).trimmed());
    if (!refusal.isEmpty()) {
        program::box(m_program).show(refusal, ui::Icon::Information);
        return;
    }
    reporting::OpenReport(m_program, reporting::reportPath(m_program, QStringLiteral("Chargeslip.RPT")),
                          SlipValues(number, third, true, program::hospital(m_program).Company, program::hospital(m_program).Address1));
    reporting::ShowReportViewer(m_program, false, QStringLiteral("Print ChargeSlip"), false);
    // The audit line is written after the viewer is shown.
    audit(ReprintAuditText(number));
}

void frmAssessStatus::cmdClose_Click()
{
    if (program::box(m_program).show(QStringLiteral("Are you sure to close this program?"), ui::Icon::Question, ui::Buttons::OkCancel,
                             QStringLiteral("Assessment Status"))
        != ui::Answer::Ok)
        return;
    audit(QStringLiteral("Closed Assessment Status."));
    // The timer is stopped before unload so it no longer ticks.
    Timer1->stop();
    unload();
}

void frmAssessStatus::Timer1_Timer()
{
    // Alternates the picture between the two images, the second first.
    m_secondImage = !m_secondImage;
    Picture1->setStyleSheet(m_secondImage ? QStringLiteral("background-color: #FF0000; border-radius: 8px;")
                                          : QStringLiteral("background-color: #800000; border-radius: 8px;"));
}

bool frmAssessStatus::eventFilter(QObject* watched, QEvent* event)
try {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtEntry) {
                LoadStatusList();
                grdTable_RowColChange();
                // Returning true consumes Enter, so the box does not also act on it.
                return true;
            }
            if (watched == grdTable) {
                if (cmdRevoke->isEnabled())
                    cmdRevoke_Click();
                // Enter in the grid is consumed even when Revoke is disabled.
                return true;
            }
        }
    }
    // All other events and widgets go to the base dialog's filter.
    return FixedDialog::eventFilter(watched, event);
} catch (...) {
    return ui::handlerFailed();
}

} // namespace assessment
