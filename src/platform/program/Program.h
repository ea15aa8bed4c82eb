#pragma once
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/ProgramWindows.h"
#include <QHash>
#include <QPointer>
#include <any>
#include <functional>
#include <memory>
#include <typeindex>

class QWidget;
namespace ui {
class HandlerHome;
}

// Everything the running program shares between its windows and routines. One per run (each
// test builds its own); windows that live as one shared instance are created on first touch.
//
// Windows and routines reach it through the functions of namespace program (ProgramAccess.h,
// ProgramValues.h, ProgramState.h, ProgramWindows.h), which need no more than `class Program;`.
// This header is for the code that builds and ends a program: start-up, the main window and the
// tests' fixtures.
class Program {
public:
    Program(ui::MessageBox& box, ui::WindowHost& host, ProgramPaths paths);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    ui::MessageBox& box() { return m_box; }
    ui::WindowHost& host() { return m_host; }
    program::MainFrame* mainFrame() const { return m_mainFrame; }
    void setMainFrame(program::MainFrame* frame) { m_mainFrame = frame; }
    const ProgramPaths& paths() const { return m_paths; }

    UserSession session;
    SystemCodes codes;
    HospitalInfo hospital;
    components::SharedComponents& components() { return *m_components; }
    components::ComponentFactory& factory() { return *m_factory; }

    db::Connection& connection();
    db::ConnectionPtr connectionPtr();
    db::Connection& sharedConnection();

    std::any& stateSlot(std::type_index type) { return m_state[type]; }
    QPointer<QObject>& windowSlot(std::type_index type) { return m_windows[type]; }
    bool isWindowLoaded(std::type_index type) const;
    void unloadWindow(std::type_index type);
    // Unloads every loaded window but `keep`.
    void unloadAllBut(QWidget* keep);
    QList<QWidget*> loadedWindows() const;

    // Ends the program (no saving, no closing first). The application leaves its event loop;
    // tests read ended() and exitCode().
    void end(int exitCode = 0);
    bool ended() const { return m_ended; }
    int exitCode() const { return m_exitCode; }
    void setEndHandler(std::function<void(int)> handler) { m_endHandler = std::move(handler); }

private:
    ui::MessageBox& m_box;
    ui::WindowHost& m_host;
    // Where the errors of the handlers on this program's thread are told (ui/Handlers.h).
    std::unique_ptr<ui::HandlerHome> m_handlers;
    ProgramPaths m_paths;
    program::MainFrame* m_mainFrame = nullptr;
    std::unique_ptr<components::SharedComponents> m_components;
    std::unique_ptr<components::ComponentFactory> m_factory;
    QHash<std::type_index, std::any> m_state;
    QHash<std::type_index, QPointer<QObject>> m_windows;   // the shared windows, by class
    bool m_ended = false;
    int m_exitCode = 0;
    std::function<void(int)> m_endHandler;
};
