#pragma once
#include <QPointer>
#include <QString>
#include <Qt>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace ui {

// Shows windows modally, modeless, or as child windows inside the main window's workspace.
// A modal show returns when the window has closed. Tests replace it with a scripted host that
// plays the user's part instead of a real modal loop.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void showModal(QWidget* window) = 0;
    virtual void showModeless(QWidget* window) = 0;

    // The main window's workspace (its MDI area), set when the main window is built.
    void setWorkspace(QMdiArea* workspace);
    QMdiArea* workspace() const;
    // Puts the window inside the workspace as a child window with the frame `flags`, and
    // answers its frame (null when there is no workspace: the window then stands alone).
    QMdiSubWindow* adopt(QWidget* window, Qt::WindowFlags flags = Qt::SubWindow);
    // Takes an adopted window out of the workspace again (it unloads, or its load failed): its
    // frame goes, and the window stands alone, hidden.
    void release(QWidget* window);
    // Shows the window as a child window of the workspace, as a modeless show. A window not yet
    // adopted gets a plain frame that is destroyed, window and all, when it closes.
    void showChild(QWidget* window);

private:
    QPointer<QMdiArea> m_workspace;
};

// The real host: a modal window runs its own event loop until it is hidden or closed.
class ScreenWindowHost : public WindowHost {
public:
    void showModal(QWidget* window) override;
    void showModeless(QWidget* window) override;
};

} // namespace ui
