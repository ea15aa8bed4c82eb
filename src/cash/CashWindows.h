#pragma once
#include "platform/ui/FixedDialog.h"
#include <functional>

class Program;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;

namespace db {
class Recordset;
}

namespace program {
class DoctorBox;
}

namespace ui {
class FlexGrid;
class TextBox;
}

// The cash patient windows: the cash communication list, the cash patient list and window, the
// walk-in list and the cash registration. They hand a patient on by writing the next window's
// boxes and the hemodialysis component's cash members, and each closes itself when it hands over.
namespace cash {

// "CASH COMMUNICATION": the cashier's paid cash procedures; a double-click opens the cash
// patient list on the entry's patient with the entry's reference as the current one.
class frmCashCom : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmCashCom(Program& program);

    QLabel* lblTitle;
    QLabel* lblShadow;
    QLineEdit* txtSearch;
    ui::FlexGrid* MSHFlexCashcom;
    QPushButton* cmdOption[2];
    QMenu* mnuMenu;
    QAction* mnuAdjust;

    void txtSearch_KeyPress(int keyAscii);
    void MSHFlexCashcom_DblClick();
    // Right button (2) shows the pop-up menu over an enabled grid; answers whether it did.
    bool MSHFlexCashcom_MouseDown(int button, const QPoint& at);
    void cmdOption_Click(int index);

private:
    void FormatGrid();
    void ShowList(const db::Recordset& rs, bool disableWhenEmpty);
    void LoadList();
    Program& m_program;
    bool m_loadedEmpty = false;
};

class frmCash;

// The cash patient list: finds an in-, out- or cash patient by name and opens the cash patient
// window filled with the patient and the examinations paid under the current reference.
class frmCashList : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmCashList(Program& program);

    QLineEdit* txtCash;
    QGroupBox* fraType;
    QRadioButton* optType[3];
    QPushButton* cmdSearch;
    QPushButton* cmdRegister;
    ui::FlexGrid* MSHFlexCash;

    void cmdSearch_Click();
    void MSHFlexCash_DblClick();
    void cmdRegister_Click();

private:
    void FormatGrid();
    Program& m_program;
};

// What kind of patient the cash patient window is filled for.
enum class CashPatientKind { InPatient, OutPatient, Cash };
// Fills frmCash with the patient (loading it), its default doctor and the examinations paid under
// the component's current reference, and writes the selection and chart values. False after
// "No Records Found!" (an in- or out-patient whose stay is not found): frmCash is not to be shown.
bool FillCashPatient(Program& program, CashPatientKind kind, const QString& hospNum, const QString& idNum);

// "Cash Patient": one patient with the cash examinations posted under the current reference,
// the doctor, and Save, which records each examination for the patient under one request number.
class frmCash : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmCash(Program& program);
    // Unloading ends cash mode (the component's blnCash becomes false).
    void setUnloader(std::function<void()> unloader);

    QLineEdit* txtName[3];
    QRadioButton* optSex[2];
    QLineEdit* txtInfo[2];
    QLineEdit* txtHospital[5];
    QPushButton* cmdDoctor;
    ui::FlexGrid* MSHFlexPosted;
    QPushButton* cmdSave;
    QPushButton* cmdOptions;

    // The posted grid's layout (the cash patient list uses it before filling the grid).
    void FormatPosted();
    void cmdDoctor_Click();
    void txtDoctor_Enter();
    void cmdSave_Click();
    void cmdOptions_Click();
    // Shows the name of a doctor the program chose (nothing typed in the box since).
    void showDoctor(const QString& name);

private:
    void searchDoctor(const QString& text);
    Program& m_program;
    program::DoctorBox* m_doctor = nullptr;
};

// The walk-in list: finds a patient by name (the kind from PatientType) and hands the chosen one
// to the older assessment (assessment mode) or to the cash patient window (cash mode).
class frmCashWalkIn : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmCashWalkIn(Program& program);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* txtCash;
    QPushButton* cmdSearch;
    ui::FlexGrid* MSHFlexCash;
    QPushButton* cmdRegister;
    QPushButton* Command1;

    void Search();
    void cmdSearch_Click();
    void MSHFlexCash_DblClick();
    void cmdRegister_Click();
    void Command1_Click();

private:
    Program& m_program;
};

// "Register Cash Patient": a new walk-in patient; Save registers and opens the walk-in list on
// the new patient's last name.
class frmCashWalkInPatient : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmCashWalkInPatient(Program& program);

    ui::TextBox* txtInfo[8];
    QLineEdit* mskBirth;
    QPushButton* cmdTown;
    QPushButton* cmdCivil;
    QComboBox* cboSex;
    QPushButton* cmdOption[2];

    QString AddressCode() const { return m_addressCode; }
    QString CivilStatusCode() const { return m_civilStatusCode; }

    void AddressSearch();
    void CivilStatusSearch(const QString& text);
    void ComputeAge();
    void cmdOption_Click(int index);

private:
    Program& m_program;
    QString m_addressCode;
    QString m_civilStatusCode;
};

// Moves the focus on from a box as the Tab key would (Enter in the older entry boxes).
void NextField(QWidget* from);

// The main window's Cash Patient command: cash mode on, then the cash communication list.
void ShowCashPatients(Program& program);

// The cash-patient search frmCashWalkIn, modally, for the name in CashSession::WalkInSearchName;
// a patient chosen there is handed to frmAssessment::CashPatientChosen.
void ShowCashWalkIn(Program& program);
// The older assessment's package test of the grid's department cell: true when the text is a
// package's code.
bool IsPackageCode(Program& program, const QString& text);
// The older assessment's package loader (LoadAssessPackage): the package's lines into its grid.
void LoadAssessPackage(Program& program, const QString& packageCode);

} // namespace cash
