#pragma once
#include "datasheet/rules/SummaryOfMedicines.h"
#include "platform/db/Recordset.h"
#include <QList>
#include <QStringList>
#include <QVariantList>

class Program;

namespace datasheet::chart {

// What the summary-of-medicines tab shows for an admission: its saved lines when it has any,
// else its list of drugs, and how many of them the load numbers.
struct MedicationLines {
    bool saved = false;        // blnCheckSummary
    int count = 0;             // CountSummary
    db::Recordset lines;
};
MedicationLines LoadMedicationSummary(Program& program, const QString& txtId);

// The grid widths of initializetable (twips), columns 0 to 6.
inline constexpr int kSummaryWidths[7] = {0, 0, 2200, 3500, 1500, 1500, 2200};

// SaveMedicationSummary: the admission's old lines deleted and every grid row stored through the
// hemodialysis component (admission, columns 2, 3, 4, 5, 6 and 0), all in one transaction. On an
// error everything is rolled back, the old lines stay, and the error is raised again.
void SaveMedicationSummary(Program& program, const QString& txtId, const QList<SummaryRow>& rows);

// The five values of SummaryMeds.RPT: admission, patient, age, room, admitting doctor.
QVariantList MedicationSummaryReportValues(const QString& txtId, const QString& txtPatient, const QString& txtAge,
                                           const QString& txtRoom, const QString& txtDoctor1);
// PrintMedicationSummary: the report opened on the hemodialysis database and shown for preview.
void PrintMedicationSummary(Program& program, const QVariantList& values);

} // namespace datasheet::chart
