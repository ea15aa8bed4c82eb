#include "patients/frmRegisteredOPD.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "shell/Program.h"
#include "shell/frmMain.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {
// The hourglass for as long as the list is filled.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};
} // namespace

RegisteredOPDProperties& frmRegisteredOPD::properties(Program& program)
{
    return program.state<RegisteredOPDProperties>();
}

OutpatientStatement frmRegisteredOPD::spOutpatient(QString& current, QString& kind, QString& criteria)
{
    return {QStringLiteral("BILLING..spGlobal_RegisteredOPD"), {current, kind, criteria}};
}

frmRegisteredOPD::frmRegisteredOPD(Program& program)
    : ui::FixedDialog(program.mainWindow()), m_program(program), m_props(properties(program))
{
    setWindowTitle(QStringLiteral("Registered Outpatients"));
    setFixedSizeTw(9255, 7065);

    lblLabel[0] = new QLabel(QStringLiteral("Registered Outpatients    "), this);
    lblLabel[0]->setObjectName(QStringLiteral("lblLabel(0)"));
    lblLabel[0]->setFont(ui::font(QStringLiteral("Arial"), 9.75, true, true));
    lblLabel[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLabel[0]->setAutoFillBackground(true);
    lblLabel[0]->setStyleSheet(QStringLiteral("background: #000080; color: #e0ffff;"));
    ui::placeTw(lblLabel[0], 0, 0, 9285, 330);

    fraSearch = new QFrame(this);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    fraSearch->setFrameShape(QFrame::StyledPanel);
    ui::placeTw(fraSearch, 45, 360, 9150, 600);
    lblLabel[1] = new QLabel(QStringLiteral("Search"), fraSearch);
    lblLabel[1]->setObjectName(QStringLiteral("lblLabel(1)"));
    lblLabel[1]->setFont(ui::font(QStringLiteral("Arial"), 9));
    ui::placeTw(lblLabel[1], 180, 210, 1185, 240);
    cmbSearch = new QComboBox(fraSearch);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    ui::placeTw(cmbSearch, 990, 180, 1590, 315);
    txtSearch = new QLineEdit(fraSearch);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    ui::placeTw(txtSearch, 2610, 180, 5220, 330);

    fraList = new QGroupBox(QStringLiteral("Patient List"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    fraList->setFont(ui::font(QStringLiteral("Arial"), 9, false, true));
    fraList->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; }"));
    ui::placeTw(fraList, 45, 990, 9150, 5445);
    grdTable = new ui::FlexGrid(fraList);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setFont(ui::font(QStringLiteral("Arial"), 8.25));
    ui::placeTw(grdTable, 135, 270, 8925, 4800);
    chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"), fraList);
    chkCurrent->setObjectName(QStringLiteral("chkCurrent"));
    chkCurrent->setFont(ui::font(QStringLiteral("Arial"), 9, false, true));
    chkCurrent->setChecked(true);
    ui::placeTw(chkCurrent, 180, 5100, 2535, 315);

    cmdSelect = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setFont(ui::font(QStringLiteral("Arial"), 9));
    ui::placeTw(cmdSelect, 6600, 6450, 1230, 600);
    cmdClose = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    ui::placeTw(cmdClose, 7920, 6450, 1230, 600);
    for (QPushButton* b : {cmdSelect, cmdClose})
        b->setAutoDefault(false);
    setCancelButton(cmdClose);

    ui::upperCaseTyping(txtSearch);
    ui::onKeyPress(txtSearch, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Down) {
            grdTable->setRow(1);
            grdTable->setFocus();
            return true;
        }
        if (ui::isEnter(e)) {
            FillList();
            return true;
        }
        return false;
    });
    connect(chkCurrent, &QCheckBox::clicked, this, &frmRegisteredOPD::FillList);
    ui::onChoose(grdTable, cmdSelect, [this] { cmdSelect_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, &frmRegisteredOPD::cmdSelect_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRegisteredOPD::cmdClose_Click);

    // Load.
    m_props.ResultCode.clear();
    m_props.Valid = false;
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    cmbSearch->setCurrentIndex(0);
    txtSearch->setText(m_props.PatientRecord);
    FillList();
}

void frmRegisteredOPD::showEvent(QShowEvent* event)
{
    ui::FixedDialog::showEvent(event);
    txtSearch->setFocus();
}

void frmRegisteredOPD::FillList()
{
    Hourglass hourglass;
    QString current = chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    QString kind = QString::number(cmbSearch->currentIndex());
    QString criteria = txtSearch->text().trimmed();
    const OutpatientStatement statement = spOutpatient(current, kind, criteria);
    const db::Recordset rs = m_program.connection().callProcedure(statement.procedure, statement.args);
    if (rs.isEmpty()) {
        grdTable->clearCells();
        grdTable->setRows(2);
        FormatList();
        cmdSelect->setEnabled(false);
        return;
    }
    grdTable->setRedraw(false);
    grdTable->bind(rs);
    FormatList();
    grdTable->setRedraw(true);
    cmdSelect->setEnabled(true);
}

void frmRegisteredOPD::FormatList()
{
    static const int widths[] = {200, 1000, 2000, 2000, 2000, 1500};
    static const char* headers[] = {"", "Adm #", "Last Name", "First Name", "Middle Name", "Adm. Date"};
    grdTable->setCols(6);
    for (int c = 0; c < 6; ++c) {
        grdTable->setColWidthTw(c, widths[c]);
        grdTable->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
    cmdSelect->setEnabled(false);
}

void frmRegisteredOPD::cmdSelect_Click()
{
    m_props.Valid = true;
    m_props.ResultCode = grdTable->TextMatrix(grdTable->Row(), 1);
    unload();
}

void frmRegisteredOPD::cmdClose_Click()
{
    m_props.Valid = false;
    unload();
}
