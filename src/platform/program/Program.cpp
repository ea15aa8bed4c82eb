/*
 * Implements Program's connections, its table of shared windows keyed by class and its one-time
 * end, plus the program namespace functions, which forward to these members. Unloading clears a
 * window's slot at once and deletes the widget later, so the next program::window<W>() builds a
 * fresh instance.
 */
#include "platform/program/Program.h"
#include "platform/program/MainFrame.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Handlers.h"
#include "platform/components/Components.h"
#include "platform/components/UserComponent.h"
#include "platform/db/DbError.h"
#include <QMdiSubWindow>
#include <QWidget>

// The handler home is handed a callback into end(), so it can end this program with an exit code.
Program::Program(ui::MessageBox& box, ui::WindowHost& host, ProgramPaths paths)
    : m_box(box), m_host(host), m_handlers(std::make_unique<ui::HandlerHome>(box, [this](int code) { end(code); })),
      m_paths(std::move(paths)),
      m_components(std::make_unique<components::SharedComponents>()),
      m_factory(std::make_unique<components::ComponentFactory>(box, host))
{
}

Program::~Program()
{
    // Windows still loaded when the program goes are deleted here; an emptied slot holds null, and
    // deleting null does nothing.
    for (auto& w : m_windows)
        delete w.data();
}

db::ConnectionPtr Program::connectionPtr()
{
    // With no signed-in user, or a user without a connection, a db::DbError is thrown rather than
    // a null returned.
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
    // It falls back to connection(), so it throws the same error when neither connection exists.
    return session.SharedConnection ? *session.SharedConnection : connection();
}

namespace {

// Hides the window and destroys it once the events in flight are handled.
void unloadNow(QPointer<QObject>& slot)
{
    QWidget* w = qobject_cast<QWidget*>(slot.data());
    // The slot is cleared before the window goes, so isWindowLoaded answers false at once and the
    // next touch builds a new instance while the old one still waits for deleteLater.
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

bool Program::isWindowLoaded(std::type_index type) const
{
    const auto it = m_windows.constFind(type);
    return it != m_windows.constEnd() && !it.value().isNull();
}

void Program::unloadWindow(std::type_index type)
{
    auto it = m_windows.find(type);
    if (it != m_windows.end() && it.value())
        unloadNow(it.value());
}


void Program::unloadAllBut(QWidget* keep)
{
    // unloadNow only clears a slot's value and never adds or removes keys, so the hash can be
    // walked while it runs.
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it)
        if (it.value() && it.value().data() != keep)
            unloadNow(it.value());
}

QList<QWidget*> Program::loadedWindows() const
{
    QList<QWidget*> out;
    // Empty slots and objects that are not widgets are skipped.
    for (const auto& w : m_windows)
        if (auto* widget = qobject_cast<QWidget*>(w.data()))
            out << widget;
    return out;
}

void Program::end(int exitCode)
{
    // Only the first call counts: a later call keeps the first exit code and does not run the
    // handler again.
    if (m_ended)
        return;
    m_ended = true;
    m_exitCode = exitCode;
    if (m_endHandler)
        m_endHandler(exitCode);
}

namespace program {

ui::MessageBox& box(Program& p) { return p.box(); }
ui::WindowHost& host(Program& p) { return p.host(); }
db::Connection& connection(Program& p) { return p.connection(); }
db::ConnectionPtr connectionPtr(Program& p) { return p.connectionPtr(); }
db::Connection& sharedConnection(Program& p) { return p.sharedConnection(); }
components::SharedComponents& components(Program& p) { return p.components(); }
components::ComponentFactory& factory(Program& p) { return p.factory(); }
void end(Program& p, int exitCode) { p.end(exitCode); }

UserSession& session(Program& p) { return p.session; }
SystemCodes& codes(Program& p) { return p.codes; }
HospitalInfo& hospital(Program& p) { return p.hospital; }
const ProgramPaths& paths(const Program& p) { return p.paths(); }

std::any& stateSlot(Program& p, std::type_index type) { return p.stateSlot(type); }

MainFrame* mainFrame(Program& p) { return p.mainFrame(); }
QWidget* mainWidget(Program& p) { return p.mainFrame() ? p.mainFrame()->widget() : nullptr; }
void setMainFrame(Program& p, MainFrame* frame) { p.setMainFrame(frame); }
QPointer<QObject>& windowSlot(Program& p, std::type_index type) { return p.windowSlot(type); }
bool isWindowLoaded(Program& p, std::type_index type) { return p.isWindowLoaded(type); }
void unloadWindow(Program& p, std::type_index type) { p.unloadWindow(type); }
QString windowName(const char* className) { return ui::windowName(className); }
void unloadAllBut(Program& p, QWidget* keep) { p.unloadAllBut(keep); }
QList<QWidget*> loadedWindows(Program& p) { return p.loadedWindows(); }

} // namespace program
