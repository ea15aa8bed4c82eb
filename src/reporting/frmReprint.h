#pragma once
#include <QWidget>
#include <memory>

class Program;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace reports {
class Report;
}

namespace reporting {

class StagingHold;

// The Reprint Charge Slip window: finds a patient by number, lists the charges posted to it
// slip by slip, and prints the slip of the selected row again. A child of the main window.
class frmReprint : public QWidget {
    Q_OBJECT
public:
    explicit frmReprint(Program& program, QWidget* parent = nullptr);
    ~frmReprint() override;

    QLabel* lblTitle;
    QGroupBox* fraSearch;
    QComboBox* cmbPatientCode;
    QLineEdit* txtIDNum;
    QLineEdit* txtHospNum;
    QLineEdit* txtLastName;
    QLineEdit* txtFirstName;
    QLineEdit* txtMiddleName;
    QGroupBox* fraCharges;
    QTableWidget* grdTable;   // row 0 holds the headers; column 0 stays empty
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

    // The values kept from the look-up and from the row printed last.
    QString keptNumber() const { return m_number; }
    QString keptName() const { return m_name; }
    QString keptCompany() const { return m_company; }
    QString keptSlip() const { return m_slip; }
    QString keptChargeDate() const { return m_chargeDate; }
    QString keptEncoder() const { return m_encoder; }

    // Enter in the number box: the look-up and the listing.
    void LookUp();
    void ListCharges();
    void grdTable_RowColChange();
    void grdTable_DblClick();
    void cmdPrint_Click();
    void cmdClose_Click();
    // The second way of printing a slip, by parameter names, straight to the printer (no
    // command invokes it): StageSlipByName, then SlipByNameReport printed. A slip that does not
    // print takes its lines out of the staging again, and the failure reaches the caller.
    void PrintByName();
    // Stages the lines of the current row's slip for the signed-in employee, after taking out
    // whatever the employee had left staged, in one transaction; false (told) when the database
    // refused it, and nothing is staged. The employee's staging is held from before the taking out
    // until the slip has read the lines (SlipByNameReport) or the window goes: another station of
    // the same employee waits meanwhile (StagingHold).
    bool StageSlipByName();
    // The slip by parameter names, opened as CurrentReport: it lists the staged lines, read at
    // once (and kept for its printing) while the staging is held, which it then lets go.
    std::shared_ptr<reports::Report> SlipByNameReport();
    // The encoder's name, "LAST, FIRST", or empty.
    QString EncoderName(const QString& employeeId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void keepCurrentRow();
    Program& m_program;
    QString m_number, m_name, m_company;
    QString m_slip, m_chargeDate, m_encoder;
    std::unique_ptr<StagingHold> m_staging;   // the employee's staged lines, until the slip read them
};

} // namespace reporting
