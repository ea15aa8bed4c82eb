#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
class Recordset;
}

namespace cash {

// The outcome of processing one nurse request.
struct PendingOutcome {
    enum Kind { Printed, Reprinted, NoCounter } kind = Printed;
    QString SlipNumber;   // the slip the form prints (the new one, or the row's earlier one)
};

// What processing a request takes besides the row.
struct PendingContext {
    QString EmployeeCode;
    QString SlipSuffix;
    QDateTime ServerDateTime;       // the session's server time, sent as the charging date
    QString HemoRequestNumber;      // the hemodialysis component's current request number
};

// Processes one row of the nurse pending-request list (its columns by position, as text): a row
// whose form was printed (column 27 filled) only answers its slip (column 23); otherwise one
// transaction on the connection (the user's) takes a slip number ("G", the counter before it,
// the slip suffix), empties the print table and sends the print row, the charging row and the
// request update, each with that number. An empty slip-counter table writes nothing (NoCounter);
// a database error rolls everything back and reaches the caller.
PendingOutcome ProcessPendingRequest(db::Connection& connection, const PendingContext& context, const QStringList& row);

// The hemodialysis unit's nurse requests by the patient's last name; `printed` lists those whose
// form was printed.
db::Recordset NurseRequests(db::Connection& connection, bool printed, const QString& lastName);

} // namespace cash
