#pragma once
#include "cash/OlderEntryGrid.h"
#include "platform/ui/FixedDialog.h"
#include <memory>

class Program;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
class TextBox;
}

namespace receivables {

struct ReceivableBatch;

// "Receivable Entry": the older window for posting late charges to a billed account. The user
// picks out-patient or in-patient, types a last name and presses Enter, chooses the patient in
// the search dialog; an account that no longer takes late charges is refused. The rows are
// entered through the floating-box editor; Save and Save/Print post them under one slip
// number (Save/Print also prints the slip); List of Charges lists and revokes the patient's
// late charges. Nothing in the program opens it.
class frmReceivable : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmReceivable(Program& program);
    ~frmReceivable() override;

    QFrame* Shape2;
    QLabel* Label1[5]{};
    QGroupBox* fraType;
    QRadioButton* optType[2];
    ui::TextBox* txtSname;
    QLineEdit* txtFname;
    QLineEdit* txtMname;
    QLineEdit* txtHospNum;
    QLineEdit* txtIDNum;
    QLineEdit* txtRoomClassID;
    QLineEdit* txtRoom;
    QGroupBox* fmeGrid;
    ui::FlexGrid* grdTable;
    QLineEdit* txtEntry;
    QLineEdit* txtGross;
    QLabel* fmSenior;
    QGroupBox* fraDepartments;
    QLabel* lblDept[5]{};
    ui::FlexGrid* grdRevenue;
    QPushButton* cmdListCharges;
    QPushButton* cmdSave;
    QPushButton* cmdPrint;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

    // Window values.
    QString ChosenIdNum;
    QString ChosenPatientType;
    QString ReceivableSlip;

    void LoadDepartmentLabels();
    void LoadDepartmentList();
    void InitRevenueList();
    // A key typed in the last-name box (its character code).
    void txtSname_KeyPress(int keyAscii);
    void LoadPatientHeader();
    // True when a cell of columns 1 to the last of the row holds more than blanks.
    bool QualifiedRow(int row) const;
    bool Check_Code(const QString& code) const;
    QString NewChargeSlip();
    // The save's checks and the save; true after a save, false when refused or failed (the
    // message shown, the window and its rows kept).
    bool SaveReceivableCharges(QString& slip);
    void cmdClose_Click();
    void cmdListCharges_Click();
    void cmdSave_Click();
    void cmdPrint_Click();

    cash::OlderEntryGrid& entryGrid() { return *m_grid; }
    // The rows and the patient as the save reads them.
    ReceivableBatch batch();

private:
    void Form_Load();
    void emptyGrid();
    Program& m_program;
    std::unique_ptr<cash::OlderEntryGrid> m_grid;
    bool m_senior = false;
};

} // namespace receivables
