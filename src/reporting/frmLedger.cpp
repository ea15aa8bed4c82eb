/*
 * Shows the patient's ledger dialog for the patient selected elsewhere and prints one of three
 * ledgers for that patient. The constructor builds the controls and runs Form_Load. Form_Load
 * marks the cash session as out-patient when the current patient's kind is not "I", fills an empty
 * SelectedIdNum from the datasheet's admission number, and keeps the looked-up patient in m_kept.
 * cmdView_Click prints with m_kept and the shown numbers: by department, complete, or through
 * frmReportRange over a date range. Form_Unload runs once, from closing or from the destructor,
 * and re-enables the hidden ledger entry.
 */
#include "reporting/frmLedger.h"
#include "platform/program/CurrentPatient.h"
#include "platform/program/CashState.h"
#include "platform/program/Handoffs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "reporting/ReportRoutines.h"
#include "reporting/WindowParts.h"
#include "reporting/frmReportRange.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include "platform/program/MainFrame.h"
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>

namespace reporting {

using namespace reporting::parts;

frmLedger::frmLedger(Program& program) : QDialog(program::mainWidget(program)), m_program(program)
{
    setWindowTitle(QStringLiteral("Patient's Ledger"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QDialog#frmLedger { background: white; }"));
    ui::sizeTw(this, 8505, 3150);
    setFixedSize(size());

    // Title band: a blue strip with a picture, the title twice for a shadow.
    QLabel* strip = band(this, QStringLiteral("#1c3f8c"), 0, 0, 8505, 540);
    strip->setObjectName(QStringLiteral("picTitle"));
    auto* picture = new QLabel(strip);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(24, 24));
    ui::placeTw(picture, 120, 90, 405, 360);
    const QFont title = ui::font(QStringLiteral("Verdana"), 14.25, true);
    // The shadow is made first and sits 30 twips right of and below lblTitle (660,90 against
    // 630,60), so the later light label paints over it and the dark copy shows as a shadow.
    lblTitleShadow = ui::make<QLabel>(strip, "lblTitleShadow", {660, 90, 5000, 405}, QStringLiteral("PATIENTS LEDGER "), title);
    lblTitleShadow->setStyleSheet(QStringLiteral("color: #0b1f4d; background: transparent;"));
    lblTitle = ui::make<QLabel>(strip, "lblTitle", {630, 60, 5000, 405}, QStringLiteral("PATIENTS LEDGER "), title);
    lblTitle->setStyleSheet(QStringLiteral("color: #dce6ff; background: transparent;"));

    fraSearch = ui::make<QGroupBox>(this, "fraSearch", {120, 600, 8265, 1335}, QStringLiteral("Search Patient"));
    fraSearch->setStyleSheet(QStringLiteral("QGroupBox#fraSearch { color: #0000c0; }"));
    // The captions are not kept: each is a plain Verdana label in the search frame, 255 twips
    // high.
    const auto caption = [this](const QString& text, int left, int top, int width) {
        ui::make<QLabel>(fraSearch, "", {left, top, width, 255}, text, verdana());
    };
    caption(QStringLiteral("Patient Code:"), 120, 300, 1200);
    cmbPatientCode = ui::make<QComboBox>(fraSearch, "cmbPatientCode", {1320, 270, 1500, 315});
    cmbPatientCode->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    caption(QStringLiteral("Admission No.:"), 2940, 300, 1320);
    txtIDNum = ui::make<QLineEdit>(fraSearch, "txtIDNum", {4260, 270, 1560, 315}, QString(), verdana());
    caption(QStringLiteral("Hospital No.:"), 5940, 300, 1080);
    txtHospNum = ui::displayBox(fraSearch, "txtHospNum", {7020, 270, 1125, 315}, verdana());
    caption(QStringLiteral("Last Name:"), 120, 780, 1200);
    txtLastName = ui::displayBox(fraSearch, "txtLastName", {120, 960, 2640, 315}, verdana());
    caption(QStringLiteral("First Name:"), 2880, 780, 1200);
    txtFirstName = ui::displayBox(fraSearch, "txtFirstName", {2880, 960, 2640, 315}, verdana());
    caption(QStringLiteral("Middle Name:"), 5640, 780, 1200);
    txtMiddleName = ui::displayBox(fraSearch, "txtMiddleName", {5640, 960, 2505, 315}, verdana());

    const QString modes[] = {QStringLiteral("Confinement/ Consultation Period Only"),
                             QStringLiteral("Complete Confinement/Consultation to AR"),
                             QStringLiteral("Complete  Patient Chemo Ledger")};
    for (int i = 0; i < 3; ++i)
        optMode[i] = ui::make<QRadioButton>(this, QStringLiteral("optMode_%1").arg(i), {240, 2010 + i * 330, 4300, 300}, modes[i], verdana());
    // The first option starts checked, so the department ledger in cmdView_Click's else branch is
    // the default.
    optMode[0]->setChecked(true);

    cmdView = commandButton(this, "cmdView", QStyle::SP_FileDialogContentsView, QStringLiteral("&View"), 5700, 2220, 1215, 555);
    cmdClose = closeButton(this, 7020, 2220, 1215, 555);

    cmbPatientCode->installEventFilter(this);
    ui::connect(cmdView, &QPushButton::clicked, this, &frmLedger::cmdView_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmLedger::cmdClose_Click);

    // The load runs inside the constructor, so the patient is looked up once for each window
    // instance.
    Form_Load();
}

frmLedger::~frmLedger()
{
    // Form_Unload guards itself, so closing and then destroying the window re-enables the entry
    // only once.
    Form_Unload();
}

void frmLedger::Form_Load()
{
    // The combo always starts on Inpatient, whatever kind the current patient turns out to be.
    cmbPatientCode->setCurrentIndex(0);
    const bool inpatient = program::currentPatient(m_program).Kind == QLatin1String("I");
    // The older receivable window prices drugs of an out-patient ledger at the out-patient price.
    program::state<program::CashSession>(m_program).LedgerOutPatient = !inpatient;
    SelectedPatient& selected = program::state<SelectedPatient>(m_program);
    // An id that is already selected is kept; only an empty one is taken from the datasheet.
    if (selected.SelectedIdNum.isEmpty())
        selected.SelectedIdNum = program::handoffs().datasheetAdmissionNumber(m_program);
    m_kept = reporting::lookUpLedgerPatient(m_program, inpatient, selected.SelectedIdNum);
    // When the patient is not found, all five boxes stay empty and cmdView_Click later refuses to
    // print.
    if (!m_kept.found)
        return;
    txtLastName->setText(m_kept.LastName);
    txtFirstName->setText(m_kept.FirstName);
    txtMiddleName->setText(m_kept.MiddleName);
    txtIDNum->setText(m_kept.IDNumber);
    txtHospNum->setText(m_kept.HospitalNumber);
}

void frmLedger::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    reporting::enableHiddenLedgerEntry(m_program);
}

bool frmLedger::eventFilter(QObject* watched, QEvent* event)
try {
    if (watched == cmbPatientCode && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Upper-casing lets lower-case i and o match too; any other key falls through to the
        // combo's own handling.
        const QString text = key->text().toUpper();
        if (text == QLatin1String("I") || text == QLatin1String("O")) {
            cmbPatientCode->setCurrentIndex(text == QLatin1String("I") ? 0 : 1);
            txtIDNum->setFocus();
            return true;
        }
        // Return or Enter moves on to the admission number instead of reaching the dialog, where
        // it could press a default button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            txtIDNum->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
} catch (...) {
    // A throw inside the filter is reported, and ui::handlerFailed's result becomes the filter's
    // answer.
    return ui::handlerFailed();
}

void frmLedger::cmdView_Click()
{
    // A patient that was not found has no ledger: say so instead of printing an empty one.
    if (!m_kept.found) {
        program::box(m_program).show(QStringLiteral("The patient was not found. There is no ledger to print."), ui::Icon::Information,
                             ui::Buttons::Ok, QStringLiteral("Message"));
        return;
    }
    {
        // A ledger that cannot be printed is told past this handler: the window stays, as it was
        // before the click.
        setCursor(Qt::WaitCursor);
        // The guard restores the cursor even when a print routine throws. That throw leaves the
        // block before cmdClose_Click, so the window stays open.
        const auto restore = qScopeGuard([this] { unsetCursor(); });
        if (optMode[1]->isChecked()) {
            reporting::PrintCompleteLedger(m_program, m_kept, txtHospNum->text(), txtIDNum->text());
        } else if (optMode[2]->isChecked()) {
            // The range window is the program's shared instance. Its properties are set before the
            // modal run because its cmdView_Click reads all three of them.
            auto& range = program::window<frmReportRange>(m_program);
            range.setWindowTitle(QStringLiteral("Velmor Patient Ledger"));
            ReportRangeProperties& p = frmReportRange::properties(m_program);
            // Type 7 with group D is the one combination that planRangeReport maps to the
            // date-range patient ledger, keyed by the trimmed hospital number.
            p.WhatReport = QStringLiteral("D");
            p.WhatIDnum = txtHospNum->text().trimmed();
            p.ReportType = 7;
            program::host(m_program).showModal(&range);
            // The window may already have unloaded itself on close, so it is unloaded here only if
            // it is still loaded.
            if (program::isLoaded<frmReportRange>(m_program))
                program::unload<frmReportRange>(m_program);
        } else {
            reporting::PrintLedgerByDepartment(m_program, m_kept, txtHospNum->text(), txtIDNum->text());
        }
    }
    // This is reached only when no print routine threw; the ledger closes after any branch,
    // including a range window that printed nothing.
    cmdClose_Click();
}

void frmLedger::cmdClose_Click()
{
    Form_Unload();
    // Only the program's registered instance is unloaded through the program; any other instance,
    // such as one constructed directly, just hides.
    if (program::isLoaded<frmLedger>(m_program) && &program::window<frmLedger>(m_program) == this)
        program::unload<frmLedger>(m_program);
    else
        hide();
}

void frmLedger::reject()
try {
    cmdClose_Click();
} catch (...) {
    ui::handlerFailed();
}

} // namespace reporting
