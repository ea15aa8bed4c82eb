// What the main window's toolbar buttons, banner buttons and menu entries do.
#include "patients/frmSearchPatient.h"
#include "platform/ui/WindowHost.h"
#include "shell/Program.h"
#include "shell/SharedState.h"
#include "shell/frmAbout.h"
#include "shell/frmDeletePassword.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "shell/frmStandBy.h"
#include "shell/frmTrails.h"

void frmMain::showPatientSearch()
{
    m_program.host().showModeless(&m_program.window<frmSearchPatient>());
}

void frmMain::cmdCash_Click() {}
void frmMain::cmdResultEntry_Click() {}
void frmMain::cmdPostCharge_Click() {}
void frmMain::cmdCSRRequest_Click() {}
void frmMain::cmdPharmacy_Click() {}
void frmMain::cmdDatasheet_Click() {}
void frmMain::cmdClosePatient_Click() {}
void frmMain::cmdRegister_Click()
{
    for (QToolButton* b : {cmdCash, cmdPostCharge, cmdResultEntry, cmdCSRRequest, cmdPharmacy})
        b->setEnabled(false);
    mnuViewResults->setEnabled(false);
    showPatientSearch();
}

void frmMain::cmdPatientList_Click()
{
    if (m_program.state<ChargeContext>().PatientListOpen)
        frmSearchPatient::Unload(m_program);
}
void frmMain::mnuLedger_Click() {}
void frmMain::mnuUserSetting_Click()
{
    frmDeletePassword gate(m_program, this);
    gate.GetForm = 2;
    m_program.host().showModal(&gate);
}
void frmMain::mnuReportRange_Click(QAction*) {}
void frmMain::mnuDischargeNotice_Click() {}
void frmMain::mnuReportStatus_Click() {}
void frmMain::mnuTrail_Click()
{
    m_program.host().showModeless(&m_program.window<frmTrails>());
}
void frmMain::mnuSetup_Click()
{
    frmDeletePassword gate(m_program, this);
    gate.GetForm = 3;
    m_program.host().showModal(&gate);
}
void frmMain::mnuMLedger_Click() {}

void frmMain::mnuLock_Click()
{
    frmStandBy lock(m_program, this);
    m_program.host().showModal(&lock);
}

void frmMain::mnuAbout_Click()
{
    auto* about = new frmAbout(this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    m_program.host().showModeless(about);
    about->fadeIn();
}

void frmMain::Timer1_Timer()
{
    Timer1->stop();
    frmSplash splash(this);
    m_program.host().showModal(&splash);
    showPatientSearch();
}
