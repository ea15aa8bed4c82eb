#include "platform/ui/WindowHost.h"
#include "platform/ui/EventHooks.h"
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

// Ends a modal loop when its window is hidden (closed, unloaded or hidden by its own code).
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* w, QEventLoop* loop) : m_loop(loop) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close || e->type() == QEvent::Destroy)
            m_loop->quit();
        return false;
    }

private:
    QEventLoop* m_loop;
};

} // namespace

void WindowHost::setWorkspace(QMdiArea* workspace)
{
    m_workspace = workspace;
}

QMdiArea* WindowHost::workspace() const
{
    return m_workspace;
}

QMdiSubWindow* WindowHost::adopt(QWidget* window, Qt::WindowFlags flags)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return frame;
    if (!m_workspace)
        return nullptr;
    return m_workspace->addSubWindow(window, flags);
}

void WindowHost::release(QWidget* window)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame)
        return;
    frame->hide();
    frame->setWidget(nullptr);
    if (QMdiArea* area = frame->mdiArea())
        area->removeSubWindow(frame);
    frame->deleteLater();
    window->hide();
}

void WindowHost::showChild(QWidget* window)
{
    const bool adopted = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (QMdiSubWindow* frame = adopt(window)) {
        if (!adopted)
            frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    showModeless(window);
}

void ScreenWindowHost::showModal(QWidget* window)
{
    noteDialogShown();
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        return;
    }
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatcher watcher(window, &loop);
    window->show();
    if (window->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&watcher);
}

void ScreenWindowHost::showModeless(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace ui
