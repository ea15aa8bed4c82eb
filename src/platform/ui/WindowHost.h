#pragma once
#include <QString>

class QWidget;

namespace ui {

// Shows windows modally or modeless. A modal show returns when the window has closed.
// Tests replace it with a scripted host that plays the user's part instead of a real
// modal loop.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void showModal(QWidget* window) = 0;
    virtual void showModeless(QWidget* window) = 0;
};

// The real host: a modal window runs its own event loop until it is hidden or closed.
class ScreenWindowHost : public WindowHost {
public:
    void showModal(QWidget* window) override;
    void showModeless(QWidget* window) override;
};

} // namespace ui
