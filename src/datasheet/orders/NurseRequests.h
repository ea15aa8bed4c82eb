#pragma once
#include "datasheet/rules/NurseRequests.h"
#include <QVariantList>
#include <functional>

class Program;

namespace datasheet::orders {

// CancelNurseRequest on a pending request: the installation's refusal for laboratory requests,
// the confirmation, a second user's sign-in, then the request marked cancelled in one
// transaction. `refreshLists` reloads the request lists (after No and after the commit). A
// failed cancel is shown as "Error While Canceling Request  " + the error and rolled back; an
// error of the refresh after the commit is shown as itself. Answers true when the cancel committed.
bool CancelNurseRequest(Program& program, const BannerPatient& patient, const PendingRequest& request,
                        const std::function<void()>& refreshLists);

// The 19 parameters of the laboratory request form for the banner's patient and the request's
// requester and stat flag; `accommodation` is the current admission's room accommodation.
QVariantList LabRequestFormParameters(Program& program, const BannerPatient& patient, const QString& requester,
                                      const QString& statFlag, const QString& accommodation);

} // namespace datasheet::orders
