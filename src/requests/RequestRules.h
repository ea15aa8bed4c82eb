#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class Program;
namespace components {
class clsDrug;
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
    bool duplicateEmptiesCode = false;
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

// The 18 values of Clinical_Area..spVelmor_AppendVelmorLogBook for one row, in order.
QVariantList LogBookValues(const RequestKind& kind, const RequestHeader& header, const RequestLine& line);

// The out-patient registration's requesting doctor; "" without a registration (an admission).
QString GetDoctorID1(Program& program, const QString& idNum);
// The hemodialysis master's patient type; "" without a row or a value.
QString GetHemoPatientType(Program& program, const QString& idNum);
// The first request number of HemoDialysis..tbNurseHemoSlip plus 1, "" without a row. Reads only.
QString NextRequestNum(Program& program);

// The price of the item the drug component last found, by the account rule: an ID number ending
// in "B" is priced in or out by Check_IfHMO of the trimmed number; any other ID in.
QString AccountPrice(Program& program, const components::clsDrug& drug, const QString& idNum);
// By the patient kind: in for "I", out otherwise.
QString PatientKindPrice(const components::clsDrug& drug, const QString& patInOut);

// How a save ended.
enum class SaveResult { Saved, Refused, Cancelled, Failed };

// Where a save takes its patient and who it records.
enum class SaveMode {
    Current,   // Save: the main window's banner, the second user
    Older,     // the older buttons: the datasheet's banner, the signed-in employee, the hemodialysis type
};

// The save of a request grid: the checks (no data, bill closed, in the kind's order; a row with
// an item that is not complete), the second sign-in, one log-book row per complete line in one
// transaction on the user's connection, then one audit line per saved row (current save only),
// "Successfully Saved...". Messages go through the program's message box.
SaveResult SaveRequest(Program& program, const RequestKind& kind, const QList<RequestLine>& lines, SaveMode mode);

} // namespace requests
