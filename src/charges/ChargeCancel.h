#pragma once
#include <QDateTime>
#include <QString>

class Program;

namespace ui {
class FlexGrid;
}

namespace charges {

// "I" for an admission (a numeric number), "O" for a registration.
QString PatientKind(const QString& idNum);

// The server's date and time as the posting procedures and the stock card take it.
QString PostingTime(const QDateTime& when);

// One line of the posted-charges list, by the list's positions.
struct PostedLine {
    QString department;    // 1
    QString itemCode;      // 2 (a package line: the package code)
    QString quantity;      // 4
    QString amount;        // 5 (negative on a cancellation)
    QString slip;          // 6
    QString locationId;    // 9, the stock location of a stock item
    QString packageCode;   // 10, the package the line was posted under
    QString dosage;        // 11 when the list has more than 11 columns, else ""
};
PostedLine PostedLineAt(const ui::FlexGrid& list, int row);

// Why a posted line is not cancelled, in the order the checks run.
enum class CancelRefusal { None, NoLine, ResultEntered, TotalZero };

// The checks before the question: a line to act on, no result entered for its request (the
// hemodialysis component's record status "R"), something still charged for it.
CancelRefusal CheckCancel(Program& program, const PostedLine& line, const QString& idNum);
void ShowCancelRefusal(Program& program, CancelRefusal refusal);

// What a cancellation is written with besides the line.
struct CancelHeader {
    QString hospNum;    // txtHospNum
    QString idNum;      // txtIdnum
    QString room;       // txtRoomid
    QString userId;     // the second user who signed in
    QString reason;     // the reason that user typed
    QDateTime at;       // the server's date and time
};

// The writes of one cancellation, in one transaction on the user's connection (joining the
// caller's when one is open): a stock item goes back to stock through the drug component and
// the matching stock-card line takes the line's package code; any other line has its package's
// items reversed (a package line) and its cancellation recorded; the audit line ("Cancel Charge
// Slip :" + the slip, as the second user) goes with them. On a database error nothing is
// written and the error is raised. `packageContext` gives the package items' window values.
struct PackageContext;
void CancelPostedLine(Program& program, const PostedLine& line, const CancelHeader& header,
                      const PackageContext& packageContext);

} // namespace charges
