#include "datasheet/ScreenPages.h"
#include "discharge/DischargeWindows.h"
#include "datasheet/frmFinal.h"
#include "datasheet/chart/ChartPages.h"
#include "datasheet/chart/PatientChart.h"
#include "datasheet/results/ResultsPage.h"
#include "platform/ui/Twips.h"
#include "platform/components/PatientSearch.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/SharedState.h"
#include <QFrame>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace datasheet {

namespace {

// What the chart asks of the screen that hosts it.
class ScreenChartHost : public QObject, public chart::ChartHost {
public:
    explicit ScreenChartHost(frmFinal& screen) : QObject(&screen), m_screen(screen) {}
    void LoadRequestLists() override { m_screen.LoadRequestLists(); }
    void cmdExit_Press() override { m_screen.cmdExit_Press(); }
    void showProgressPanel(bool visible) override { m_screen.pctMeter->setVisible(visible); }
    QProgressBar* progressBar() override { return m_screen.ProgressBarMeter; }
    void LoadXrayResults() override { datasheet::LoadXrayResults(m_screen); }
    void selectResultsTab(int index) override { SelectResultSubTab(m_screen, index); }

private:
    frmFinal& m_screen;
};

// A chart page fills its tab.
void placeInTab(QWidget* tab, QWidget* page)
{
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

} // namespace

// ---- Results viewer ---------------------------------------------------------------------------------------
void AttachResultsPage(frmFinal& screen)
{
    auto* page = new results::ResultsPage(screen.program(), screen.tabSSTab2);
    screen.resultsPage = page;
    // The page reads the banner's patient at the moment it loads or prints.
    page->setChartSource([&screen] {
        results::ChartFields fields;
        fields.txtId = screen.txtId->text();
        fields.txtPno = screen.txtPno->text();
        fields.txtPatient = screen.txtPatient->text();
        fields.txtAge = screen.txtAge->text();
        fields.txtSex = screen.txtSex->text();
        fields.txtStatus = screen.txtStatus->text();
        fields.txtRoom = screen.txtRoom->text();
        if (auto* box = screen.fraBanner->findChild<QLineEdit*>(QStringLiteral("txtDoctor2")))
            fields.txtDoctor2 = box->text();
        if (auto* box = screen.fraBanner->findChild<QLineEdit*>(QStringLiteral("txtBT")))
            fields.txtBT = box->text();
        const program::ChartValues& values = program::state<program::ChartValues>(screen.program());
        fields.CompleteAddress = values.CompleteAddress;
        fields.PatientFullName = values.PatientFullName;
        return fields;
    });
    page->setExitRoutine([&screen] { screen.cmdExit_Press(); });
}
void LoadXrayResults(frmFinal& screen)
{
    if (screen.resultsPage)
        screen.resultsPage->LoadXrayResults();
}
void SelectResultSubTab(frmFinal& screen, int subTab)
{
    if (subTab >= screen.tabSSTab2->count())
        return;
    if (screen.tabSSTab2->currentIndex() != subTab)
        screen.tabSSTab2->setCurrentIndex(subTab);   // the page's selection handler applies the first-visit rule
    else if (screen.resultsPage)
        screen.resultsPage->tabSSTab2_Click();
}

// ---- Patient chart ------------------------------------------------------------------------------------------
void AttachChartPages(frmFinal& screen)
{
    chart::ResetChartValues(screen.program());
    auto* host = new ScreenChartHost(screen);
    auto* patientChart = new chart::PatientChart(screen.program(), *host, screen.fraBanner, &screen);
    screen.patientChart = patientChart;
    for (int tab = frmFinal::VitalSigns; tab <= frmFinal::SummaryOfMedicines; ++tab) {
        placeInTab(screen.page(tab), patientChart->page(tab));
        ui::placeTabPage(screen.tabSSTab1, patientChart->page(tab));
    }
    screen.cmdEXitProfile = patientChart->profile()->cmdEXitProfile;
    screen.flxSummary = patientChart->medicines()->flxSummary;
    screen.joinProcessedFamily(patientChart->vitalSigns()->mshflexProcessed3);
    ui::connect(screen.tabSSTab1, &QTabWidget::currentChanged, patientChart, &chart::PatientChart::tabSSTab1_Click);
}

// The screen's own banner values (room class, doctor, account for the statement), then the
// chart's whole banner and the request lists inside the progress panel.
void LoadPatientBanner(frmFinal& screen)
{
    screen.LoadBasicBanner();
    if (screen.patientChart)
        screen.patientChart->LoadPatientBanner();
}
void Get_VitalSigns(frmFinal& screen)
{
    if (screen.patientChart)
        screen.patientChart->Get_VitalSigns();
}
void LoadPatientProfile(frmFinal& screen)
{
    if (screen.patientChart)
        screen.patientChart->LoadPatientProfile();
}
void LoadPersonalInfo(frmFinal& screen)
{
    if (screen.patientChart)
        screen.patientChart->LoadPersonalInfo();
}
void initializetable(frmFinal& screen)
{
    if (screen.patientChart)
        screen.patientChart->initializetable();
}
void LoadAccountName(frmFinal& screen, const QString&)
{
    if (screen.patientChart)
        screen.patientChart->LoadAccountName();
}

// ---- Discharge --------------------------------------------------------------------------------------------------
namespace {

// The banner as the discharge windows read it, and the way back to its timer.
discharge::ChartPatient chartedPatient(frmFinal& screen)
{
    discharge::ChartPatient chart;
    chart.txtId = screen.txtId->text();
    chart.txtPno = screen.txtPno->text();
    chart.txtPatient = screen.txtPatient->text();
    chart.txtStatus = screen.txtStatus->text();
    chart.txtRoom = screen.txtRoom->text();
    chart.DoctorCode1 = screen.DoctorCode1;
    chart.restartBannerTimer = [&screen] { screen.armTimer1(); };
    return chart;
}

} // namespace

void ShowDischargeMenu(frmFinal& screen, const QString& admissionDate, const QString& admissionTime)
{
    discharge::ChartPatient chart = chartedPatient(screen);
    // An out-patient's stay is the charted registration, whose date and time F8 hands over.
    if (!chart.isInPatient())
        chart.registrationAdmission =
            ui::usLocale().toDateTime(admissionDate + QLatin1Char(' ') + admissionTime, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    discharge::ShowDischargeMenu(screen.program(), chart, admissionDate, admissionTime, &screen);
}
void ShowProcessingSheet(frmFinal& screen)
{
    discharge::ShowProcessingSheet(screen.program(), chartedPatient(screen), &screen);
}

} // namespace datasheet
