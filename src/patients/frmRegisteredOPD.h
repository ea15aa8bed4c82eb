#pragma once
#include "patients/rules/Outpatients.h"
#include "platform/ui/FixedDialog.h"

class Program;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace patients {

// What the registered out-patient list shares with its caller; it outlives each use.
struct RegisteredOPDProperties {
    QString PatientRecord;   // in: the search text put into the search box
    QString ResultCode;      // out: the registration number (column 1) of the row chosen
    bool Valid = false;      // out: a row was chosen
};

// "Registered Outpatients": the registered out-patients, searched by last name or registration
// number, current registrations only or all of them.
class frmRegisteredOPD : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmRegisteredOPD(Program& program);
    static RegisteredOPDProperties& properties(Program& program);
    // current-only flag ("1"/"0"), search kind ("0" last name, "1" number), criteria.
    static OutpatientStatement spOutpatient(QString& current, QString& kind, QString& criteria);

    QLabel* lblLabel[2];
    QFrame* fraSearch;
    QComboBox* cmbSearch;
    QLineEdit* txtSearch;
    QGroupBox* fraList;
    ui::FlexGrid* grdTable;
    QCheckBox* chkCurrent;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

    void FillList();
    void FormatList();
    void cmdSelect_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Program& m_program;
    RegisteredOPDProperties& m_props;
};

} // namespace patients
