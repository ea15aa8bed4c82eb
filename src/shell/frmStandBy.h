#pragma once
#include <QDialog>

class Program;
class QFrame;
class QLabel;

namespace shell {

// The lock screen: covers the program until somebody signs in again.
class frmStandBy : public QDialog {
    Q_OBJECT
public:
    frmStandBy(Program& program, QWidget* owner);
    QLabel* vkCmdOK;
    // Signs in again through a new user component (a click on vkCmdOK).
    void Relogin();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Program& m_program;
    bool m_unlocked = false;
};

} // namespace shell
