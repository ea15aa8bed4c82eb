#pragma once
#include <QString>

namespace datasheet {

// The nurse work screen's module values, one instance per run (program::state). They live
// longer than the window: each opening rebuilds the controls, not these.
struct DatasheetState {
    // The last cash-basis flag read from the patient record by the checklists or the side
    // buttons; false until one is read. A patient without a record row never changes it.
    bool CashBasisAllowed = false;
    // The remarks dialog's answer: "Y" for Stat, else "N" (set by its Enter only), and the
    // remark as typed (emptied when the dialog loads).
    QString StatFlag;
    QString ExamRemarks;
    // The price of the examination being ordered, as the price look-up wrote it.
    QString ExamAmount;
    // The hospital-bill total of the admission on the screen, read by its set-up.
    double HospitalBillTotal = 0;
    // Printed on the laboratory request form; only the stat-laboratory save fills them.
    QString LabStatReferenceNum;
    QString TransplantType;
    QString DialysisTiming;
};

} // namespace datasheet
