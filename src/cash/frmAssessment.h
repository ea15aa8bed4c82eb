#pragma once
#include "cash/OlderEntryGrid.h"
#include "platform/ui/FixedDialog.h"
#include <memory>

class Program;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace program {
class DoctorBox;
}

namespace ui {
class FlexGrid;
class TextBox;
}

namespace cash {

struct OlderAssessment;

// "Assessment Entry": the older assessment of one patient's services before they are rendered,
// line by line in the entry grid, with a requesting doctor; saved under one "KS-" number and
// printed on request. Shown modally by the main window's hidden Request > Assessment (Ctrl+A).
class frmAssessment : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmAssessment(Program& program);
    // Unloading ends the assessment: the line and package counts start again from 0.
    void setUnloader(std::function<void()> unloader);

    QFrame* fraTitle;
    QLabel* lblHeader[4]{};
    QLabel* imgIcon;
    QGroupBox* fraPatientType;
    QRadioButton* optType[3];
    QGroupBox* fraName;
    ui::TextBox* txtSname;
    QPushButton* cmdSearch;
    QCheckBox* chkSenior;
    QGroupBox* fraDoctor;
    QLineEdit* txtDoctorID;
    QPushButton* cmdDoctor;
    QLineEdit* txtDoctor;
    QGroupBox* fraExams;
    QPushButton* cmdPackage;
    QLineEdit* txtGross;
    ui::FlexGrid* grdTable;
    QLineEdit* txtEntry;
    QLineEdit* txtRoomid;
    QLabel* lblLegendTitle;
    QLabel* Label4[7]{};       // legend labels 1 to 6
    QPushButton* cmdCancel;
    QPushButton* cmdSave;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;
    QLineEdit* txtHospNum;
    QLineEdit* txtIdnum;

    // True while the patient came from the patient search list (after loading; false after Clear).
    bool PatientFromList = false;

    void optType_Click(int index);
    void chkSenior_Click();
    void txtSname_KeyPress(int keyAscii);
    void cmdSearch_Click();
    void cmdDoctor_Click();
    void txtDoctorID_Enter();
    void cmdCancel_Click();
    void cmdClose_Click();
    void cmdSave_Click();
    void cmdPrint_Click();

    // What the cash-patient search writes into the window when the user picks a patient there.
    struct CashPatient {
        QString Name, HospNum, IdNum, RoomID, RoomClassID;
        bool Senior = false;
    };
    void CashPatientChosen(const CashPatient& patient);

    void LoadDepartmentLegend();
    void LoadFirstDepartmentLegend();
    // Lays the entry grid out afresh (every line dropped).
    void InitEntryGrid();
    OlderEntryGrid& entryGrid() { return *m_grid; }
    // Upper-cases a typed letter; Enter gives the grid the focus. Nothing calls it.
    int UpperKeyToGrid(int keyAscii);
    // The window's lines as the save reads them.
    OlderAssessment draft() const;

private:
    void Form_Load();
    bool saveChecked(QString& number);
    Program& m_program;
    std::unique_ptr<OlderEntryGrid> m_grid;
    program::DoctorBox* m_doctor = nullptr;
};

} // namespace cash
