#pragma once
#include <QString>
#include <QtGlobal>
#include <limits>

namespace program {

// Module-level values of the cash and walk-in windows, one per run (program::state).
struct CashSession {
    // The department's own revenue code as the older out-patient charge window uses it (also
    // called ExamDeptCode): the signed-in user's department, the station's code, set at start-up.
    QString OwnDepartmentCode;
    // The name the older assessment window hands to the cash-patient search.
    QString WalkInSearchName;
    // Set by the patient ledger window when it loads: its patient is not an in-patient.
    bool LedgerOutPatient = false;
    // The stock location the older look-ups last searched.
    QString CurrentLocationID;
    // Department cells committed in the older entry windows since the older assessment window
    // last unloaded. A signed 16-bit count that stops at its largest value instead of failing.
    qint16 EntryLineCount = 0;
    void countEntryLine()
    {
        if (EntryLineCount < std::numeric_limits<qint16>::max())
            ++EntryLineCount;
    }
};

} // namespace program
