#pragma once
#include "platform/ui/EntryGridEditor.h"
#include <QDialog>
#include <functional>
#include <optional>

class Program;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace program {
class DoctorBox;
}

namespace ui {
class FlexGrid;
}

namespace charges {

enum class BatchRefusal;
struct PackageContext;

// "Post Charges": a batch of charges typed into the entry grid is posted to the selected
// patient's account under one charge-slip number. One shared instance (program::window), loaded
// by the opener's first write, shown modally, unloaded only by Exit.
//
// Post Charges is two layers. rules/ holds its rules: plain values in, answers and writes out,
// on a db::Connection&, with no window and no program (they build into the core). The frmCharge
// files beside it are the window side: frmCharge.cpp and frmCharge_entry.cpp are this class's
// members; frmCharge_batch, _cancel, _pricing, _slips, _packages, _stock, _hemodialysis and _open
// read the window's grids and the program's state and components, and hand the rules their
// inputs.
class frmCharge : public QDialog {
    Q_OBJECT
public:
    explicit frmCharge(Program& program);   // the window's load: the opening steps

    // Patient and doctor.
    QLabel* llbPatientName;
    QLineEdit* txtPxName;
    QLabel* Label8;
    QLineEdit* txtHospNum;
    QLabel* Label7;
    QLineEdit* txtIdnum;
    QLabel* Label4;
    QLineEdit* txtDoctorID;
    QPushButton* cmdDoctor;
    QLineEdit* txtDoctor;
    // The entry grid, its box and hint line, the total.
    QGroupBox* fraEntry;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QGroupBox* fraMessage;
    QLabel* lblMessage;
    QGroupBox* fraTotal;
    QLineEdit* txtTotal;
    // The posted charges and the department codes.
    QGroupBox* fraList;
    ui::FlexGrid* mshflexList;
    QGroupBox* fraDept;
    ui::FlexGrid* grdRevenue;
    // The buttons.
    QPushButton* vkcmdHelpCode;
    QPushButton* vkbtnHemoPckge;
    QPushButton* vkCommand1[9] = {};
    QPushButton* vkcmdOption[2] = {};
    // Never visible, carrying data.
    QLineEdit* txtRoomid;
    QLabel* lblDeptCode;
    QLabel* lblPackageID;
    QLabel* lblPackageName;
    QGroupBox* fmSenior;
    QLabel* Picture1;
    QTimer* Timer1;
    // The older controls below the visible height.
    QPushButton* Command1[9] = {};
    QPushButton* cmdOption[2] = {};
    QPushButton* btnHemoPckge;
    QCheckBox* chkDiscounted;
    QPushButton* Command2;
    QGroupBox* fraVisa;
    QLineEdit* txtVisa;
    QPushButton* Command3;
    QPushButton* Command4;
    ui::FlexGrid* mshflexPackageItems;

    ui::EntryGridEditor& editor() { return *m_editor; }

    // The opening steps (the load; run again after a posted batch).
    void FormLoad();
    // The kind of the banner's patient ("I" in-patient), which the window prices and posts by
    // until it opens for another patient: read as it opens, not at each price (a window opened
    // from the datasheet stays open while the patient search chooses another patient).
    void readPatientKind();
    // The public package-name property.
    QString packageName() const { return m_packageName; }
    void setPackageName(const QString& name) { m_packageName = name; }
    QString seniorCitizen() const { return m_senior; }
    double StockOnHand = 0;

    // Doctor boxes.
    void txtDoctorID_Enter();
    void cmdDoctor_Click();
    void txtDoctor_Enter();
    // The command column (by index) and the other buttons.
    void vkCommand1_Click(int index);
    void vkcmdOption_Click(int index);
    void vkcmdHelpCode_Click();
    void vkbtnHemoPckge_Click();
    void fraDept_Click();
    void Form_Activate();
    void Timer1_Timer();
    // The older controls.
    void Command1_Click(int index);
    void cmdOption_Click(int index);
    void btnHemoPckge_Click();
    void chkDiscounted_Click();
    void UpdateInventoryBalance(const QString& first, const QString& second);

    // Item entry: the Enter of each column (dispatch on the grid's current column).
    ui::EntryGridEditor::EnterOutcome EnterColumn(int col);
    bool CheckDepartment(const QString& code) const;
    bool Check_Code(const QString& code) const;
    bool CompleteRowDoctor() const;
    // The grid's row-completeness test.
    bool CompleteRow(int row);
    // Every row's amount again, with the stat mark-up on the rows marked "Y". Answers the refusal
    // (naming the row) of a marked-up amount the Amount column cannot hold, and then changes
    // nothing; empty when the rows were priced.
    QString ApplyStatMarkup();
    // A line marked stat ("Y") is charged with the stat mark-up whichever of its numbers is
    // entered: its amount is the quantity times the price marked up, as the mark-up writes it.
    bool isStatLine(int row) const;
    double statAmount(double product);
    // Appends an empty numbered row (nothing in the window calls it).
    void AddRowDoctor();
    void CheckSeniorCitizen(const QString& hospNum);
    void LoadUserCancelRight(const QString& employeeId);
    void GetStockOnHand(const QString& item, const QString& location);

    // The posted-charges list.
    void Get_Charges();
    void mshflexList_Click();
    void mshflexList_MouseDown(bool rightButton);
    void ComputeGrandTotal();
    void LoadColor();

    // The batch save: true when the batch was posted (the grid is then laid out anew). It posts
    // only under a second user's approval given for it (frmUserValidation), and spends that
    // approval whatever the outcome.
    bool SaveCharges(bool printing = false);

protected:
    bool event(QEvent* event) override;
    // The window sees every key first: F3 anywhere deletes the entry grid's current row.

private:
    void buildControls();
    void buildOlderControls();
    ui::EntryGridEditor::EnterOutcome enterDepartment();
    // A package's patient-discount lines cannot post: they are taken out of the grid as the
    // package is loaded, and the user is told where the discount goes instead.
    void dropLoadedDiscounts();
    // A package is charged whole or not at all. Its quantities and amounts pass the number
    // reader as typed ones do, from the first row the package filled; when a line's number is
    // refused (a quantity this window keeps whole, say 2.5), or a line could not be posted (a
    // quantity of 0 on a line other than a doctor's fee, no unit price or amount, no item
    // code), the whole package leaves the grid (rows `firstLoaded` to `rowsBefore` - 1 were
    // its open rows, the rows past them its own), one message names each such line and its
    // cause, and the answer is false.
    bool takeLoadedPackage(int firstLoaded, int rowsBefore, const QString& packageName);
    // The next line typed after a package goes into the grid's last row, the empty row after
    // the package's lines: the box lies over its department, with the focus.
    void goOnAfterPackage();
    // A line a stored package put in: it carries the package's code (column 9). It is charged
    // the package's amount while it shows the quantity and price stored (PackageLineAmount) and
    // takes no stat mark-up.
    bool isPackageLine(int row) const;
    // The amount of a package's line showing this quantity and price.
    double packageLineAmount(int row, double quantity, double price);
    // Another department or item entered on a package line: the line is no longer the
    // package's (these cells, given to the line, take its package code and value away) and is
    // priced as any line.
    ui::EntryGridEditor::LineCells leavePackage();
    ui::EntryGridEditor::EnterOutcome enterItem();
    ui::EntryGridEditor::EnterOutcome enterStockItem();
    ui::EntryGridEditor::EnterOutcome enterService(const QString& department);
    ui::EntryGridEditor::EnterOutcome enterQuantity();
    ui::EntryGridEditor::EnterOutcome enterUnitPrice();
    // Shows a number's refusal at entry (nothing when it is empty); answers whether there was one.
    bool refusedNumber(const QString& refusal);
    // The quantity of the item is within what the location has on hand (the one stock check,
    // while the hospital's switch is on); above it, told in the stock words.
    bool quantityInStock(const QString& item, const QString& location, double quantity);
    ui::EntryGridEditor::EnterOutcome enterStat();
    void setOlderSaveButtons(bool enabled);
    // Exit: the window closes without saving, and a package accepted in it is forgotten (a
    // package code travels only with the batch in which it was chosen).
    void unloadWithoutSaving();
    // Shows the refusal (the focus goes to the grid for a blank one); true when there is one.
    bool refused(BatchRefusal refusal);
    // What is typed and not entered, in the entry grid's box or the doctor's code box, taken
    // before a command reads them (or refused, told): true when the command may go on.
    bool entriesTaken();
    // Every check of a batch that needs no second user (the bill, the doctor, the grid, the last
    // amount, a complete row), before one is asked to sign in; shows the first refusal.
    bool batchAccepted();
    // Delete: refuses an empty row, asks, then empties or removes it.
    void deleteCurrentRow(bool renumberWithBlank, bool recomputeTotal);
    void printSlip(const QString& title, const QString& slip, const QString& section, const QString& copy, const QString& caption);
    // Prints the slip of the batch just saved; a print that fails says the batch's slip.
    void printSavedSlip(const std::function<void()>& print);
    QString patInOut() const;
    PackageContext packageContext() const;
    QString employeeCode() const;
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    // The second user who approved the coming save, if one did; the approval is cleared.
    std::optional<QString> takeApproval();

    Program& m_program;
    QString m_patInOut;
    ui::EntryGridEditor* m_editor = nullptr;
    program::DoctorBox* m_doctor = nullptr;
    QString m_packageName;
    QString m_senior;
    bool m_pictureToggle = false;
};

} // namespace charges
