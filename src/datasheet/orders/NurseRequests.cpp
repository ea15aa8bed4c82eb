/*
 * Handles two nurse-request actions: cancelling a pending request and building the laboratory
 * request form's parameters. The cancel goes through a client refusal, a confirmation and a second
 * user's sign-in. The write then runs in runSave, and the request lists are refreshed afterwards,
 * with a refresh error reported separately. The parameter list is positional, so its order must
 * match the form.
 */
#include "datasheet/orders/NurseRequests.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "platform/program/frmUserValidation.h"

namespace datasheet::orders {

bool CancelNurseRequest(Program& program, const BannerPatient& patient, const PendingRequest& request,
                        const std::function<void()>& refreshLists)
{
    ui::MessageBox& box = program::box(program);
    // For one configured client name, laboratory requests cannot be cancelled from here. That case
    // returns before any question is asked.
    if (program::hospital(program).ClientName == QLatin1String("ZELTA") && request.department == QLatin1String("LB")) {
        box.show(QStringLiteral("Unable to Cancel Request, please call Laboratory department to cancel Request"),
                 ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Message"));
        return false;
    }
    if (box.show(QStringLiteral("Are you sure you want to Cancel this request?"), ui::Icon::Question, ui::Buttons::YesNo) !=
        ui::Answer::Yes) {
        // Answering No still reloads the request lists. A refused sign-in below returns without
        // reloading them.
        if (refreshLists)
            refreshLists();
        return false;
    }
    if (!program::frmUserValidation::Ask(program))
        return false;
    db::Connection& connection = program::connection(program);
    // The second user's ID is recorded as the canceller, and the session's server time is the
    // cancel time.
    const QString user = program::state<UserValidation>(program).ValidatedUserId;
    const bool committed = ui::runSave(
        box, connection,
        [&] { CancelLogBookRequest(connection, patient, request, program::session(program).ServerDateTime, user); },
        {QStringLiteral("Error While Canceling Request  ")});
    if (!committed)
        return false;
    // The cancel stands; a failing refresh is its own error, not a failed cancel.
    try {
        if (refreshLists)
            refreshLists();
    } catch (const db::DbError& e) {
        box.show(ui::errorText(e));
    }
    return true;
}

QVariantList LabRequestFormParameters(Program& program, const BannerPatient& patient, const QString& requester,
                                      const QString& statFlag, const QString& accommodation)
{
    const HospitalInfo& h = program::hospital(program);
    // The list has 19 entries, matched to the form by position, so inserting or moving one shifts
    // every later parameter. The stat flag is trimmed, so " Y" prints STAT while "" prints
    // ROUTINE. The patient type comes from the SelectedPatient state, not from the banner.
    return {h.Company,
            h.Address1,
            h.PhoneNum,
            patient.hospNum,
            patient.idNum,
            patient.name,
            patient.age,
            patient.sex,
            patient.room,
            accommodation,
            QString(),      // the stat-laboratory reference number: only the stat-laboratory save sets it
            QString(),
            statFlag.trimmed() == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
            QString(),      // transplant type
            QString(),      // dialysis timing
            patient.doctor,
            program::state<SelectedPatient>(program).PatientType == QLatin1String("I") ? QStringLiteral("IN-PATIENT")
                                                                                 : QStringLiteral("OUT-PATIENT"),
            requester,
            QStringLiteral("ON")};
}

} // namespace datasheet::orders
