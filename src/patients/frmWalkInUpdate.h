#pragma once
#include "platform/ui/FixedDialog.h"

class Program;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class DatePicker;
class FlexGrid;
}

namespace patients {

// "Update Walk-In File": searches walk-in patients by last name, opens one, and saves the
// corrected name, birth date, age, sex, civil status and address.
class frmWalkInUpdate : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmWalkInUpdate(Program& program);

    QTabWidget* ssWalkIn;
    // "&Search Entry"
    QComboBox* cmbSearchBy;
    QLineEdit* txtSearch;
    QGroupBox* fraSearchList;
    ui::FlexGrid* grdTable;
    QPushButton* cmdEdit;
    // "&Edit Entry"
    QLineEdit* txtHospNum;
    QGroupBox* fraName;
    QLineEdit* txtLastName;
    QLineEdit* txtFirstName;
    QLineEdit* txtMiddleName;
    QGroupBox* fraPersonal;
    ui::DatePicker* dtpBirthDate;
    QLineEdit* txtAge;
    QComboBox* cmbSex;
    QComboBox* cmbCivil;
    QGroupBox* fraAddress;
    QLineEdit* txtAddress1;
    QLineEdit* txtAddress2;
    QLineEdit* txtZipCode;
    QPushButton* cmdZipCode;
    QLineEdit* txtAddress3;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    void Search();
    void OpenRow();
    void LookUpAddress(const QString& text);
    void dtpBirthDate_LostFocus();
    void cmdSave_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void clearEditPage();
    Program& m_program;
    // The civil-status code of the record opened, as stored (kept when the list holds no such item).
    QString m_loadedCivilStatus;
};

} // namespace patients
