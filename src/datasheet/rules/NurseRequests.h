#pragma once
#include <QDateTime>
#include <QString>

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

// The log book's request marked cancelled (STATION..Nurse_UpdateNurseLogBook) at `serverTime` by
// the user who confirmed it, on the caller's connection.
void CancelLogBookRequest(db::Connection& connection, const BannerPatient& patient, const PendingRequest& request,
                          const QDateTime& serverTime, const QString& user);

// The stat flag the request was saved with ("Y" or "N"; "" when the log book has no such request).
QString RequestStatFlag(db::Connection& connection, const QString& idNum, const PendingRequest& request);

} // namespace datasheet::orders
