#pragma once
#include <QDialog>
#include <QList>
#include <QTimer>

namespace shell {

// The splash window: fades in and closes itself as soon as the fade ends.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* owner = nullptr);
    QTimer* Timer1;
    QList<int> fadeSteps;   // the opacities the fade went through
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fadeIn();
    bool m_loaded = false;
};

} // namespace shell
