#pragma once
#include "datasheet/chart/ChartState.h"
#include <QList>
#include <QString>

class Program;
class QTextEdit;

namespace datasheet::chart {

// One run of the clinical summary: its text and the attributes it is written with.
struct ClinicalRun {
    QString text;
    int size = 0;          // points
    QString font;          // the name as written ("Monotype Corsiva" even where it is missing)
    int color = 0;         // blue-green-red: 0xFF0000 blue, 0 black
    bool italic = false;
    bool operator==(const ClinicalRun&) const = default;
};
inline constexpr int kSummaryBlue = 0xFF0000;
inline constexpr int kSummaryBlack = 0;

// Fits a value to a column: trimmed and padded with blanks to the width when the trimmed value is
// shorter; otherwise the value exactly as given.
QString PadRight(const QString& value, int width, int mode = 1);
// The blanks before a centred title line: 40 less half the trimmed text's length, a half going to
// the even neighbour, never below none.
int CentringBlanks(const QString& text);

// The confinement chosen in the list: its number and its admission and discharge cells.
struct Confinement {
    QString key, admitted, discharged;
};
// An out-patient registration's key ends, once trimmed, in a capital "B".
bool IsOutPatientKey(const QString& key);

// The runs of LoadClinicalSummary's document (steps 2 to 6): the chosen confinement is opened
// (it becomes the patient search's current record); `txtPno` is the banner's hospital number.
QList<ClinicalRun> BuildClinicalSummary(Program& program, const Confinement& chosen, const QString& txtPno);

// Step 7: the chart's patient made current again. With the In Patient option the banner's
// admission is validated and nothing is written; otherwise the banner's registration is opened
// and the boxes it rewrites are answered (the hidden values and the shared room class are set).
BoxTexts ReopenChartPatient(Program& program, bool inPatientOption, const QString& txtId, const QString& txtPno);

// AppendClinicalText: one run appended at the box's caret with its own attributes.
void AppendClinicalText(QTextEdit* box, const ClinicalRun& run);

} // namespace datasheet::chart
