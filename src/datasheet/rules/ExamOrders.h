#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
}

namespace datasheet::orders {

// ---- The fixed-column texts of the checklists and pickers -------------------------------------

// "LB", then the laboratory section padded with blanks to three characters.
QString LabDepartmentText(const QVariant& section);
// One examination as the checklists and pickers list it: the name (first character upper case,
// the next 44 lower case) padded to 50, the department text (LabDepartmentText, or the code and a
// blank, e.g. "XR "), then the code right-aligned in four characters (a longer code whole; a null
// code nothing). For the laboratory a null name reads as one blank.
QString ExamItemText(const QVariant& description, const QString& departmentText, const QVariant& code,
                     bool laboratory = false);
// An entry of the other-departments list: the name, 30 blanks, the two-letter code.
QString DepartmentEntryText(const QString& itemName, const QString& revenueId);

// Readers of an item text.
QString ItemDepartment(const QString& item);      // characters 51-52
QString ItemSection(const QString& item);         // characters 53-55
QString ItemCode(const QString& item);            // the last four characters, untrimmed
QString ItemName(const QString& item);            // characters 1-45
QString EntryDepartment(const QString& entry);    // an other-departments entry's last two characters

// An examination's amount as the plain number-to-text conversion writes it: a leading blank
// unless negative, a period, no grouping, no trailing zeros (" 350", " 125.5"). The amount is
// money: a price with further decimals (a rate's four) is rounded once to the cent (" 800.13"
// for 800.125), as the amount column and the log book keep it.
QString ExamAmountText(double amount);
// The examination's price for the room class, or "" when the catalogue has none.
QString LookUpExamAmount(db::Connection& connection, const QString& department, const QString& roomClass,
                         const QString& code);

// The ten lists the datasheet's initialisation fills from the station's catalogues, each in
// name order: the three checklists (common, active exams), the other departments, and the six
// pickers' lists (every active exam of the department).
struct ExamCatalogues {
    QStringList laboratory, xray, ultrasound, others, pt, ct, rts, audio, heart, nuclear;
};
ExamCatalogues LoadExamCatalogues(db::Connection& connection);
// The admission's hospital-bill total (its summarised bill); 0 when the server answers no row
// or a null total.
double HospitalBillTotal(db::Connection& connection, const QString& idNum);

// ---- The orders grid ----------------------------------------------------------------------------

enum OrderColumn { colDept = 1, colCode, colDescription, colQty, colAmount, colSection, colStat, colRemarks,
                   colList, colString, colIndex, OrderColumns };

// Where an order comes from: the list's name, whether its items are laboratory items (section
// and a code at 56-59), and for the checklists the department's cash-basis column and words.
struct ListProfile {
    QString listName;
    QString department;
    bool laboratory = false;
    QString cashBasisColumn;      // Okeylab, Okeyxray, Okeyultra; empty for the pickers
    QString chargesWords;         // named in the admission cash-basis message
    static const ListProfile& laboratoryList();
    static const ListProfile& xrayList();
    static const ListProfile& ultrasoundList();
    // The nine lists whose rows link back to an item: the three checklists and six pickers.
    static bool isLinkedList(const QString& listName);
};

// The rows of mshflexOrders below its header: at least one, blank when nothing is ordered.
// Each row holds the 12 cells of the grid (cell 0 unused).
class OrderGrid {
public:
    OrderGrid();
    int rowCount() const { return int(m_rows.size()); }             // order rows (the grid's Rows - 1)
    QString cell(int row, int col) const { return m_rows.at(row - 1).value(col); }   // row from 1
    void setCell(int row, int col, const QString& text) { m_rows[row - 1][col] = text; }
    const QStringList& row(int row) const { return m_rows.at(row - 1); }
    bool isEmpty() const { return cell(1, colDept).isEmpty(); }
    void clear();
    // Writes a row into row 1 when it is blank, else appends it; answers its row number.
    int addRow(const QStringList& cells);
    // Removes the row (blanks row 1 when it is the only one).
    void removeRow(int row);
    // The first row whose STRING cell equals the item text, or 0.
    int findItem(const QString& item) const;

private:
    QList<QStringList> m_rows;
};

// The values a new order carries besides its item.
struct OrderValues {
    QString amount;       // ExamAmount
    QString statFlag;     // StatFlag
    QString remarks;      // ExamRemarks
};

// AddOrderRow: one order of the item (its index in its list) with the profile's columns.
int AddOrderRow(OrderGrid& grid, const ListProfile& profile, const QString& item, int index, const OrderValues& values);
// RemoveOrderRow: removes the row of the item; false when it has none.
bool RemoveOrderRow(OrderGrid& grid, const QString& item);
bool IsItemOrdered(const OrderGrid& grid, const QString& item);

// What removing a grid row asks of the lists: untick the item at `index` of list `listName`
// (re-add `item`). Empty listName: the row linked to no list (a request window's row, the blank row).
struct Untick {
    QString listName;
    int index = -1;
    QString item;
};
// The grid's double-click and Delete: removes the row and answers which list item to untick.
Untick RemoveGridRow(OrderGrid& grid, int row);

// ---- Checks before an order ---------------------------------------------------------------------

// The checklists' own pending query; answers the pending request's date text, or null when none.
QVariant PendingRequestDate(db::Connection& connection, const QString& idNum, const QString& code,
                            const QString& department);
// The same exam processed today: answers the time it was processed, or null when none.
QVariant ProcessedTodayDate(db::Connection& connection, const QString& idNum, const QString& code,
                            const QString& department);

// What the checks need to know of the charted patient's account.
class ChartAccount {
public:
    virtual ~ChartAccount() = default;
    virtual QString idNum() const = 0;                 // the banner's txtId, as it stands
    virtual QString roomClass() const = 0;             // RoomClassID
    virtual bool isAccountBilled() = 0;                // IsAccountBilled
    virtual void refreshAdmission() = 0;               // Admission.Refresh
    virtual bool admissionBilled() = 0;                // BillingDate is not 0
    virtual QVariant admissionFlag(const QString& column) = 0;   // Okeylab... of the admission
};

// Reads the cash-basis flag of the patient record: true (charges may go on the account) when
// the flag is set or when the patient has no record row; false when it is clear or null.
bool PatientRecordAllowsAccount(db::Connection& connection, const QString& idNum, const QString& column);

// The messages of the checklists.
QString ClosedAccountText();
QString PatientRecordCashBasisText();
QString AdmissionCashBasisText(const QString& chargesWords);

// ---- Saving to the department log book ----------------------------------------------------------

// The banner values the log book needs.
struct SaveContext {
    QString hospNum;          // txtPno
    QString idNum;            // txtId
    QString patientKind;      // txtPatInOut of the main window: "I" or "O"
    QString doctorCode;       // DoctorCode1
    QString validatedUserId;  // the second user who signed in
    QString employeeCode;     // the signed-in user
    QString stationCode;      // StationCode
    QDateTime requestTime;    // ServerDateTime
};
// The 18 arguments of the log-book call for one order row.
QVariantList LogBookArguments(const OrderGrid& grid, int row, const SaveContext& context);
// The writes of a save on the caller's connection, inside the caller's transaction: the user's
// stat-request rows deleted, one log-book call per order row.
void WriteOrders(db::Connection& connection, const OrderGrid& grid, const SaveContext& context);

// The writes of the stat-laboratory form of the save (see SaveOrdersStatLaboratory), inside the
// caller's transaction: as WriteOrders, each log-book call with a 19th, empty value, and each
// laboratory row also kept as one of the user's stat requests dated `statRequestDate` (null when
// it has no date). Answers whether a laboratory row was written.
bool WriteOrdersStatLaboratory(db::Connection& connection, const OrderGrid& grid, const SaveContext& context,
                               const QDateTime& statRequestDate);
// What the stat-laboratory save reads after its commit: the request number, the ward summary of
// the station for the request date, the laboratory charging of the admission, then the
// reference number of the request.
struct StatLaboratoryNumbers {
    QString referenceNum;
    QString summary;
};
StatLaboratoryNumbers ReadStatLaboratoryNumbers(db::Connection& connection, const SaveContext& context,
                                                const QDateTime& statRequestDate);

// The room check: the new room and station when the patient has been moved, or empty.
struct RoomChange {
    bool moved = false;
    QString roomId, stationId;
};
RoomChange CheckPatientRoom(db::Connection& connection, const QString& idNum, const QString& hospNum, const QString& room);
QString TransferText(const RoomChange& change);

// An admission number (numeric) rather than an out-patient registration's.
bool IsAdmissionNumber(const QString& idNum);

// IsAccountBilled: the admission (a numeric number) or out-patient registration has a billing date.
bool IsAccountBilled(db::Connection& sharedConnection, const QString& idNum);

} // namespace datasheet::orders
