#pragma once
#include "datasheet/rules/ExamOrders.h"
#include <functional>

class Program;

// The nurse datasheet's examination orders as its windows run them: the checks that ask or
// tell the nurse, the saves with their messages, the Save button.
namespace datasheet::orders {

// ---- Checks before an order ---------------------------------------------------------------------

// The other departments' pending and processed-today checks, shared with the exam request window.
bool ConfirmPendingExam(Program& program, const QString& idNum, const QString& code, const QString& department);
bool ConfirmRepeatPostedExam(Program& program, const QString& idNum, const QString& code, const QString& department);

// ToggleExamOrder: a click on a checklist's item. `ticked` is the state the click gave the item;
// it is cleared where a refusal unticks it. `askRemarks` shows the remarks dialog and fills
// statFlag and remarks. Answers whether the grid changed.
struct ToggleInput {
    const ListProfile& profile;
    QString item;
    int index = -1;
    bool& ticked;
    bool* cashBasisAllowed = nullptr;        // the screen's CashBasisAllowed, set by the record check
    std::function<void(OrderValues&)> askRemarks;
};
bool ToggleExamOrder(Program& program, ChartAccount& account, OrderGrid& grid, ToggleInput input);

// ---- Saving to the department log book ----------------------------------------------------------

// SaveOrders: the user's stat-request rows deleted and every order row written to the log book,
// all in one transaction. On a database error everything is rolled back and the error shown as
// "Error While Saving Request  " + its text; false then, and the caller keeps its orders.
bool SaveOrders(Program& program, const OrderGrid& grid, const SaveContext& context);
// The stat-laboratory form of the save, selected by the department switch AllowPrintRequestForm
// (which nothing loads): each log-book call carries a 19th, empty value and each laboratory row
// is also kept as one of the user's stat requests, in the one transaction; after the commit the
// request and reference numbers are read, the ward summary asked and the laboratory charging
// run. The reference number is what the stat laboratory request form prints.
struct StatLaboratorySave {
    bool saved = false;
    QString referenceNum;
    QString summary;
};
StatLaboratorySave SaveOrdersStatLaboratory(Program& program, const OrderGrid& grid, const SaveContext& context,
                                            const QDateTime& statRequestDate);

// The Save button: "No data to be saved!" for an empty grid; the room check (its message when
// the patient was moved); a second user's sign-in; then the orders dropped (moved patient: they
// were priced for the old room) or saved with the second user as requester and the request
// lists refreshed. What the window does next follows the outcome: after Dropped and Saved it
// empties the grid and reloads the lists (the initialisation); after the others it keeps them.
enum class SaveOutcome { NothingToSave, Abandoned, Dropped, Saved, Failed };
SaveOutcome SaveButton(Program& program, const OrderGrid& grid, SaveContext context, const QString& room,
                       const std::function<void()>& refreshLists);

} // namespace datasheet::orders

namespace components {
class clsPatientSearch;
}

namespace datasheet::orders {

// The charted patient's account over the patient-search component's current admission. For an
// out-patient the component holds no admission of theirs: the checks answer for the charted
// registration itself (its billing date; its departments' charges allowed).
class ChartedAccount : public ChartAccount {
public:
    ChartedAccount(db::Connection& sharedConnection, components::clsPatientSearch& search, QString idNum, QString roomClass);
    QString idNum() const override { return m_idNum; }
    QString roomClass() const override { return m_roomClass; }
    bool isAccountBilled() override;
    void refreshAdmission() override;
    bool admissionBilled() override;
    QVariant admissionFlag(const QString& column) override;

private:
    bool inPatient() const;
    db::Connection& m_shared;
    components::clsPatientSearch& m_search;
    QString m_idNum, m_roomClass;
};

} // namespace datasheet::orders
