/*
 * Builds the Registered Outpatients picker and fills its grid from the out-patient query. The grid
 * is refilled whenever the search runs or the current-only box is clicked. It talks to its caller
 * only through RegisteredOPDProperties kept in program state. The caller sets PatientRecord before
 * showing the picker, and construction clears the answers, copies PatientRecord into the search
 * box and runs the first search. Select stores column 1 of the highlighted row with Valid true,
 * and Close leaves Valid false.
 */
#include "patients/frmRegisteredOPD.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace patients {

RegisteredOPDProperties& frmRegisteredOPD::properties(Program& program)
{
    // The properties live in program state, so they outlive the window and can be read after it
    // unloads.
    return program::state<RegisteredOPDProperties>(program);
}

OutpatientStatement frmRegisteredOPD::spOutpatient(QString& current, QString& kind, QString& criteria)
{
    // The static member only forwards to the free function of the same name, so callers can reach
    // it through the class.
    return patients::spOutpatient(current, kind, criteria);
}

frmRegisteredOPD::frmRegisteredOPD(Program& program)
    : ui::FixedDialog(program::mainWidget(program)), m_program(program), m_props(properties(program))
{
    setWindowTitle(QStringLiteral("Registered Outpatients"));
    setFixedSizeTw(9255, 7065);

    const QFont arial9 = ui::font(QStringLiteral("Arial"), 9);
    const QFont arial9Italic = ui::font(QStringLiteral("Arial"), 9, false, true);
    lblLabel[0] = ui::make<QLabel>(this, "lblLabel(0)", {0, 0, 9285, 330}, QStringLiteral("Registered Outpatients    "),
                                   ui::font(QStringLiteral("Arial"), 9.75, true, true));
    lblLabel[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLabel[0]->setAutoFillBackground(true);
    lblLabel[0]->setStyleSheet(QStringLiteral("background: #000080; color: #e0ffff;"));

    fraSearch = ui::make<QFrame>(this, "fraSearch", {45, 360, 9150, 600});
    fraSearch->setFrameShape(QFrame::StyledPanel);
    lblLabel[1] = ui::make<QLabel>(fraSearch, "lblLabel(1)", {180, 210, 1185, 240}, QStringLiteral("Search"), arial9);
    cmbSearch = ui::make<QComboBox>(fraSearch, "cmbSearch", {990, 180, 1590, 315});
    txtSearch = ui::make<QLineEdit>(fraSearch, "txtSearch", {2610, 180, 5220, 330});

    fraList = ui::make<QGroupBox>(this, "fraList", {45, 990, 9150, 5445}, QStringLiteral("Patient List"), arial9Italic);
    fraList->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; }"));
    grdTable = ui::make<ui::FlexGrid>(fraList, "grdTable", {135, 270, 8925, 4800}, QString(), ui::font(QStringLiteral("Arial"), 8.25));
    chkCurrent = ui::make<QCheckBox>(fraList, "chkCurrent", {180, 5100, 2535, 315}, QStringLiteral("Current Registration Only"), arial9Italic);
    // Checked by default, so the first fill lists current registrations only.
    chkCurrent->setChecked(true);

    // Enter never presses Select through the button; the keys are wired by ui::searchListKeys
    // below.
    cmdSelect = ui::make<QPushButton>(this, "cmdSelect", {6600, 6450, 1230, 600}, QStringLiteral("&Select"), arial9, ui::Enter::NeverPresses);
    cmdSelect->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {7920, 6450, 1230, 600}, QString(), ui::Enter::NeverPresses);
    cmdClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    setCancelButton(cmdClose);

    // ui::searchListKeys gets the search box, grid and Select button, with FillList as its search
    // action and cmdSelect_Click as its choose action.
    ui::searchListKeys(txtSearch, grdTable, cmdSelect, [this] { FillList(); }, [this] { cmdSelect_Click(); });
    ui::connect(chkCurrent, &QCheckBox::clicked, this, &frmRegisteredOPD::FillList);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmRegisteredOPD::cmdSelect_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmRegisteredOPD::cmdClose_Click);

    // Load.
    m_props.ResultCode.clear();
    m_props.Valid = false;
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    cmbSearch->setCurrentIndex(0);
    txtSearch->setText(m_props.PatientRecord);
    // The list is filled during construction, before the window is first shown.
    FillList();
}

void frmRegisteredOPD::showEvent(QShowEvent* event)
try {
    ui::FixedDialog::showEvent(event);
    // Focus goes to the search box only after the base show has run.
    txtSearch->setFocus();
} catch (...) {
    ui::handlerFailed();
}

void frmRegisteredOPD::FillList()
{
    ui::WaitCursor hourglass;
    // A checked box sends "1" (current registrations only), otherwise "0" (all of them).
    QString current = chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // The combo index is the search kind: 0 Last Name, 1 Admission #.
    QString kind = QString::number(cmbSearch->currentIndex());
    QString criteria = txtSearch->text().trimmed();
    const OutpatientStatement statement = spOutpatient(current, kind, criteria);
    const db::Recordset rs = RegisteredOutpatients(program::connection(m_program), statement);
    // With no rows, the grid is reset to two rows (the header and one blank row) and Select is
    // disabled.
    if (rs.isEmpty()) {
        grdTable->clearCells();
        grdTable->setRows(2);
        FormatList();
        cmdSelect->setEnabled(false);
        return;
    }
    grdTable->setRedraw(false);
    // Redraw is off while binding and formatting, and turned back on afterwards.
    grdTable->bind(rs);
    FormatList();
    grdTable->setRedraw(true);
    // This comes after FormatList because FormatList always disables Select.
    cmdSelect->setEnabled(true);
}

void frmRegisteredOPD::FormatList()
{
    static const int widths[] = {200, 1000, 2000, 2000, 2000, 1500};
    static const char* headers[] = {"", "Adm #", "Last Name", "First Name", "Middle Name", "Adm. Date"};
    // Six columns: a narrow first column, then number, three name parts and admission date.
    grdTable->setCols(6);
    for (int c = 0; c < 6; ++c) {
        grdTable->setColWidthTw(c, widths[c]);
        grdTable->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
    // A registration number or a name longer than its column widens it: none shows cut.
    for (int c = 1; c < 6; ++c)
        grdTable->fitColumnToText(c);
    // Select starts disabled here; only FillList turns it back on, and only when rows were found.
    cmdSelect->setEnabled(false);
}

void frmRegisteredOPD::cmdSelect_Click()
{
    m_props.Valid = true;
    // Column 1 of the highlighted row holds the registration number the caller reads back.
    m_props.ResultCode = grdTable->TextMatrix(grdTable->Row(), 1);
    unload();
}

void frmRegisteredOPD::cmdClose_Click()
{
    // Close only clears Valid; ResultCode keeps what the constructor cleared.
    m_props.Valid = false;
    unload();
}

} // namespace patients
