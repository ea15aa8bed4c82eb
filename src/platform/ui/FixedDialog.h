#pragma once
#include <QDialog>
#include <functional>

class QAbstractButton;

namespace ui {

// The frame of the pick lists and small entry dialogs: a fixed dialog without minimise and
// maximise buttons, centred on the screen. Esc presses the window's cancel button when it has
// one; Enter never presses a default button (each control handles its own); closing the window
// by its close box only unloads it. Unloading hides the window and hands it to its unloader
// (the program drops its one instance), so a modal show returns to the caller.
class FixedDialog : public QDialog {
    Q_OBJECT
public:
    explicit FixedDialog(QWidget* owner = nullptr);

    void setCancelButton(QAbstractButton* button) { m_cancel = button; }
    void setUnloader(std::function<void()> unloader) { m_unloader = std::move(unloader); }
    // Closes the window and ends its modal show.
    void unload();

protected:
    // Fixed size in twips, centred on the screen.
    void setFixedSizeTw(int width, int height);
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAbstractButton* m_cancel = nullptr;
    std::function<void()> m_unloader;
    bool m_unloading = false;
};

} // namespace ui
