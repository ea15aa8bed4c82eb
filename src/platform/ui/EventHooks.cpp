/*
 * Installs event filters that hand a control's key, focus and mouse events to callbacks a window
 * supplies, so the control need not be subclassed. Each hook is a QObject parented to the control,
 * so Qt deletes it with the control. The handler's answer decides whether the control still sees
 * the event, and a throw from a handler is caught and passed to ui::handlerFailed. A one-shot
 * application-wide filter swallows a click already under way, and a plain counter records dialogs
 * shown so focus-out code can compare it before and after.
 */
#include "platform/ui/EventHooks.h"
#include <QAbstractButton>
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Handlers.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

namespace ui {

namespace {

class Hook : public QObject {
public:
    Hook(QWidget* control, QEvent::Type type, std::function<bool(QEvent*)> handler)
        : QObject(control), m_type(type), m_handler(std::move(handler))
    {
        QWidget* target = control;
        // A list or grid receives its mouse events on its viewport.
        if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::FocusOut)
            if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
                target = area->viewport();
        target->installEventFilter(this);
    }
    // The window's handler runs as a handler (Handlers.h): a key or click whose handler failed
    // goes no further; the control still learns that it took or lost the focus.
    bool eventFilter(QObject*, QEvent* event) override
    try {
        // A hook registered for Enter also takes Leave, so onHover's one handler hears both and
        // tells them apart by the event's type.
        if (event->type() == m_type || (m_type == QEvent::Enter && event->type() == QEvent::Leave))
            return m_handler(event);
        return false;
    } catch (...) {
        // handlerFailed is always called; its answer consumes the event, except a focus change,
        // which always reaches the control.
        return ui::handlerFailed() && event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut;
    }

private:
    QEvent::Type m_type;
    std::function<bool(QEvent*)> m_handler;
};

// Drops the mouse press under way and its release: removes itself once the release is dropped,
// or lets a later press through (the release went to a message box meanwhile) and goes.
class ClickDropper : public QObject {
public:
    // Filtering the application object shows it every object's events before they arrive;
    // parenting it to the application frees it even if no release ever comes.
    ClickDropper() : QObject(QCoreApplication::instance()) { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    try {
        // The widgets' events: the window system's window hands each on to its widget.
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The first press or double-click is swallowed; a second press means the release went
            // elsewhere, so the dropper ends and lets this press through.
            if (!m_pressDropped) {
                m_pressDropped = true;
                return true;
            }
            finish();
            return false;
        case QEvent::MouseButtonRelease:
            // A release seen before any dropped press belongs to some other click and passes.
            if (!m_pressDropped)
                return false;
            finish();
            return true;
        default:
            return false;
        }
    } catch (...) {
        return ui::handlerFailed();
    }

private:
    void finish()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        // deleteLater rather than delete, because this runs inside the dropper's own eventFilter
        // call.
        deleteLater();
    }
    bool m_pressDropped = false;
};

} // namespace

bool leftByUser(const QFocusEvent* event)
{
    // Program-made reasons such as ActiveWindowFocusReason, PopupFocusReason or OtherFocusReason
    // give false.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

bool clickedOnto(const QFocusEvent* event, const QList<QPointer<QWidget>>& controls)
{
    // The application's focus is the control clicked already as the one losing it hears of it.
    QWidget* to = QApplication::focusWidget();
    // Requiring MouseFocusReason keeps a Tab that lands on Close from counting as a click on it.
    return event->reason() == Qt::MouseFocusReason && to && controls.contains(to);
}

bool leftForCommand(const QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // A click on a button gives MouseFocusReason with a QAbstractButton focused, so true; tabbing
    // onto the same button gives false.
    return (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason)
           && qobject_cast<QAbstractButton*>(QApplication::focusWidget());
}

void dropClickUnderWay()
{
    // The pointer is not kept: the application owns the dropper and it deletes itself when done.
    new ClickDropper;
}

namespace {
quint64 g_dialogsShown = 0;   // the GUI thread's alone, as every widget is
}

void noteDialogShown()
{
    ++g_dialogsShown;
}

quint64 dialogsShown()
{
    return g_dialogsShown;
}

void onKeyPress(QWidget* control, std::function<bool(QKeyEvent*)> handler)
{
    // The static_cast holds because the hook calls this only for KeyPress events.
    new Hook(control, QEvent::KeyPress, [handler = std::move(handler)](QEvent* e) { return handler(static_cast<QKeyEvent*>(e)); });
}

void onEnter(QWidget* control, std::function<void()> handler)
{
    onKeyPress(control, [handler = std::move(handler)](QKeyEvent* e) {
        if (!isEnter(e))
            return false;
        handler();
        return true;
    });
}

void onChoose(QWidget* list, const QWidget* gate, std::function<void()> handler)
{
    auto choose = [gate, handler = std::move(handler)] {
        // The gate is checked on each Enter or double-click, not at registration, so disabling it
        // later blocks the choice.
        if (gate->isEnabled())
            handler();
    };
    onEnter(list, choose);
    onDoubleClick(list, choose);
}

void onFocusIn(QWidget* control, std::function<void()> handler)
{
    new Hook(control, QEvent::FocusIn, [handler = std::move(handler)](QEvent*) {
        handler();
        // Returning false leaves the control to handle the focus change as usual.
        return false;
    });
}

void onFocusOut(QWidget* control, std::function<void()> handler)
{
    new Hook(control, QEvent::FocusOut, [handler = std::move(handler)](QEvent* e) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        // Window activation and pop-ups only lend the focus; it comes back to this control, so the
        // handler is not run.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            handler();
        return false;
    });
}

void onDoubleClick(QWidget* control, std::function<void()> handler)
{
    new Hook(control, QEvent::MouseButtonDblClick, [handler = std::move(handler)](QEvent*) {
        handler();
        return false;
    });
}

void onClick(QWidget* control, std::function<void()> handler)
{
    // Any mouse button's release runs the handler, and the release is never consumed.
    new Hook(control, QEvent::MouseButtonRelease, [handler = std::move(handler)](QEvent*) {
        handler();
        return false;
    });
}

void onHover(QWidget* control, std::function<void(bool)> handler)
{
    control->setAttribute(Qt::WA_Hover);
    new Hook(control, QEvent::Enter, [handler = std::move(handler)](QEvent* e) {
        handler(e->type() == QEvent::Enter);
        return false;
    });
}

void searchListKeys(QLineEdit* search, FlexGrid* list, const QWidget* gate, std::function<void()> fill,
                    std::function<void()> choose)
{
    upperCaseTyping(search);
    // Down and Enter are consumed, so the box neither moves its cursor nor sees Enter; other keys
    // pass.
    onKeyPress(search, [list, fill = std::move(fill)](QKeyEvent* e) {
        if (e->key() == Qt::Key_Down) {
            list->setRow(1);
            list->setFocus();
            return true;
        }
        if (isEnter(e)) {
            fill();
            return true;
        }
        return false;
    });
    onChoose(list, gate, std::move(choose));
}

void closeOnlyThrough(QWidget* window, std::function<void()> exit)
{
    new Hook(window, QEvent::Close, [exit = std::move(exit)](QEvent* e) {
        // Only window-system closes are intercepted; the program's own close() passes untouched.
        if (!e->spontaneous())
            return false;
        // Ignoring the close event keeps the window open while exit decides.
        e->ignore();
        exit();
        return true;
    });
    new Hook(window, QEvent::KeyPress, [](QEvent* e) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Only a bare Esc is swallowed; Esc with any modifier still passes.
        return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
    });
}

void upperCaseTyping(QLineEdit* box)
{
    // What is pasted or dropped is upper-cased as typing is.
    keepKeyRule(box, keys::upper, nullptr, {});
    onKeyPress(box, [box](QKeyEvent* e) {
        const QString typed = e->text();
        // Keys with no text (arrows, lone modifiers), a read-only box and control characters are
        // left to the box.
        if (typed.isEmpty() || box->isReadOnly() || !typed.at(0).isPrint())
            return false;
        const QString upper = typed.toUpper();
        // Text with no lower-case form, such as digits, is left for the box to insert itself.
        if (upper == typed)
            return false;
        // QLineEdit::insert replaces any selection and puts the text at the cursor, as typing
        // would.
        box->insert(upper);
        return true;
    });
}

} // namespace ui
