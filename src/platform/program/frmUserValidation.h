#pragma once
#include <QDialog>

class Program;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace program {

// "User Validation": a second person confirms an action by signing in with a user ID and an
// access code (and, when the caller asks, a reason). Answered with the keyboard alone: Enter in
// the code or reason box checks, Escape gives up. The outcome is left in UserValidation.
class frmUserValidation : public QDialog {
    Q_OBJECT
public:
    explicit frmUserValidation(Program& program, QWidget* owner = nullptr);

    // Asks for a second user: sets AskReason (and the height that shows the reason box), shows the
    // window modally, clears AskReason again and answers ValidationOK.
    static bool Ask(Program& program, bool askReason = false);

    // Readies the window for a showing over `owner`: empty boxes, the height for the reason part
    // or without it, the user ID box focused, no approval yet.
    void prepare(QWidget* owner, bool askReason);

    // The window's outer height in twips; 4020 shows the reason part as well.
    void setOuterHeightTw(int twips);

    QFrame* shpLogin;
    QLabel* lblHeading[4];
    QLineEdit* txtUserID;
    QLineEdit* txtAccessCode;
    QFrame* Shape1;
    QLineEdit* txtReason;
    QPushButton* cmdOK;
    QPushButton* cmdClose;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Answers whether the server approved the user. The program's settings file, changed to one
    // it cannot read, is said here, and the refusal that follows says nothing more.
    bool CheckUserAccess();
    void txtAccessCode_Enter();
    void txtReason_Enter();
    void escape();
    void refused();
    void acceptSignIn();

    Program& m_program;
    bool m_settingsRefused = false;
};

} // namespace program
