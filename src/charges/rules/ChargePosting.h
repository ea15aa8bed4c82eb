#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace charges {

// The drug component's stock-card writer: the 26 arguments of one movement (and, for the return
// of a posted line whose key is known, that key after them), written on the connection it is
// given so that it joins the caller's transaction.
using StockCardWriter = std::function<void(db::Connection&, const QVariantList&)>;

// "I" for an admission (a numeric number), "O" for a registration.
QString PatientKind(const QString& idNum);

// The server's date and time as the posting procedures and the stock card take it (a
// date-time to the second; the workstation's clock when the server's is not known).
QDateTime PostingTime(const QDateTime& when);

// The department's revenue is tracked on the stock card: its stock-card revenue code and location.
struct StockRevenue {
    bool stock = false;
    QString revenueId;
    QString locationId;
};
StockRevenue IsStockRevenue(db::Connection& connection, const QString& departmentCode);

// One server-format charge slip for the department and class from the format procedure; nothing
// when it answers no row (a null number gives "").
std::optional<QString> ChargeSlipFormat(db::Connection& connection, const QString& departmentCode, const QString& slipClass);

// The window values a package's items are posted with.
struct PackageContext {
    QString hospNum;      // txtHospNum
    QString idNum;        // txtIdnum
    QString room;         // txtRoomid
    QString doctorId;     // txtDoctorID
    QString doctorName;   // txtDoctor
    QString labelCode;    // lblDeptCode
    QString employeeCode; // the signed-in employee: the user of every item line
    QDateTime at;         // the server's date and time
};

// Posts (sign +1) or reverses (sign -1) the items of a package under a slip number, on the
// connection and inside its open transaction: an item not kept in stock becomes a charging line,
// a stock item a stock-card movement through `stockCard` and a package tag on the stock card.
// The package code is trimmed for the look-up only; the slip is trimmed in the charging line only.
void PackageItems(db::Connection& connection, const QString& slip, const QString& packageCode, int sign,
                  const PackageContext& context, const StockCardWriter& stockCard);

// What a batch is posted with besides its lines.
struct BatchHeader {
    QString hospNum;      // txtHospNum
    QString idNum;        // txtIdnum
    QString doctorId;     // txtDoctorID
    QString doctorName;   // txtDoctor
    QString room;         // txtRoomid ("OPD" for an out-patient)
    QString labelCode;    // lblDeptCode
    QString patInOut;     // the main window's txtPatInOut
    QString userId;       // the second user who signed in
    QDateTime postedAt;   // the server's date and time
    bool printed = false; // Print/Save: the batch's audit lines also record the printing of its slip
};

// One entry line of a batch, by the entry grid's columns.
struct BatchLine {
    QString department;   // 1
    QString itemCode;     // 2
    QString description;  // 3
    QString quantity;     // 4
    QString unitPrice;    // 5
    QString amount;       // 6
    QString location;     // 8
    QString packageCode;  // 9
    QString packageValue; // 10
    QString dosage;       // 11
};

// The line is complete for saving: unit price and amount above 0, quantity, item and department given.
bool IsCompleteForSaving(const BatchLine& line);

// What a batch takes from the program around it.
struct BatchSources {
    QString hemodialysisNumber;        // the hemodialysis service's number, on every posting
    QString hemoPackageId;             // the package department
    QString employeeCode;              // the signed-in employee, the user of a package's item lines
    QString currentSlip;               // the slip number before the batch
    std::function<QString()> takeSlip; // run before each complete line: the batch's number
    StockCardWriter stockCard;
};

// Posts every complete line under the batch's charge-slip number, in one transaction on the
// connection (joining the caller's when one is open): the number, stock-card movements,
// department requests, postings, print rows, counters and the audit lines (one per posted line,
// "Charge Patient :" + the number, then "Charge and Print Charge slip :" + the number for a
// printed batch). On a database error its work is rolled back and the error is raised.
// Answers the number of lines posted.
int PostBatchLines(db::Connection& connection, const QList<BatchLine>& lines, const BatchHeader& header,
                   const BatchSources& sources);
// PostBatchLines in a transaction of its own, committed.
int SaveBatchLines(db::Connection& connection, const QList<BatchLine>& lines, const BatchHeader& header,
                   const BatchSources& sources);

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
    QString chargeId;      // the column headed ChargeID: the line's key in the charge view ("" when none)
    bool dosageListed = false;   // the list has the dosage position: `dosage` is the line's own ("" none)
};

// Why a posted line is not cancelled, in the order the checks run.
enum class CancelRefusal { None, NoLine, ResultEntered, TotalZero };

// The checks before the question: a line to act on, no result entered for its request
// (`recordStatus` answers "R"), something still charged for it.
CancelRefusal CheckCancel(db::Connection& connection, const PostedLine& line, const QString& idNum,
                          const std::function<QString()>& recordStatus);

// What a cancellation is written with besides the line.
struct CancelHeader {
    QString hospNum;    // txtHospNum
    QString idNum;      // txtIdnum
    QString room;       // txtRoomid
    QString userId;     // the second user who signed in
    QString reason;     // the reason that user typed
    QDateTime at;       // the server's date and time
};

// The writes of one cancellation, in one transaction on the connection (joining the caller's
// when one is open): a stock item goes back to stock through `stockCard`, which is given the
// line's key when the list holds it (the stock card cancels that line and no other), and the
// return's own stock-card row takes the line's package code; any other line has its package's
// items reversed (a line of the package department `hemoPackageId`) and its cancellation
// recorded; the audit line ("Cancel Charge Slip :" + the slip, as the second user) goes with
// them. On a database error nothing is written and the error is raised. Inside the
// transaction, before any write, the line is asked for again: when another station has
// cancelled it since the checks, nothing is written and the answer is TotalZero; otherwise None.
CancelRefusal CancelPostedLine(db::Connection& connection, const PostedLine& line, const CancelHeader& header,
                      const PackageContext& packageContext, const QString& hemoPackageId, const StockCardWriter& stockCard);

} // namespace charges
