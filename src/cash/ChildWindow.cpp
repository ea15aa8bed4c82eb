/*
 * Unloads a workspace child window only once: closing it or calling unload asks QueryUnload, then
 * hides the window, closes its sub-window frame and runs the unloader. Each activation parks the
 * window at the top left.
 */
#include "cash/ChildWindow.h"
#include "platform/ui/Handlers.h"
#include <QCloseEvent>
#include <QMdiSubWindow>

namespace cash {

bool ChildWindow::unload()
{
    if (m_unloading)
        return true;
    if (!QueryUnload())
        return false;
    // This is set before the frame closes, so any close event that reaches this window while it
    // unloads accepts without asking again.
    m_unloading = true;
    hide();
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    if (m_unloader)
        m_unloader();
    return true;
}

void ChildWindow::closeEvent(QCloseEvent* event)
try {
    if (m_unloading || unload())
        event->accept();
    else
        event->ignore();
} catch (...) {
    ui::handlerFailed();
}

void ChildWindow::changeEvent(QEvent* event)
try {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        (frame ? frame : this)->move(0, 0);
    }
    QWidget::changeEvent(event);
} catch (...) {
    ui::handlerFailed();
}

} // namespace cash
