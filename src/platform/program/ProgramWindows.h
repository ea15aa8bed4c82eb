#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <typeindex>

class Program;
class QWidget;

// The program's shared windows: one instance of a window class per run, loaded on first touch.
namespace program {

class MainFrame;

// The main window, root of every other window (null before it is built): what the windows use of
// it (MainFrame.h), and the window itself as the owner of theirs. The main window sets itself.
MainFrame* mainFrame(Program& p);
QWidget* mainWidget(Program& p);
void setMainFrame(Program& p, MainFrame* frame);

// The program's slot for the shared instance of a window class (null until loaded).
QPointer<QObject>& windowSlot(Program& p, std::type_index type);
bool isWindowLoaded(Program& p, std::type_index type);
// Unloads the shared window of that class: it is destroyed, and the next touch loads it afresh.
void unloadWindow(Program& p, std::type_index type);
// A window's object name: its class name without the namespace.
QString windowName(const char* className);

// The shared instance of a window, loaded on first touch (its constructor runs its load).
// The window is named after its class, and a window that unloads itself (setUnloader)
// hands itself back here, so the next touch loads it afresh.
template <class W> W& window(Program& p)
{
    QPointer<QObject>& slot = windowSlot(p, std::type_index(typeid(W)));
    if (!slot) {
        W* w = new W(p);
        w->setObjectName(windowName(W::staticMetaObject.className()));
        if constexpr (requires { w->setUnloader(std::function<void()>()); })
            w->setUnloader([&p] { unloadWindow(p, std::type_index(typeid(W))); });
        slot = w;
    }
    return *static_cast<W*>(slot.data());
}

template <class W> bool isLoaded(Program& p)
{
    return isWindowLoaded(p, std::type_index(typeid(W)));
}

// Unloads every loaded window but `keep`.
void unloadAllBut(Program& p, QWidget* keep);
QList<QWidget*> loadedWindows(Program& p);

// Unloads the window: it is destroyed, and the next touch loads it afresh.
template <class W> void unload(Program& p)
{
    unloadWindow(p, std::type_index(typeid(W)));
}

} // namespace program
