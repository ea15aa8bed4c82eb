#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <utility>

class Program;
namespace ui {
class FlexGrid;
}

namespace cash {

// How the older receivable window's look-ups differ from the older assessment window's.
struct LookupSettings {
    // Departments whose item look-up opens the drug pick list first, with their stock location.
    QMap<QString, QString> drugDepartments;
    // The class rate of an other-revenue item follows the room class of the window's admission
    // (stored into the shared RoomClassID); otherwise the shared RoomClassID as it stands.
    bool roomClassFromAdmission = true;
    // A drug found through the pick list is priced out-patient when the ledger's patient is one.
    bool ledgerPricesDrugs = false;

    static LookupSettings Assessment();
    static LookupSettings Receivable();
};

// What the look-ups need of the window and of its grid editor.
struct LookupHost {
    std::function<QString()> entryText;                 // the floating box's text
    std::function<void(const QString&)> setEntryText;
    // The editor's row tests: another line holds the department and code (duplicate: true;
    // unique: false).
    std::function<bool(int row, const QString& department, const QString& code)> isDuplicateItem;
    std::function<bool(const QString& department, const QString& code, int row)> isItemUnique;
    // Another row (the last grid row never compared) holds the current row's department and
    // this drug code (the editor's Check_Code).
    std::function<bool(const QString& drugCode)> checkCode;
    // The cells a look-up found for the grid's current line, by column, for the grid's editor to
    // set (the look-ups write no cell themselves).
    std::function<void(const QList<std::pair<int, QString>>& cells)> setLine;
    std::function<bool()> seniorPrice;                  // supplies at the in-patient price
    std::function<QString()> admissionNumber;           // the window's own admission number
    std::function<QString()> hospitalNumber;            // the window's own hospital number
};

// The item, doctor's-fee and supply look-ups of the older entry windows: each prices the grid's
// current line when its code cell is committed (through the host's setLine) and answers whether
// the line was filled. A look-up that refuses (a code on another line, an error) says so and sets
// nothing: `told`.
class OlderItemLookups {
public:
    OlderItemLookups(Program& program, ui::FlexGrid& grid, LookupSettings settings, LookupHost host);

    bool LookupItem(QString& code);
    bool LookupDoctorFee(QString& code);
    bool LookupSupplyItem(QString& code);
    // The room class of an admission: "A" for no number, a number ending in "B" or a patient
    // whose hospital number is not numeric; the admission's room class when the patient search
    // finds it; otherwise "".
    QString Validate_RoomClassID(const QString& idNum);
    // A look-up refused the code (already on another line, an error) and said so.
    bool told = false;

private:
    QString cell(int col) const;
    bool refuse(const QString& message, const QString& title = QString());
    Program& m_program;
    ui::FlexGrid& m_grid;
    LookupSettings m_settings;
    LookupHost m_host;
};

// A department name in proper case: "HEMO PHARMACY" gives "Hemo Pharmacy".
QString ProperCase(const QString& text);

} // namespace cash
