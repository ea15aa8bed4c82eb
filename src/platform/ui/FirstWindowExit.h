#pragma once
// For timing a launch from outside: with VELMOR_EXIT_AT_FIRST_WINDOW set, the program ends
// (exit code 0) as soon as its first window is on screen, once it has written on its standard
// output which window that is: "first window: <object name or class>", then "title: <title>"
// and, for a window with a text (a message), "text: <text>". Header only, so that a bare Qt
// program can be timed the same way.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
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
                describe(window);
                std::fflush(nullptr);
                std::_Exit(0);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;

    static void describe(QWindow* window)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() != window)
                continue;
            const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                                 : widget->objectName();
            std::printf("first window: %s\ntitle: %s\n", name.toUtf8().constData(), widget->windowTitle().toUtf8().constData());
            const QVariant text = widget->property("text");
            if (text.isValid())
                std::printf("text: %s\n", text.toString().toUtf8().constData());
            return;
        }
    }
};

} // namespace ui
