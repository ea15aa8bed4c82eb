#pragma once
#include <QString>
#include <QVariantList>
#include <functional>

class Program;
namespace db {
class Connection;
}

namespace datasheet::orders {

// A row of the pending-requests list, as the list shows it.
struct PendingRequest {
    QString department;     // column 3
    QString requestDate;    // column 4, "MM/dd/yyyy hh:mm:ss AM"
    QString code;           // column 5
    QString requester;      // column 6
};

// The datasheet banner's patient.
struct BannerPatient {
    QString hospNum, idNum, name, age, sex, room, doctor;   // txtPno, txtId, txtPatient, txtAge, txtSex, txtRoom, txtDoctor1
};

// CancelNurseRequest on a pending request: the installation's refusal for laboratory requests,
// the confirmation, a second user's sign-in, then the request marked cancelled in one
// transaction. `refreshLists` reloads the request lists (after No and after the commit). A
// failed cancel is shown as "Error While Canceling Request  " + the error and rolled back; an
// error of the refresh after the commit is shown as itself. Answers true when the cancel committed.
bool CancelNurseRequest(Program& program, const BannerPatient& patient, const PendingRequest& request,
                        const std::function<void()>& refreshLists);

// The stat flag the request was saved with ("Y" or "N"; "" when the log book has no such request).
QString RequestStatFlag(db::Connection& connection, const QString& idNum, const PendingRequest& request);

// The 19 parameters of the laboratory request form for the banner's patient and the request's
// requester and stat flag; `accommodation` is the current admission's room accommodation.
QVariantList LabRequestFormParameters(Program& program, const BannerPatient& patient, const QString& requester,
                                      const QString& statFlag, const QString& accommodation);

} // namespace datasheet::orders
