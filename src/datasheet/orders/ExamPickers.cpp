/*
 * Holds the configurations of the six department pickers and the two click steps that use them.
 * PickerProfile::all builds the table once; byCode looks a profile up by its department code, and
 * cashBasisText and listProfile derive the message and list settings from it. DepartmentEntryClick
 * runs the account checks and chooses which picker to open. PickerExamClick then turns a click
 * inside that picker into an order row, after the pending and processed-today checks from
 * ExamOrders.
 */
#include "datasheet/orders/ExamPickers.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/program/ProgramAccess.h"

namespace datasheet::orders {

QString PickerProfile::cashBasisText() const
{
    // Only the AU profile gets its own text. Every other code builds the common message from its
    // charges words.
    if (code == QLatin1String("AU"))
        return QStringLiteral("The patient's account has been placed under cash basis for ( Audiometry Charges ) by the "
                              "Credit & Collection Officer. Please refer to Credit & Collection Department for further "
                              "instructions.");
    return AdmissionCashBasisText(chargesWords);
}

ListProfile PickerProfile::listProfile() const
{
    return ListProfile{listName, code, false, flagColumn, chargesWords};
}

const QList<PickerProfile>& PickerProfile::all()
{
    // A function-local static, built once on first use. Its order is PT, CT, PA, AU, NU, HS, and
    // AU is the only entry with priced false.
    static const QList<PickerProfile> pickers = {
        {"PT", "frmPTFile", "PTExaminations", "lstListPT", "txtPtDept", "cmdPTExit", "OkeyPT", "Physical Therapy Charges", true},
        {"CT", "frmCTfile", "CT Scan Examinations", "lstListCT", "txtCtdept", "cmdCtexit", "OkeyCT", "CT Scan Charges", true},
        {"PA", "frmRTfile", "Pulmonary Examinations", "lstListRTS", "txtRTdept", "cmdRTExit", "OkeyRTS", "Pulmonary Charges", true},
        {"AU", "frmAudio", "Audiometry Examinations", "lstListAudio", "txtAUDept", "cmdAUexit", "OkeyAU", "Audiometry Charges", false},
        {"NU", "frmNuclear", "Nuclear Medicine Examinations", "lstListNuclear", "txtNUDept", "cmdNUexit", "OkeyNU",
         "Nuclear Medicine Charges", true},
        {"HS", "frmHeart", "Heart Station Examinations", "lstListHS", "txtHSDept", "cmdHSexit", "OkeyHS", "Heart Station Charges", true},
    };
    return pickers;
}

// A linear search by code. The pointer it returns points into the static list and stays valid for
// the program's life. An unknown code returns null.
const PickerProfile* PickerProfile::byCode(const QString& code)
{
    for (const PickerProfile& p : all())
        if (p.code == code)
            return &p;
    return nullptr;
}

const PickerProfile* DepartmentEntryClick(Program& program, ChartAccount& account, const QString& entry, bool& ticked)
{
    ui::MessageBox& box = program::box(program);
    const auto closed = [&] { box.show(ClosedAccountText(), ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message")); };
    // Both billed checks run before the tick is looked at, so an untick still shows the
    // closed-account message on a billed account.
    if (account.isAccountBilled()) {
        closed();
        return nullptr;
    }
    account.refreshAdmission();
    if (account.admissionBilled()) {
        closed();
        return nullptr;
    }
    if (!ticked)
        return nullptr;
    const PickerProfile* picker = PickerProfile::byCode(EntryDepartment(entry));
    if (!picker)
        return nullptr;
    const QVariant flag = account.admissionFlag(picker->flagColumn);
    // The picker is returned only when the flag is non-null and true. A refusal shows the
    // department's cash-basis text and clears the caller's tick.
    if (!flag.isNull() && flag.toBool())
        return picker;
    box.show(picker->cashBasisText(), ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message"));
    ticked = false;
    return nullptr;
}

bool PickerExamClick(Program& program, ChartAccount& account, OrderGrid& grid, const PickerProfile& picker,
                     const QString& item, int index, bool& ticked, const std::function<void(OrderValues&)>& askRemarks)
{
    if (!ticked)
        return RemoveOrderRow(grid, item);
    const QString code = ItemCode(item).trimmed();
    // The repeat check is skipped when a pending request is found. Either refusal unticks the item
    // and leaves the grid unchanged.
    if (ConfirmPendingExam(program, account.idNum(), code, picker.code) ||
        ConfirmRepeatPostedExam(program, account.idNum(), code, picker.code)) {
        ticked = false;
        return false;
    }
    if (IsItemOrdered(grid, item))
        return false;
    OrderValues values;
    if (askRemarks)
        askRemarks(values);
    // The remarks dialog runs for unpriced pickers too. Its stat flag is then cleared here,
    // together with the amount, so the row carries neither.
    if (picker.priced) {
        values.amount = LookUpExamAmount(program::connection(program), ItemDepartment(item).trimmed(), account.roomClass(),
                                         item.mid(53, 4).trimmed());
    } else {
        values.amount.clear();
        values.statFlag.clear();
    }
    AddOrderRow(grid, picker.listProfile(), item, index, values);
    return true;
}

} // namespace datasheet::orders
