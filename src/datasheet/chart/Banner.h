#pragma once
#include "datasheet/chart/ChartState.h"

class Program;

namespace datasheet::chart {

// What the banner loader works from: the banner's numbers and the main window's patient kind.
struct BannerInput {
    QString txtId;       // admission or registration number
    QString txtPno;      // hospital number
    QString patInOut;    // the main window's txtPatInOut: exactly "I" is an in-patient
};

// LoadPatientBanner without its request lists: fills the chart's hidden values and the shared
// room class, and answers the boxes to write (the banner's and the profile tab's four admission
// boxes). An admission or registration that is not found writes nothing of its branch. It makes
// the in-patient's admission, or the out-patient's registration, current in the patient search.
BoxTexts LoadPatientBanner(Program& program, const BannerInput& in);

// Opens the chart's out-patient registration (making it the patient search's current one) and
// answers the boxes it rewrites: the banner's load writes room "OPD", the doctors and the account
// number; the clinical summary's re-opening writes room "ER/OPD" and leaves those alone. Both set
// the room class "A" and the registration's dates and room "OPD" among the hidden values.
enum class OutPatientOpening { Banner, ClinicalSummary };
BoxTexts OpenChartOutPatient(Program& program, const QString& txtId, const QString& txtPno, OutPatientOpening opening);

// LoadAccountName: the account boxes from Clinical_Area..spVelmor_GetAccountName; nothing when
// the look-up has no row.
BoxTexts LoadAccountName(Program& program, const QString& txtId);

} // namespace datasheet::chart
