#pragma once
#include "platform/ui/FixedDialog.h"

class Program;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace patients {

// "Walk-in Patient Entry": registers a walk-in (cash) patient.
class frmWalkIn : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmWalkIn(Program& program);

    QGroupBox* fraName;
    QLineEdit* txtSname;
    QLineEdit* txtFname;
    QLineEdit* txtMname;
    QGroupBox* fraSex;
    QRadioButton* optSex[2];
    QLineEdit* txtBirth;
    QLineEdit* txtAge;
    QGroupBox* fraCivil;
    QRadioButton* optCivil[6];
    QGroupBox* fraAddress;
    QLineEdit* txtHouse;
    QLineEdit* txtBarangay;
    QLineEdit* txtZipCode;
    QPushButton* cmdAddress;
    QLineEdit* txtTown;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    // The address look-up with the text given (the "..." button passes an empty text).
    void LookUpAddress(const QString& text);
    void cmdSave_Click();
    void cmdClose_Click();

private:
    Program& m_program;
};

} // namespace patients
