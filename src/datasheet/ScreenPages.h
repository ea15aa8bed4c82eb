#pragma once
#include <QString>

// How the nurse work screen (frmFinal) is put together: the results page and the patient chart
// that fill its tabs, and the banner the discharge windows read.
namespace datasheet {

class frmFinal;

// ---- Results viewer: tab 2 ("&View  Results") --------------------------------------------------
// Builds the results page's contents (the sub-tabs of tabSSTab2) when the screen is built.
void AttachResultsPage(frmFinal& screen);
// Clears the result details and fills the X-ray result grid of the hospital number txtPno.
void LoadXrayResults(frmFinal& screen);
// Selects sub-tab `subTab` of tabSSTab2; a sub-tab whose ResultTabLoadFlags flag is still set
// loads its results and clears the flag (the banner tick selects sub-tab 0 this way).
void SelectResultSubTab(frmFinal& screen, int subTab);

// ---- Patient chart: the banner and tabs 3 to 6 ------------------------------------------------------
// Builds the chart's controls (the rest of the banner and the chart pages) when the screen is built.
void AttachChartPages(frmFinal& screen);
// Fills the banner for txtId (validates the admission or opens the out-patient record, sets
// RoomClassID), then loads the request lists inside the progress panel.
void LoadPatientBanner(frmFinal& screen);
void Get_VitalSigns(frmFinal& screen);
void LoadPatientProfile(frmFinal& screen);
void LoadPersonalInfo(frmFinal& screen);
void initializetable(frmFinal& screen);
// Reads the admission's account (the argument is not used: txtId is read).
void LoadAccountName(frmFinal& screen, const QString& idNum);

// ---- Discharge ----------------------------------------------------------------------------------------------
// frmDischargeMenu with txtAdmDate ("MM/DD/YYYY") and txtADMTime ("hh:mm:ss AM/PM"), modally; after
// a room transfer it re-arms the screen's Timer1 (frmFinal::armTimer1).
void ShowDischargeMenu(frmFinal& screen, const QString& admissionDate, const QString& admissionTime);
// frmHBPS, the processing sheet, modally; it reads txtId, txtPno, txtPatient and txtStatus.
void ShowProcessingSheet(frmFinal& screen);

} // namespace datasheet
