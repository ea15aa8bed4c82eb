// What the main window's toolbar buttons, banner buttons and menu entries do.
#include "assessment/AssessmentWindows.h"
#include "platform/program/CashState.h"
#include "cash/CashWindows.h"
#include "cash/frmAssessment.h"
#include "cash/frmCancellation.h"
#include "charges/frmCharge_open.h"
#include "charges/frmChargeSlipVerification.h"
#include "datasheet/frmFinal.h"
#include "discharge/DischargeWindows.h"
#include "packages/frmBuild_Package.h"
#include "patients/frmSearchPatient.h"
#include "platform/agent/Character.h"
#include "platform/db/DbError.h"
#include "platform/reports/ReportError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "reporting/ReportRoutines.h"
#include "reporting/frmLedger.h"
#include "reporting/frmReportRange.h"
#include "requests/RequestGates.h"
#include "platform/program/CurrentPatient.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "shell/frmAbout.h"
#include "shell/frmDeletePassword.h"
#include "platform/program/PatientGates.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "shell/frmStandBy.h"
#include "shell/frmTrails.h"
#include "platform/program/rules/Lists.h"
#include <QScopeGuard>

namespace shell {

void frmMain::showPatientSearch()
{
    program::host(m_program).showModeless(&program::window<patients::frmSearchPatient>(m_program));
}

void frmMain::cmdCash_Click()
{
    assessment::ShowCashAssessment(m_program);
}
// Nurse Activity (F7): the right, a selected patient, an open account; then the datasheet of
// that patient, modally.
void frmMain::cmdResultEntry_Click()
{
    if (!program::PassWorkGate(m_program, {cmdResultEntry->isEnabled(), program::WorkWindowClosedText(), program::BillingDateSource::Banner}))
        return;
    const program::CurrentPatient& current = program::currentPatient(m_program);
    SelectedPatient& patient = program::state<SelectedPatient>(m_program);
    patient.PatientType = current.Kind == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("O");
    patient.SelectedHospNum = current.HospNum;
    patient.SelectedIdNum = current.IdNum;
    program::state<ChargeContext>(m_program).FromMainWindow = true;
    program::host(m_program).showModal(&program::window<datasheet::frmFinal>(m_program));
}
// The hidden "View Results": the banner's patient, the datasheet without waiting.
void frmMain::mnuViewResults_Click()
{
    const program::CurrentPatient& current = program::currentPatient(m_program);
    SelectedPatient& patient = program::state<SelectedPatient>(m_program);
    patient.PatientType = current.Kind;
    patient.SelectedHospNum = current.HospNum;
    patient.SelectedIdNum = current.IdNum;
    program::host(m_program).showModeless(&program::window<datasheet::frmFinal>(m_program));
}
void frmMain::cmdPostCharge_Click()
{
    charges::ShowPostCharges(m_program);
}
void frmMain::cmdCSRRequest_Click()
{
    requests::ShowCsrRequest(m_program);
}
void frmMain::cmdPharmacy_Click()
{
    requests::ShowPharmacyRequest(m_program);
}
void frmMain::cmdDatasheet_Click()
{
    reporting::OpenReportHemo(m_program, reporting::reportPath(m_program, QStringLiteral("DataSheet.rpt")),
                              {program::currentPatient(m_program).IdNum.trimmed(), program::hospital(m_program).Company, program::hospital(m_program).Address1});
    reporting::ShowReportViewer(m_program, false, QStringLiteral("Print DataSheet"), false);
}
void frmMain::cmdClosePatient_Click()
{
    // The patient's name and numbers go; the kind and billing date stay as they were.
    program::CurrentPatient closed = program::currentPatient(m_program);
    closed.Name.clear();
    closed.HospNum.clear();
    closed.IdNum.clear();
    program::setCurrentPatient(m_program, closed);
    fraPat->setVisible(false);
    UnloadChildWindows();
}
void frmMain::UnloadChildWindows()
{
    // The patient search gives the work buttons back as it unloads.
    patients::frmSearchPatient::Unload(m_program);
    program::unloadAllBut(m_program, this);
}
void frmMain::cmdRegister_Click()
{
    for (QToolButton* b : {cmdCash, cmdPostCharge, cmdResultEntry, cmdCSRRequest, cmdPharmacy})
        b->setEnabled(false);
    mnuViewResults->setEnabled(false);
    showPatientSearch();
}

void frmMain::cmdPatientList_Click()
{
    if (program::state<ChargeContext>(m_program).PatientListOpen)
        patients::frmSearchPatient::Unload(m_program);
}
void frmMain::mnuAssessment_Click()
{
    program::host(m_program).showModal(&program::window<cash::frmAssessment>(m_program));
}

// Cash mode on, then the cash communication list, modally.
void frmMain::mnuCash_Click()
{
    cash::ShowCashPatients(m_program);
}

void frmMain::OpenRequestCancellation()
{
    cash::OpenRequestCancellation(m_program);
}

void frmMain::mnuLedger_Click()
{
    // Errors inside this command are ignored: the ledger then does not appear.
    try {
        if (selectLedgerPatient().isEmpty()) {
            program::box(m_program).show(QStringLiteral("Please Select a Patient to Edit Registration!"), ui::Icon::Information,
                                 ui::Buttons::Ok, QStringLiteral("Message"));
            return;
        }
        reporting::frmLedger& ledger = program::window<reporting::frmLedger>(m_program);
        program::host(m_program).showModal(&ledger);
        if (program::isLoaded<reporting::frmLedger>(m_program))
            program::unload<reporting::frmLedger>(m_program);
    } catch (const db::DbError&) {
        // Ignored, as said above.
    } catch (const reports::ReportError&) {
        // Ignored, as said above.
    }
}
void frmMain::mnuUserSetting_Click()
{
    frmDeletePassword gate(m_program, this);
    gate.GetForm = 2;
    ui::named(gate);
    program::host(m_program).showModal(&gate);
}
void frmMain::mnuReportRange_Click(QAction* item)
{
    reporting::ReportRangeProperties& range = reporting::frmReportRange::properties(m_program);
    static const QHash<QString, QPair<QString, qint16>> entries{
        {QStringLiteral("mnuReportAudit"), {QStringLiteral("A"), 1}}, {QStringLiteral("mnuAuditIn"), {QStringLiteral("I"), 1}},
        {QStringLiteral("mnuAuditOut"), {QStringLiteral("O"), 1}},     {QStringLiteral("mnuAuditCash"), {QStringLiteral("C"), 1}},
        {QStringLiteral("mnuReportMonthly"), {QStringLiteral("A"), 2}}, {QStringLiteral("mnuMonthIn"), {QStringLiteral("I"), 2}},
        {QStringLiteral("mnuMonthOut"), {QStringLiteral("O"), 2}},     {QStringLiteral("mnuMonthCash"), {QStringLiteral("C"), 2}},
        {QStringLiteral("mnuCensus"), {QStringLiteral("E"), 2}}};
    const QString name = item ? item->objectName() : QString();
    if (auto it = entries.constFind(name); it != entries.constEnd()) {
        range.WhatReport = it->first;
        range.ReportType = it->second;
    } else if (name == QLatin1String("mnuReportAdjustment")) {
        range.ReportType = 5;
    } else if (name == QLatin1String("mnuReportDailyTrans")) {
        range.ReportType = 4;
    } else if (name == QLatin1String("mnuMonthTrans")) {
        range.ReportType = 6;
    } else {
        return;
    }
    // A choice made while the launcher is open changes what it prints, not its caption or dates.
    reporting::frmReportRange& window = program::window<reporting::frmReportRange>(m_program);
    if (name == QLatin1String("mnuCensus"))
        window.setWindowTitle(QStringLiteral("Census Report"));
    program::host(m_program).showModeless(&window);
    window.raise();
}
void frmMain::mnuDischargeNotice_Click()
{
    tmrNotice->Enabled = false;
    tmrMerlin->Enabled = false;
    if (agent::Character* merlin = Agent1()) {
        merlin->Stop();
        merlin->Hide();
    }
    // The list, and the clearing window when a notice was picked. A list that could not be
    // loaded leaves the notice check on, for the next time.
    auto resume = qScopeGuard([this] { tmrNotice->Enabled = true; });
    discharge::ShowDischargeNotice(m_program, mainWindow(m_program));
    resume.dismiss();
    tmrNotice_Timer();
}

void frmMain::tmrNotice_Timer()
{
    tmrNotice->Enabled = false;
    // The check stays on, even after a count that could not be read.
    auto resume = qScopeGuard([this] { tmrNotice->Enabled = true; });
    const int count = program::dischargeNoticeCount(program::connection(m_program));
    if (count > 0) {
        tmrMerlin->Enabled = false;
        AnnounceDischargeNotice();
        tmrMerlin->Enabled = true;
    } else {
        tmrMerlin->Enabled = false;
        if (agent::Character* merlin = Agent1())
            merlin->Hide();
    }
}

void frmMain::AnnounceDischargeNotice()
{
    agent::Character* merlin = Agent1();
    if (!merlin)
        return;
    merlin->Show();
    merlin->setBalloonStyle(1);
    merlin->MoveTo(650, 450);
    merlin->Play(QStringLiteral("announce"));
    merlin->Speak(QStringLiteral("You have discharge notice."));
    merlin->setBalloonVisible(false);
    merlin->Play(QStringLiteral("idle1_1"));
}

void frmMain::Agent1_DblClick(const QString& characterID)
{
    if (characterID != QLatin1String("merlin"))
        return;
    // The rights applied last (a sign-in at the lock applies the new employee's) decide.
    if (!mnuMaintenance->isEnabled() || !mnuDischargeNotice->isEnabled())
        return;
    mnuDischargeNotice_Click();
}
void frmMain::mnuChange_Click()
{
    // Each opening loads the dialog afresh.
    charges::frmChargeSlipVerification dialog(m_program, mainWindow(m_program));
    ui::named(dialog);
    program::host(m_program).showModal(&dialog);
}
void frmMain::mnuReportStatus_Click()
{
    assessment::ShowAssessStatus(m_program);
}
void frmMain::mnuBuildPack_Click()
{
    program::host(m_program).showModal(&program::window<packages::frmBuild_Package>(m_program));
}
void frmMain::TakeUserDepartment()
{
    // Its own rates are section "ON" of the other-revenue items.
    program::state<program::CashSession>(m_program).OwnDepartmentCode = program::codes(m_program).StationCode;
}
void frmMain::mnuTrail_Click()
{
    program::host(m_program).showModeless(&program::window<frmTrails>(m_program));
}
void frmMain::mnuSetup_Click()
{
    frmDeletePassword gate(m_program, this);
    gate.GetForm = 3;
    ui::named(gate);
    program::host(m_program).showModal(&gate);
}
void frmMain::mnuMLedger_Click()
{
    // The banner's patient, as the File menu's entry takes it: the selection may hold another
    // (the cash list's double-click writes it).
    selectLedgerPatient();
    program::host(m_program).showModeless(&program::window<reporting::frmLedger>(m_program));
}

QString frmMain::selectLedgerPatient()
{
    SelectedPatient& selected = program::state<SelectedPatient>(m_program);
    selected.SelectedIdNum = program::currentPatient(m_program).IdNum;
    selected.SelectedHospNum = program::currentPatient(m_program).HospNum;
    return selected.SelectedHospNum;
}

void frmMain::mnuLock_Click()
{
    // Ctrl+L belongs to the Maintenance menu: without that menu the key does nothing.
    if (!mnuMaintenance->isEnabled())
        return;
    frmStandBy lock(m_program, this);
    ui::named(lock);
    program::host(m_program).showModal(&lock);
}

void frmMain::mnuAbout_Click()
{
    auto* about = new frmAbout(this);
    ui::named(*about);
    about->setAttribute(Qt::WA_DeleteOnClose);
    program::host(m_program).showModeless(about);
    about->fadeIn();
}

void frmMain::Timer1_Timer()
{
    Timer1->stop();
    frmSplash splash(this);
    ui::named(splash);
    program::host(m_program).showModal(&splash);
    showPatientSearch();
}

} // namespace shell
