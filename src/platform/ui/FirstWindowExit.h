#pragma once
// For timing a launch from outside: with VELMOR_EXIT_AT_FIRST_WINDOW set, the program ends
// (exit code 0) as soon as its first window is on screen. Header only, so that a bare Qt
// program can be timed the same way.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace ui {

class FirstWindowExit : public QObject {
public:
    // Watches the application's windows when the variable is set; otherwise does nothing.
    static void installWhenAsked()
    {
        if (qEnvironmentVariableIsSet("VELMOR_EXIT_AT_FIRST_WINDOW"))
            QCoreApplication::instance()->installEventFilter(new FirstWindowExit(QCoreApplication::instance()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed()) {
                std::fflush(nullptr);
                std::_Exit(0);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
};

} // namespace ui
