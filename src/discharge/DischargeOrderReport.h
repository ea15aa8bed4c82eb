#pragma once
#include "discharge/DischargeState.h"

class Program;

// The discharge order's report: its values gathered at the order window's load and at Final
// Printing, and its printing.
namespace discharge {

struct NoticeRow;
struct OrderBoxes;

// The window's load: the report values of an in-patient or an out-patient with a notice
// (both component calls run when there is one), the out-patient's chart values.
void LoadReportValues(Program& program, const ChartPatient& chart, const NoticeRow& notice);

// Get_DischargeOrderValues: the report values at Final Printing, for the patient kind the
// patient search shows.
void Get_DischargeOrderValues(Program& program, const ChartPatient& chart, const OrderBoxes& boxes, bool outPatient);

// True when the patient search shows out-patients (its "Out Patient" option, selected at design).
bool PatientSearchShowsOutPatients(Program& program);

// Print_DischargeOrder: hbps.rpt with its tables on STATION and its formula fields set by name,
// in a report window inside the main window, captioned "PATIENT'S LEDGER".
void Print_DischargeOrder(Program& program);

} // namespace discharge
