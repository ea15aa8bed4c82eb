#pragma once
#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

namespace ui {

class MessageBox;

// The boundary between the program's handlers and Qt's delivery of events. Qt's libraries are
// built without exceptions: an exception that left a handler would unwind through Qt's frames
// without running their destructors. So every handler of the program runs inside this boundary:
//
//   - a signal connected to a window's slot or lambda:   ui::connect(button, &QPushButton::clicked,
//                                                                     this, &frmX::cmdSave_Click);
//   - an event override or filter of a window:           a function-try-block whose handler is
//                                                        `catch (...) { ui::handlerFailed(); }`
//                                                        (`return ui::handlerFailed();` where the
//                                                        function answers true or false);
//   - the key, mouse and focus hooks (EventHooks.h) and the work queued with runLater: inside.
//
// A database error is told in the guard's words (Guard::reportDatabaseError): in words a nurse
// can act on, one message at a time, a damaged file once a run; the window stays as the handler
// left it and the program goes on. An error that stopped the work before it did anything
// (ui::ToldError: a report that cannot be loaded or printed) is told in its own words, which
// name the file and the cause, and the program goes on the same way. Any other error is a fault
// of the program: the handler stopped where nobody knows, and going on could store or print what
// the user did not see, so its text is shown and the program ends.
// tests/project/tst_handler_boundary.cpp refuses a connect or a handler override in src/ that
// bypasses it.

// The program whose handlers run on this thread, while it lives: its message box tells the
// errors, and `end` ends the program after a fault. The program object sets one up.
class HandlerHome {
public:
    HandlerHome(MessageBox& box, std::function<void(int exitCode)> end);
    ~HandlerHome();
    HandlerHome(const HandlerHome&) = delete;
    HandlerHome& operator=(const HandlerHome&) = delete;
    // The home of this thread's handlers: the one set up last and still alive (null when none).
    static HandlerHome* current();
    MessageBox& box() const { return m_box; }
    void end(int exitCode) const;

private:
    MessageBox& m_box;
    std::function<void(int)> m_end;
};

// Call from the catch (...) of a handler: tells the exception in flight, as above. Answers true,
// for an event filter or event override: the event goes no further.
bool handlerFailed();

// Runs `work` as a handler.
template <class Work> void handle(Work&& work)
{
    try {
        std::forward<Work>(work)();
    } catch (...) {
        handlerFailed();
    }
}

namespace detail {

// A window's slot called on the window, callable with exactly what the slot takes: Qt's connect
// then passes as many of the signal's arguments as it would pass the slot itself.
template <class Object, class Method> struct BoundSlot {
    Object* object;
    Method method;
    template <class... Args>
    auto operator()(Args&&... args) -> decltype(std::invoke(std::declval<Method&>(), std::declval<Object*>(), std::forward<Args>(args)...))
    {
        return std::invoke(method, object, std::forward<Args>(args)...);
    }
};

// A slot run as a handler, callable with what the slot takes.
template <class Slot> struct GuardedSlot {
    Slot slot;
    template <class... Args>
    auto operator()(Args&&... args) -> decltype(std::invoke(std::declval<Slot&>(), std::forward<Args>(args)...), void())
    {
        try {
            std::invoke(slot, std::forward<Args>(args)...);
        } catch (...) {
            handlerFailed();
        }
    }
};

} // namespace detail

// QObject::connect, with the slot (a member function of `context`, or a function object) run
// as a handler. Disconnect through the answer, as with QObject::connect.
template <class Sender, class Signal, class Context, class Slot>
QMetaObject::Connection connect(const Sender* sender, Signal signal, Context* context, Slot slot,
                                Qt::ConnectionType type = Qt::AutoConnection)
{
    if constexpr (std::is_member_function_pointer_v<Slot>)
        return QObject::connect(sender, signal, context,
                                detail::GuardedSlot<detail::BoundSlot<Context, Slot>>{{context, slot}}, type);
    else
        return QObject::connect(sender, signal, context, detail::GuardedSlot<Slot>{std::move(slot)}, type);
}

} // namespace ui
