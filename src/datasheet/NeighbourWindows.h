#pragma once
#include <QString>

class Program;

// What the nurse work screen (frmFinal) needs of the subsystems that fill its other tabs and
// of the windows it opens. Each is a seam: the issue that builds the neighbour connects it in
// NeighbourWindows.cpp; until then it does the least the screen needs, or nothing.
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

// ---- Department requests ------------------------------------------------------------------------------
// frmPHEntry and frmCSREntry, modally (F6, F7 and the hidden side buttons).
void ShowPharmacyEntry(frmFinal& screen);
void ShowCentralSupplyEntry(frmFinal& screen);
// frmRequest with its caption and department box txtDept, modally; the window writes the chosen
// exams into the screen's mshflexOrders itself.
void ShowExamRequest(frmFinal& screen, const QString& caption, const QString& department);

// ---- Assessment -------------------------------------------------------------------------------------------
// frmAssessmentEntry (on ChargeContext's patient) and frmAssessStatus, modally.
void ShowAssessmentEntry(frmFinal& screen);
void ShowAssessmentStatus(frmFinal& screen);

// ---- Discharge ----------------------------------------------------------------------------------------------
// frmDischargeMenu with txtAdmDate ("MM/DD/YYYY") and txtADMTime ("hh:mm:ss AM/PM"), modally; after
// a room transfer it re-arms the screen's Timer1 (frmFinal::armTimer1).
void ShowDischargeMenu(frmFinal& screen, const QString& admissionDate, const QString& admissionTime);
// frmHBPS, the processing sheet, modally; it reads txtId, txtPno, txtPatient and txtStatus.
void ShowProcessingSheet(frmFinal& screen);

// ---- Post Charges ---------------------------------------------------------------------------------------------
// The Post Charges window for the patient the screen handed over (ChargeContext), modeless,
// after the screen has closed: its name, hospital and admission boxes, "OPD" for an out-patient.
void ShowPostChargesWindow(Program& program, const QString& patientName, bool outPatient);

} // namespace datasheet
