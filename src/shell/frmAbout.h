#pragma once
#include <QDialog>
#include <QList>

namespace shell {

// The about window: fades in, stays until closed, then fades out.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner = nullptr);
    QList<int> fadeSteps;   // the opacities the fades went through
    void fadeIn();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace shell
