#pragma once
#include "assessment/rules/AssessmentRules.h"
#include "platform/ui/FixedDialog.h"
#include "platform/ui/FloatingBoxEditor.h"
#include <memory>

class Program;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class FlexGrid;
class TextBox;
}

namespace packages {

// The item grids' settings: 11 columns (1 Department, 2 Code, 3 Particular, 4 Price,
// 5 Quantity, 6 Amount, 7 With Items and three hidden flags), `rows` empty rows at layout.
ui::FloatingBoxSettings BuilderGridSettings(int rows, bool clearFirst);

// "Build Package": composes a new package (first tab) or replaces or deletes a stored one
// (second tab). Opened modally by the main window's Maintenance > Build Package, which is
// never shown.
class frmBuild_Package : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmBuild_Package(Program& program);
    ~frmBuild_Package() override;

    QLabel* lblTitle[2]{};
    QTabWidget* SSTab1;
    // Add Package.
    ui::TextBox* txtPackageCode;
    ui::TextBox* txtPackagename;
    QGroupBox* fraExams;
    ui::FlexGrid* grdTable;
    QLineEdit* txtEntry;
    QGroupBox* fraPackageType;
    QRadioButton* optPackageType[2]{};
    QLineEdit* txtPackageAmount;
    QPushButton* cmdPackage[2]{};
    // Edit Package.
    ui::TextBox* txtEditPack;
    ui::TextBox* txtEditPackName;
    QGroupBox* Frame1;
    ui::FlexGrid* mshFgEditPackage;
    QLineEdit* txtEdit;
    QGroupBox* Frame2;
    QRadioButton* optEditPackType[2]{};
    QLineEdit* txtEditPackAmount;
    QPushButton* cmdEditPack[5]{};

    // Shared by both grids: the growth flag.
    bool GrowArmed = false;

    ui::FloatingBoxEditor& newEditor() { return *m_new; }
    ui::FloatingBoxEditor& editEditor() { return *m_edit; }

    void Form_Load();
    void SSTab1_Click();
    void optPackageType_Click();
    void optEditPackType_Click();
    void cmdPackage_Click(int index);
    void cmdEditPack_Click(int index);
    void txtPackageCode_Enter();
    void txtPackagename_Change();
    void txtPackagename_Enter();
    void txtEditPack_Enter();
    void mshFgEditPackage_Click();
    // The code search's package look-up, into the first tab's boxes (edit false) or the second's.
    bool LookupPackageCode(const QString& searchText, bool editTab = false);
    // True when another row above the last has the current row's department and this code.
    bool Check_Code(const QString& code) const;
    bool Check_CodeEdit(const QString& code) const;
    // Routines of the design that no control calls.
    void CloseWindow();
    void EntryKeyPress(int keyAscii);
    void SetPatientKind(int index);
    // Asks before the window closes; false keeps it open.
    bool QueryUnload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // One grid's editor hooks: Enter per column, the code look-ups, the arrival rules.
    void wireEditor(ui::FloatingBoxEditor& editor, QLineEdit* totalBox, bool editGrid);
    ui::FloatingBoxEditor::After CommitDepartment(ui::FloatingBoxEditor& e);
    ui::FloatingBoxEditor::After CommitQuantity(ui::FloatingBoxEditor& e);
    void SkipAutoColumns(ui::FloatingBoxEditor& e, int column);
    void LookupCellCode(ui::FloatingBoxEditor& e, const QString& text, bool doctorsFee, bool editGrid);
    // What an item look-up came to: the line filled, no item found, or refused with its own
    // message (a duplicate, a price its reader refused, an error), which is the one the user sees.
    enum class Lookup { Found, NotFound, Told };
    // The cells of the line found go to `cells` (nothing is written).
    Lookup LookupItem(ui::FloatingBoxEditor& e, const QString& code, bool editGrid, ui::FloatingBoxEditor::LineCells& cells);
    std::optional<ui::FloatingBoxEditor::LineCells> LookupDoctorFee(ui::FloatingBoxEditor& e, const QString& code);
    bool LookupSupplyItem(ui::FloatingBoxEditor& e, QString code, bool editGrid);
    // A found item's price for the Price cell of `row`, read by the cell's reader, with its price
    // flag (column 8), and no amount until its quantity is entered at the new price; false when
    // the reader refused the price (told).
    bool foundLine(ui::FloatingBoxEditor& e, int row, const QString& price, ui::FloatingBoxEditor::LineCells& cells);
    // A price entered on a line that shows a quantity: its amount is the price times that
    // quantity, or empty, with the quantity, when that quantity does not read (the line waits
    // for one). A line of the stored package keeps its amount at the quantity and price it shows.
    void priceAnew(ui::FloatingBoxEditor& e, int row);
    // The amount of a line of the package being edited that shows this quantity and price: the
    // amount of the stored row it carries while it shows the quantity and price stored.
    double storedLineAmount(ui::FloatingBoxEditor& e, int row, double quantity, double price);
    void passOn(ui::FloatingBoxEditor& e);
    bool checkCodeOn(const ui::FloatingBoxEditor& e, const QString& code) const;

    Program& m_program;
    std::unique_ptr<ui::FloatingBoxEditor> m_new;
    std::unique_ptr<ui::FloatingBoxEditor> m_edit;
    assessment::clsRevenueCode m_revenue;
    bool m_closing = false;
};

} // namespace packages
