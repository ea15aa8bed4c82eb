#pragma once
#include "platform/db/Recordset.h"
#include <QStringList>

class Program;

namespace datasheet::chart {

// The personal-information block and the confinement list of the clinical-summary tab.
struct PersonalInfo {
    // lblClinHEad(9), (12) to (18): address (trimmed), birth place, nationality, religion,
    // civil status, spouse, father, mother.
    QStringList labels;
    // The patient's stays: Admision No., Admision Date/Time, Discharged Date/Time, Room.
    db::Recordset confinements;
};

// LoadPersonalInfo's data for the chart's own patient: an in-patient's admission is made the
// patient search's current admission first (the block then shows that admission's patient); an
// out-patient's block comes from the registration's own patient record.
PersonalInfo LoadPersonalInfo(Program& program, const QString& txtId, const QString& txtPno, const QString& patInOut);

// The confinement list's format text and column widths (twips).
extern const char* const kConfinementFormat;
inline constexpr int kConfinementWidths[5] = {1, 2500, 4000, 4000, 1000};

} // namespace datasheet::chart
