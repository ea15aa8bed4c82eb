#pragma once
#include "platform/program/UserRights.h"
#include <QDialog>
#include <QList>

class Program;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

// "  User Setting": edits the ten rights of an employee found with the employee search.
class frmUserSetting : public QDialog {
    Q_OBJECT
public:
    frmUserSetting(Program& program, QWidget* owner = nullptr);

    QLabel* vkLabel1;
    QLineEdit* txtSeach;
    QLineEdit* txtEmpName;
    QPushButton* cmdSearch;
    QLineEdit* txtEmpID;
    QGroupBox* vkFrame1;
    QCheckBox* chkCashAssessment;
    QCheckBox* chkNurseActivity;
    QCheckBox* chkPostCharge;
    QCheckBox* chkCsr;
    QCheckBox* chkPh;
    QCheckBox* chkMaintenance;
    QCheckBox* chkReports;
    QCheckBox* chkReceivable;
    QCheckBox* chkPatientLedger;
    QCheckBox* chkCancelCharges;
    QCheckBox* chkAll;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    // The ten rights boxes in the rights table's column order.
    QList<QCheckBox*> rightBoxes() const;
    UserRights ticked() const;

    // Loads the rights of txtEmpID into the boxes; runs when the window opens and after each search.
    void Form_Activate();
    void cmdSearch_Click();
    void cmdSave_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showRights(const UserRights& rights);
    Program& m_program;
};

} // namespace shell
