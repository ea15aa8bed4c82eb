#pragma once
#include "assessment/rules/AssessmentRules.h"
#include "cash/ItemLookups.h"
#include "platform/ui/FloatingBoxEditor.h"
#include <QColor>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class Program;
class QLineEdit;

namespace ui {
class FlexGrid;
}

namespace cash {

// The grid of an older entry window (the older assessment and the older receivable windows):
// the floating-box editor with the instance's settings, and the per-column commit, code look-up
// and arrival steps the two windows share. What differs between them is in the settings.
struct OlderGridSettings {
    ui::FloatingBoxSettings grid;
    QColor boxColour;
    // Column 1: a package code loads the package (assessment); the department commit writes the
    // package columns 11 to 13 (assessment) or leaves them (receivable).
    bool packageCodes = true;
    bool writesPackageColumns = true;
    // The code look-up: the assessment runs the doctor or item look-up, then the stock look-up on
    // a stock line; the receivable runs exactly one of doctor, stock or item.
    bool oneLookupOnly = false;
    LookupSettings lookups;

    static OlderGridSettings Assessment();
    static OlderGridSettings Receivable();
};

// What the grid needs of its window.
struct OlderGridHooks {
    std::function<bool(const QString& text)> isPackageCode;   // the hemodialysis package test
    std::function<void(const QString& text)> loadPackage;     // LoadAssessPackage
    std::function<void()> afterKey;                            // every key that was not ended early
    std::function<bool()> seniorPrice;
    std::function<QString()> admissionNumber;
    std::function<QString()> hospitalNumber;
};

class OlderEntryGrid : public QObject {
    Q_OBJECT
public:
    OlderEntryGrid(Program& program, ui::FlexGrid* grid, QLineEdit* box, QLineEdit* totalBox, OlderGridSettings settings,
                   OlderGridHooks hooks, QObject* parent = nullptr);

    ui::FloatingBoxEditor& editor() { return m_editor; }
    OlderItemLookups& lookups() { return *m_lookups; }
    // The department code of the last successful department commit.
    QString LastDepartment;

    // Lays the grid out afresh (AllowAddRow keeps its state).
    void InitEntryGrid();
    // Enter on the current column; the key's handling ends (End) or goes on to the filter.
    ui::FloatingBoxEditor::After CommitEnter(int column);
    void LookupCellCode(const QString& text, bool doctorsFee);
    // The box arrived from elsewhere: a priced line passes over the price, an amount-only line's
    // amount is passed over when the department has items.
    void SkipAutoColumns();
    bool IsQuantityEntered(int row) const;

private:
    ui::FloatingBoxEditor::After departmentCommit();
    // A line a stored package put in: the loader writes its package code (an HMO package's) and
    // its package name; a department entered on the line empties both.
    bool isPackageLine(int row) const;
    // The amount a line's price and quantity make, as the quantity's Enter computes it: a
    // package's line keeps its package's amount while its price and quantity stay as the package
    // stores them. Nothing for a line that shows no price or no quantity (a doctor's fee, a
    // department charged by the amount typed).
    std::optional<double> pricedAmount(int row) const;
    // The amount of a package's line showing this quantity and price: its stored row's while it
    // shows the quantity and price stored, else the quantity times the price.
    double packageLineAmount(int row, double quantity, double price) const;
    // A line priced by its unit price: it shows a price and is no doctor's fee.
    bool pricedByQuantity(int row) const;
    // An amount typed on a priced line of some quantity: the price shown follows it.
    void followTypedAmount(int row);
    // The line's amount follows its price and quantity, and the total the amounts; an amount the
    // Amount column cannot hold is refused (told, naming the row) with the box over `column`.
    bool priceLine(int row, int column);
    void moveOn();
    Program& m_program;
    OlderGridSettings m_settings;
    OlderGridHooks m_hooks;
    ui::FloatingBoxEditor m_editor;
    std::unique_ptr<OlderItemLookups> m_lookups;
    assessment::clsRevenueCode m_revenue;
};

} // namespace cash
