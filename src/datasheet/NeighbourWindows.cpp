#include "datasheet/NeighbourWindows.h"
#include "assessment/AssessmentWindows.h"
#include "charges/frmCharge.h"
#include "datasheet/frmFinal.h"
#include "platform/components/Components.h"
#include "platform/components/PatientSearch.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "shell/Program.h"
#include "shell/SharedState.h"
#include <QFrame>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

namespace datasheet {

// ---- Results viewer: not part of the program yet ----------------------------------------------------
void AttachResultsPage(frmFinal&) {}
void LoadXrayResults(frmFinal&) {}
void SelectResultSubTab(frmFinal& screen, int subTab)
{
    if (subTab < screen.tabSSTab2->count())
        screen.tabSSTab2->setCurrentIndex(subTab);
}

// ---- Patient chart: not part of the program yet -------------------------------------------------------
void AttachChartPages(frmFinal&) {}

// Until the chart fills the whole banner: the admission validated (or the out-patient record
// opened), the room class, the boxes the ordering side and the request form read, and the
// request lists inside the progress panel.
void LoadPatientBanner(frmFinal& screen)
{
    screen.LoadBasicBanner();
    screen.pctMeter->setVisible(true);
    screen.ProgressBarMeter->setValue(0);
    screen.LoadRequestLists();
    screen.pctMeter->setVisible(false);
}
void Get_VitalSigns(frmFinal&) {}
void LoadPatientProfile(frmFinal&) {}
void LoadPersonalInfo(frmFinal&) {}
void initializetable(frmFinal&) {}
void LoadAccountName(frmFinal&, const QString&) {}

// ---- Department requests: not part of the program yet ---------------------------------------------------
void ShowPharmacyEntry(frmFinal&) {}
void ShowCentralSupplyEntry(frmFinal&) {}
void ShowExamRequest(frmFinal&, const QString&, const QString&) {}

// ---- Assessment ------------------------------------------------------------------------------------------------
void ShowAssessmentEntry(frmFinal& screen)
{
    assessment::ShowAssessmentEntry(screen.program());
}
void ShowAssessmentStatus(frmFinal& screen)
{
    assessment::ShowAssessStatus(screen.program());
}

// ---- Discharge: not part of the program yet ----------------------------------------------------------------
void ShowDischargeMenu(frmFinal&, const QString&, const QString&) {}
void ShowProcessingSheet(frmFinal&) {}

// ---- Post Charges ------------------------------------------------------------------------------------------------
void ShowPostChargesWindow(Program& program, const QString& patientName, bool outPatient)
{
    const ChargeContext& context = program.state<ChargeContext>();
    // The first write loads the window: its opening steps run before the other boxes are written.
    charges::frmCharge& charge = program.window<charges::frmCharge>();
    charge.txtPxName->setText(patientName);
    charge.txtHospNum->setText(context.ChargeHospNum);
    charge.txtIdnum->setText(context.ChargeIdNum);
    if (outPatient)
        charge.txtRoomid->setText(QStringLiteral("OPD"));
    program.host().showModeless(&charge);
}

} // namespace datasheet
