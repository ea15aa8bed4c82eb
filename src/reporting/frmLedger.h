#pragma once
#include "reporting/Ledger.h"
#include <QDialog>

class Program;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace reporting {

// The Patient's Ledger window: prints the statement of account of the patient selected in the
// main window, by department, complete, or over a date range.
class frmLedger : public QDialog {
    Q_OBJECT
public:
    explicit frmLedger(Program& program);   // the window's load: identifies the patient
    ~frmLedger() override;

    QLabel* lblTitleShadow;
    QLabel* lblTitle;
    QGroupBox* fraSearch;
    QComboBox* cmbPatientCode;
    QLineEdit* txtIDNum;
    QLineEdit* txtHospNum;
    QLineEdit* txtLastName;
    QLineEdit* txtFirstName;
    QLineEdit* txtMiddleName;
    QRadioButton* optMode[3];
    QPushButton* cmdView;
    QPushButton* cmdClose;

    const reporting::LedgerPatient& kept() const { return m_kept; }

    void cmdView_Click();
    void cmdClose_Click();
    void reject() override;   // Esc

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    Program& m_program;
    reporting::LedgerPatient m_kept;
    bool m_unloaded = false;
};

} // namespace reporting
