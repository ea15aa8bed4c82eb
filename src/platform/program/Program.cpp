#include "platform/program/Program.h"
#include "platform/ui/Controls.h"
#include "platform/components/Components.h"
#include "platform/components/UserComponent.h"
#include "platform/db/DbError.h"
#include <QMdiSubWindow>
#include <QWidget>

Program::Program(ui::MessageBox& box, ui::WindowHost& host, ProgramPaths paths)
    : m_box(box), m_host(host), m_paths(std::move(paths)),
      m_components(std::make_unique<components::SharedComponents>()),
      m_factory(std::make_unique<components::ComponentFactory>(box, host))
{
}

Program::~Program()
{
    for (auto& w : m_windows)
        delete w.data();
}

db::ConnectionPtr Program::connectionPtr()
{
    if (!session.CurrentUser || !session.CurrentUser->SQLConnection())
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"));
    return session.CurrentUser->SQLConnection();
}

db::Connection& Program::connection()
{
    return *connectionPtr();
}

db::Connection& Program::sharedConnection()
{
    return session.SharedConnection ? *session.SharedConnection : connection();
}

namespace {

// Hides the window and destroys it once the events in flight are handled.
void unloadNow(QPointer<QObject>& slot)
{
    QWidget* w = qobject_cast<QWidget*>(slot.data());
    slot = nullptr;
    if (w) {
        w->hide();
        w->deleteLater();
        // A child window of the workspace goes with its frame: no empty frame stays behind.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            frame->hide();
            frame->deleteLater();
        }
    }
}

} // namespace

void Program::unloadWindow(std::type_index type)
{
    auto it = m_windows.find(type);
    if (it != m_windows.end() && it.value())
        unloadNow(it.value());
}

QString Program::windowName(const char* className)
{
    return ui::windowName(className);
}

void Program::unloadAllBut(QWidget* keep)
{
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it)
        if (it.value() && it.value().data() != keep)
            unloadNow(it.value());
}

QList<QWidget*> Program::loadedWindows() const
{
    QList<QWidget*> out;
    for (const auto& w : m_windows)
        if (auto* widget = qobject_cast<QWidget*>(w.data()))
            out << widget;
    return out;
}

void Program::end(int exitCode)
{
    if (m_ended)
        return;
    m_ended = true;
    m_exitCode = exitCode;
    if (m_endHandler)
        m_endHandler(exitCode);
}
