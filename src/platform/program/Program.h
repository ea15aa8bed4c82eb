#pragma once
#include "platform/db/Forward.h"
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <any>
#include <functional>
#include <memory>
#include <typeindex>

class QWidget;
namespace shell {
class frmMain;
}

namespace ui {
class MessageBox;
class WindowHost;
}
namespace components {
class UserComponent;
class ComponentFactory;
struct SharedComponents;
}

// Program and the state it hands to every window (the structs below, SharedState.h, UserRights)
// stay in the global namespace: every folder's namespace reaches them unqualified. The shell's
// own windows and routines live in namespace shell, like every other folder's.

// Constants set at start-up.
struct SystemCodes {
    QString SystemCode;
    QString ModuleWord;
    QString PasswordDeptCode;
    bool SystemCodeSet = false;
    QString StationCode;
    QString ServiceTitle;
    QString SlipSuffix;
};

// The installation's row of the hospital table, as start-up keeps it.
struct HospitalInfo {
    QString Company;
    QString Address1;
    QString ClientName;
    bool SeniorGetsIpdPrice = false;
    bool ByGeneric = false;
    bool ByGenericSearch = false;
    QString AllowZeroOnHand;
    QString PhoneNum;
};

// The signed-in user, the connection it provides and the server's clock.
struct UserSession {
    std::shared_ptr<components::UserComponent> CurrentUser;
    db::ConnectionPtr SharedConnection;
    QDateTime ServerDateTime;
};

// Where the program's files are: the report files, the character file, the background picture
// and the user component's settings.
struct ProgramPaths {
    QString programFolder;
    QString userSettingsFile;
    QString instanceLockFile;    // held while the program runs: a second copy is refused
};

// Everything the running program shares between its windows and routines. One per run (each
// test builds its own); windows that live as one shared instance are created on first touch.
class Program {
public:
    Program(ui::MessageBox& box, ui::WindowHost& host, ProgramPaths paths);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    ui::MessageBox& box() { return m_box; }
    // The main window, root of every other window (null before it is built).
    shell::frmMain* mainWindow() const { return m_mainWindow; }
    void setMainWindow(shell::frmMain* window) { m_mainWindow = window; }
    ui::WindowHost& host() { return m_host; }
    const ProgramPaths& paths() const { return m_paths; }

    UserSession session;
    SystemCodes codes;
    HospitalInfo hospital;
    components::SharedComponents& components() { return *m_components; }
    components::ComponentFactory& factory() { return *m_factory; }

    // The user component's current connection: what every statement goes through.
    db::Connection& connection();
    db::ConnectionPtr connectionPtr();
    // The first sign-in's connection (session.SharedConnection), or the user's when there is
    // none: where the slip counters, cash lists and receivables are read and written.
    db::Connection& sharedConnection();

    // Module-level values of a subsystem, one instance per run, created on first use.
    template <class T> T& state()
    {
        auto& slot = m_state[std::type_index(typeid(T))];
        if (!slot.has_value())
            slot = std::make_shared<T>();
        return *std::any_cast<std::shared_ptr<T>&>(slot);
    }

    // The shared instance of a window, loaded on first touch (its constructor runs its load).
    // The window is named after its class, and a window that unloads itself (setUnloader)
    // hands itself back here, so the next touch loads it afresh.
    template <class W> W& window()
    {
        auto& slot = m_windows[std::type_index(typeid(W))];
        if (!slot) {
            W* w = new W(*this);
            w->setObjectName(windowName(W::staticMetaObject.className()));
            if constexpr (requires { w->setUnloader(std::function<void()>()); })
                w->setUnloader([this] { unload<W>(); });
            slot = w;
        }
        return *static_cast<W*>(slot.data());
    }
    // A window's object name: its class name without the namespace.
    static QString windowName(const char* className);
    template <class W> bool isLoaded() const
    {
        const auto it = m_windows.constFind(std::type_index(typeid(W)));
        return it != m_windows.constEnd() && !it.value().isNull();
    }
    // Unloads the window: it is destroyed, and the next touch loads it afresh.
    template <class W> void unload() { unloadWindow(std::type_index(typeid(W))); }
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
    ProgramPaths m_paths;
    shell::frmMain* m_mainWindow = nullptr;
    std::unique_ptr<components::SharedComponents> m_components;
    std::unique_ptr<components::ComponentFactory> m_factory;
    QHash<std::type_index, std::any> m_state;
    void unloadWindow(std::type_index type);
    QHash<std::type_index, QPointer<QObject>> m_windows;   // the shared windows, by class
    bool m_ended = false;
    int m_exitCode = 0;
    std::function<void(int)> m_endHandler;
};
