/*
 * Runs the examination orders of the nurse datasheet against the shared connection and message
 * box. ToggleExamOrder puts a checklist click through a fixed order of account, cash-basis,
 * pending and duplicate checks before it adds or removes a grid row. The save functions wrap the
 * log-book writes in ui::runSave, which reports database errors, and SaveButton puts the room
 * check and a second user's sign-in in front of SaveOrders. ChartedAccount answers the account
 * questions by reading the patient-search component's admission for in-patients, and the
 * registration itself for out-patients.
 */
#include "datasheet/orders/ExamOrders.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include "platform/program/frmUserValidation.h"

namespace datasheet::orders {

// ---- Checks ---------------------------------------------------------------------------------------

bool ConfirmPendingExam(Program& program, const QString& idNum, const QString& code, const QString& department)
{
    // Every value is trimmed before the query. An invalid QVariant means nothing is pending. The
    // message only informs, but a true result still tells the caller not to order.
    const QVariant pending = PendingRequestDate(program::connection(program), idNum.trimmed(), code.trimmed(), department.trimmed());
    if (!pending.isValid())
        return false;
    program::box(program).show(QStringLiteral("The same exam had been requested at ") + ui::displayText(pending).trimmed() +
                           QStringLiteral(" and it is pending."),
                       ui::Icon::Question, ui::Buttons::Ok, QStringLiteral("Confirmation"));
    return true;
}

bool ConfirmRepeatPostedExam(Program& program, const QString& idNum, const QString& code, const QString& department)
{
    // Returns true only when the nurse answers No. True means the item is not ordered again; Yes,
    // or no processed request today, lets the order go ahead.
    const QVariant processed = ProcessedTodayDate(program::connection(program), idNum.trimmed(), code.trimmed(), department.trimmed());
    if (!processed.isValid())
        return false;
    const ui::Answer answer =
        program::box(program).show(QStringLiteral("A request for this item was processed today at ") +
                               ui::displayText(processed).trimmed() + QStringLiteral(". Do you wish to repeat it?"),
                           ui::Icon::Critical, ui::Buttons::YesNo, QStringLiteral("Message "));
    return answer == ui::Answer::No;
}

bool ToggleExamOrder(Program& program, ChartAccount& account, OrderGrid& grid, ToggleInput in)
{
    ui::MessageBox& box = program::box(program);
    db::Connection& connection = program::connection(program);
    const auto closed = [&] { box.show(ClosedAccountText(), ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message")); };

    if (account.isAccountBilled()) {
        closed();
        return false;
    }
    const bool laboratory = in.profile.laboratory;
    // A laboratory list refreshes the admission before the patient-record check, and any other
    // list refreshes it after. Either way, the billed and flag checks below read a fresh
    // admission.
    if (laboratory)
        account.refreshAdmission();
    // The patient-record cash-basis check runs only for admission numbers. cashBasisAllowed is
    // written only when the caller passed a pointer to it.
    if (IsAdmissionNumber(account.idNum())) {
        const bool allowed = PatientRecordAllowsAccount(connection, account.idNum(), in.profile.cashBasisColumn);
        if (in.cashBasisAllowed)
            *in.cashBasisAllowed = allowed;
        if (!allowed) {
            box.show(PatientRecordCashBasisText(), ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message"));
            return false;
        }
    }
    if (!laboratory)
        account.refreshAdmission();
    if (account.admissionBilled()) {
        closed();
        return false;
    }
    const QVariant flag = account.admissionFlag(in.profile.cashBasisColumn);
    // A null flag counts as a refusal, just as false does. For an out-patient, ChartedAccount
    // returns true here, so the check always passes.
    if (flag.isNull() || !flag.toBool()) {
        box.show(AdmissionCashBasisText(in.profile.chargesWords), ui::Icon::Exclamation, ui::Buttons::Ok,
                 QStringLiteral("Message"));
        in.ticked = false;
        return false;
    }
    // An untick skips the pending and duplicate checks and only removes the row. The grid changed
    // only if a row was found and removed.
    if (!in.ticked)
        return RemoveOrderRow(grid, in.item);

    const QVariant pending = PendingRequestDate(connection, account.idNum(), ItemCode(in.item).trimmed(), in.profile.department);
    if (pending.isValid()) {
        box.show(QStringLiteral("The same exam had been requested at...") + ui::displayText(pending).trimmed() +
                     QStringLiteral("   and it is Pending..."),
                 ui::Icon::None, ui::Buttons::Ok, QStringLiteral("Message "));
        in.ticked = false;
        return false;
    }
    // An item already in the grid returns false, adds nothing and leaves the tick as it is.
    if (IsItemOrdered(grid, in.item))
        return false;
    OrderValues values;
    // Remarks are asked before the price lookup. The amount is keyed by the item's department, the
    // account's room class and the item code.
    if (in.askRemarks)
        in.askRemarks(values);
    values.amount = LookUpExamAmount(connection, ItemDepartment(in.item).trimmed(), account.roomClass(),
                                     ItemCode(in.item).trimmed());
    AddOrderRow(grid, in.profile, in.item, in.index, values);
    return true;
}

// ---- Saving ---------------------------------------------------------------------------------------

bool SaveOrders(Program& program, const OrderGrid& grid, const SaveContext& context)
{
    db::Connection& connection = program::connection(program);
    // The write runs inside runSave. A database error there is shown with the given caption and
    // makes the call return false.
    return ui::runSave(program::box(program), connection, [&] { WriteOrders(connection, grid, context); },
                       {QStringLiteral("Error While Saving Request  ")});
}

StatLaboratorySave SaveOrdersStatLaboratory(Program& program, const OrderGrid& grid, const SaveContext& context,
                                            const QDateTime& statRequestDate)
{
    db::Connection& connection = program::connection(program);
    const QDateTime& when = statRequestDate;
    bool laboratory = false;
    StatLaboratorySave result;
    // The writer reports whether any laboratory row was written. The reference numbers are read
    // only after a committed save that wrote laboratory rows; otherwise the strings stay empty.
    result.saved = ui::runSave(program::box(program), connection,
                               [&] { laboratory = WriteOrdersStatLaboratory(connection, grid, context, when); },
                               {QStringLiteral("Error While Saving Request  ")});
    if (!result.saved || !laboratory)
        return result;
    const StatLaboratoryNumbers numbers = ReadStatLaboratoryNumbers(connection, context, when);
    result.referenceNum = numbers.referenceNum;
    result.summary = numbers.summary;
    return result;
}

// The context is a copy, so setting the validated requester below does not reach the caller.
SaveOutcome SaveButton(Program& program, const OrderGrid& grid, SaveContext context, const QString& room,
                       const std::function<void()>& refreshLists)
{
    if (grid.isEmpty()) {
        program::box(program).show(QStringLiteral("No data to be saved!"));
        return SaveOutcome::NothingToSave;
    }
    const RoomChange change = CheckPatientRoom(program::connection(program), context.idNum, context.hospNum, room);
    // The moved-patient message comes before the sign-in. A refused sign-in gives Abandoned even
    // for a moved patient; only a completed sign-in turns a move into Dropped.
    if (change.moved)
        program::box(program).show(TransferText(change));
    if (!program::frmUserValidation::Ask(program))
        return SaveOutcome::Abandoned;
    if (change.moved)
        return SaveOutcome::Dropped;
    context.validatedUserId = program::state<UserValidation>(program).ValidatedUserId;
    if (!SaveOrders(program, grid, context))
        return SaveOutcome::Failed;
    // The lists are refreshed only after a successful save.
    if (refreshLists)
        refreshLists();
    return SaveOutcome::Saved;
}

// ---- The charted account ----------------------------------------------------------------------------

ChartedAccount::ChartedAccount(db::Connection& sharedConnection, components::clsPatientSearch& search, QString idNum,
                               QString roomClass)
    : m_shared(sharedConnection), m_search(search), m_idNum(std::move(idNum)), m_roomClass(std::move(roomClass))
{
}

// Whether the charted patient is an in-patient is judged from the ID's form alone, through
// IsAdmissionNumber.
bool ChartedAccount::inPatient() const { return IsAdmissionNumber(m_idNum); }
bool ChartedAccount::isAccountBilled() { return IsAccountBilled(m_shared, m_idNum); }
void ChartedAccount::refreshAdmission()
{
    if (inPatient())
        m_search.RefreshAdmission();
}
// An out-patient's billed state is the same account query as isAccountBilled. An in-patient's is
// the billing date of the component's admission, which is only as fresh as the last
// refreshAdmission.
bool ChartedAccount::admissionBilled()
{
    if (!inPatient())
        return IsAccountBilled(m_shared, m_idNum);
    return m_search.Admission().BillingDate.isValid();
}
QVariant ChartedAccount::admissionFlag(const QString& column)
{
    if (!inPatient())
        return true;
    return m_search.Admission().flag(column);
}

} // namespace datasheet::orders
