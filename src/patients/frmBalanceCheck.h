#pragma once
#include <QDialog>
#include <QVariantList>

class Program;
class QLabel;
class QPushButton;

namespace patients {

// Capitalises a text: the first character is kept as it is; every later character is
// upper-cased after a comma, a hyphen or a blank and lower-cased otherwise.
QString ProperCase(const QString& text);

// The override's answer: yes after "&Yes" with a successful second sign-in.
struct UnpaidBalance {
    bool UnpaidBalanceAllowed = false;
};

// The warning shown before registering a patient who still owes a bill ("Unpaid Bill
// Detected"): go on after a second sign-in, refuse, or print the patient's balances.
class frmBalanceCheck : public QDialog {
    Q_OBJECT
public:
    explicit frmBalanceCheck(Program& program, QWidget* owner = nullptr);   // the window's load

    QLabel* lblPatientname;
    QLabel* Label1;
    QPushButton* Command3;   // Print Balance
    QPushButton* Command1;   // Yes
    QPushButton* Command2;   // No

    QString patientName() const { return m_name; }
    QString patientAddress() const { return m_address; }

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // Opens a report into CurrentReport with its tables on the Billing database and the values
    // by position, unchanged.
    void OpenMainFinancialReport(const QString& strReportFileName, QVariantList& strParameters);

protected:
    void reject() override;   // no close button: Esc does nothing

private:
    Program& m_program;
    QString m_name;
    QString m_address;
};

} // namespace patients
