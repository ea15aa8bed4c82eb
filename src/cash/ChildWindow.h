#pragma once
#include <QWidget>
#include <functional>

namespace cash {

// A window of the older cash screens that stands in the main window's workspace: it asks its
// own question before it unloads (QueryUnload), hands itself back to the program when it
// unloads, and goes to the top left corner each time it becomes active.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    void setUnloader(std::function<void()> unloader) { m_unloader = std::move(unloader); }
    // Unloads the window after its question; false when the window is kept.
    bool unload();

protected:
    ChildWindow() : QWidget(nullptr) {}
    // True when the window may unload (the default: always).
    virtual bool QueryUnload() { return true; }
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::function<void()> m_unloader;
    bool m_unloading = false;
};

} // namespace cash
