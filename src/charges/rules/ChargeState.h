#pragma once
#include <QString>

namespace charges {

// The charge-slip number of the batch being saved and the numbering's own state, one copy
// per run (program::state<ChargeSlipState>()).
struct ChargeSlipState {
    QString CurrentSlip;      // the number of the batch being saved; afterwards the one printed and audited
    bool SlipTaken = false;   // a number has been taken in this batch
    QString BirChargeSlip;    // the last number the server format answered
    QString BirSlipClass;     // the class of the last set-up counter advance
};

// The inventory location of the department last found to keep stock.
struct StockLocation {
    QString CurrentLocationID;
};

} // namespace charges
