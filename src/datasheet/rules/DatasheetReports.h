#pragma once
#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// The data the nurse datasheet's printouts read, prepared on the server before each opens.
namespace datasheet {

// The diet list of every admission (Nurse_Report1.RPT).
void PrepareDietList(db::Connection& connection);
// The station's census on the server's day, sent as its midnight (NurseCensusByStation.rpt).
void PrepareCensusByStation(db::Connection& connection, const QDateTime& serverTime, const QString& station);
// The station's discharges of the server's day, sent as its midnight (NurseDischargeReport.rpt).
void PrepareDischargeList(db::Connection& connection, const QString& station, const QDateTime& serverTime);
// The status of the admission's requests (Nurse_Request.RPT); the number is sent trimmed.
void PrepareRequestStatus(db::Connection& connection, const QString& idNum);
// The name of the application lock (in CLINICAL_AREA) that holds the list of requests' table and
// the list's read of it together (reporting::StagingHold): the hospital's procedure empties the
// whole table for each list, so there is one for every station. Past the time-out the list is
// not printed and requestStatusBusyText() says why.
QString requestStatusLock();
QString requestStatusBusyText();

// The stat laboratory request form's lines: the user's stat laboratory requests of the
// admission with the reference number; when there are any, the user's earlier form lines are
// cleaned up and each request becomes a line of the form, in the request's order.
struct StatLabForm {
    QString idNum;            // the banner's admission, sent trimmed
    QString user;             // the signed-in employee, trimmed
    QString referenceNum;     // the stat-laboratory save's reference number, sent trimmed
    QString account;          // the admission's account number, trimmed
    QString doctorCode;       // the first attending doctor
    QDateTime statRequestDate;  // invalid when none
};
void PrepareStatLabRequestForm(db::Connection& connection, const StatLabForm& form);

} // namespace datasheet
