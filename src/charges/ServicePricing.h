#pragma once
#include "platform/components/CodeSearch.h"
#include <QString>

class Program;

namespace charges {

// What a service row is priced from.
struct ServicePriceInput {
    QString department;      // the row's department code, trimmed
    QString itemCode;        // column 2
    QString patInOut;        // the main window's patient kind; only exactly "I" is an in-patient
    QString idNum;           // the window's admission or registration number, untrimmed
    QString roomClassId;     // RoomClassID of the selected patient
    QString currentPrice;    // column 5 before pricing (kept where no rule applies)
    components::clsCodeSearch::OtherRevenueItem item;   // the class rates found
};

// The unit price of a service by patient kind, ICU station, ER registration, HMO status, room
// class and the rate switches (loaded afresh first). Class prices are copied as the item holds
// them; ICU, ER, HMO and socialized rates are formatted "####.00".
QString ServiceUnitPrice(Program& program, const ServicePriceInput& in);

} // namespace charges
