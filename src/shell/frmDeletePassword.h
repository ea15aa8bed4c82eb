#pragma once
#include "platform/security/FailedTries.h"
#include <QDialog>

class Program;
class QFrame;
class QLineEdit;
class QPushButton;

namespace shell {

// The expected supervisor password: the hospital row's client code followed by OPDPassword.
// Empty (nothing can match) when the table has no row or OPDPassword is empty or null.
QString SupervisorPassword(Program& program);

// The refused supervisor passwords in a row, for the whole run (closing and opening the gate
// again does not start the count again): from the fifth on each refusal waits, as a refused
// sign-in does.
struct SupervisorPasswordTries {
    security::FailedTries tries;
};

// "Password": asks for the supervisor password, then opens the window GetForm names
// (2 the rights editor, 3 the System Settings window).
class frmDeletePassword : public QDialog {
    Q_OBJECT
public:
    frmDeletePassword(Program& program, QWidget* owner = nullptr);

    int GetForm = 0;
    bool DeleteOK = false;

    QFrame* fraPassword;
    QLineEdit* txtPassword;
    QPushButton* cmdEnter;

    void cmdEnter_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Form_Activate();
    Program& m_program;
};

} // namespace shell
