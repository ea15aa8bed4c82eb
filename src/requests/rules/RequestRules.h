#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class Connection;
}

namespace requests {

// What differs between the central supply and the pharmacy request windows. One table each;
// the windows, their item entry and their save read it instead of testing which window they are.
struct RequestKind {
    QString windowName;         // frmCSREntry, frmPHEntry
    QString caption;
    QString department;         // log-book value 10: "CS", "PH"
    QString requestFlag;        // value 17: "N", "Y"
    bool lastFromColumn7 = false;   // value 18: column 7 trimmed (pharmacy), else "0"
    QString auditPrefix;        // "Request to Central Supply :"
    QString failurePrefix;      // put before the server's description when a save fails
    QString duplicateText;
    QString lookupLocation;     // passed to SearchDrug and the pick list ("" for none)
    QString stockLocation;      // GetStockOnHand's location
    bool billCheckFirst = false;    // the bill check comes before the no-data check
    bool quantityRefusedBelowZero = false;   // pharmacy: 0 or less; supply: 0
    QString olderSaveTitle;     // the older save's "Successfully Saved..." title
    bool isPharmacy = false;    // "00" rows, the PNF prompt, dosages, generics

    static const RequestKind& centralSupply();
    static const RequestKind& pharmacy();
};

// One row of a request grid, as the cells hold it.
struct RequestLine {
    int row = 0;
    QString code, description, dosage, quantity, amount, remarks, last;
};

// What a save sends besides its rows.
struct RequestHeader {
    QString hospNum, idNum, patInOut;   // untrimmed, as the banner shows them
    QString doctorId;                   // GetDoctorID1 of the admission
    QString userId;                     // log-book value 13
    QDateTime requestedAt;              // the server clock
    QString station;                    // "ON"
};

// A request row can be saved: code, quantity and amount (pharmacy also dosage) not empty.
bool CompleteLine(const RequestKind& kind, const RequestLine& line);

// A line of an item from the item master, counted in stock and priced from it: not a pharmacy row
// coded "00" (typed by hand) nor a generic row (column 7 "1").
bool IsStockLine(const RequestKind& kind, const RequestLine& line);

// The 18 values of Clinical_Area..spVelmor_AppendVelmorLogBook for one row, in order.
QVariantList LogBookValues(const RequestKind& kind, const RequestHeader& header, const RequestLine& line);

// The out-patient registration's requesting doctor; "" without a registration (an admission).
QString GetDoctorID1(db::Connection& connection, const QString& idNum);

// Where a save takes its patient and who it records.
enum class SaveMode {
    Current,   // Save: the main window's banner, the second user
    Older,     // the older buttons: the datasheet's banner, the signed-in employee, the hemodialysis type
};

// The writes of a request save, on the caller's connection inside the caller's transaction:
// one log-book row per complete line (Clinical_Area..spVelmor_AppendVelmorLogBook for the
// current save, spDorvan_AppendVelmorLogBook for the older buttons) and, for the current save,
// one audit line per saved row ("OC", the kind's prefix and the trimmed code). Answers the
// trimmed codes saved. Database errors reach the caller, who rolls back.
QStringList WriteRequestLines(db::Connection& connection, const RequestKind& kind, const RequestHeader& header,
                              const QList<RequestLine>& lines, SaveMode mode);

} // namespace requests
