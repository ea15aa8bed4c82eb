#pragma once
#include "datasheet/orders/ExamOrders.h"

namespace datasheet::orders {

// One of the six department pickers: one design configured six times; the audiometry picker
// (an older copy) writes neither a price nor the stat flag and names Credit & Collection.
struct PickerProfile {
    QString code;            // PT, CT, PA, AU, NU, HS: the end of its other-departments entry
    QString window;          // frmPTFile ...
    QString caption;
    QString listName;        // lstListPT ...
    QString deptBox;         // txtPtDept ...
    QString exitButton;      // cmdPTExit ...
    QString flagColumn;      // OkeyPT ...
    QString chargesWords;
    bool priced = true;      // false for frmAudio: no price, no stat flag
    QString cashBasisText() const;
    ListProfile listProfile() const;
    static const QList<PickerProfile>& all();
    static const PickerProfile* byCode(const QString& code);
};

// The click of an other-departments entry: the account checks, then the picker to show (null
// when none), or the cash-basis refusal that unticks the entry (`ticked` cleared).
const PickerProfile* DepartmentEntryClick(Program& program, ChartAccount& account, const QString& entry, bool& ticked);

// A picker's examination click: removal on untick; the pending and processed-today checks
// (a refusal unticks the item); then the order row, priced unless the picker is frmAudio.
// Answers whether the grid changed.
bool PickerExamClick(Program& program, ChartAccount& account, OrderGrid& grid, const PickerProfile& picker,
                     const QString& item, int index, bool& ticked, const std::function<void(OrderValues&)>& askRemarks);

} // namespace datasheet::orders
