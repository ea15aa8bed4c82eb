#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace testing {

class Fixture;

// Builds one window on a started program, as its caller builds it: the program's shared
// instance, or a window owned by `keep` (kept until the test is done with it).
using WindowBuild = std::function<QWidget*(Fixture& f, std::vector<std::unique_ptr<QWidget>>& keep)>;

struct ProgramWindow {
    QString name;   // the window's class name (a picker: its profile's window name)
    WindowBuild build;
};

// Every window of the program, for the tests that hold one rule over all of them.
const QList<ProgramWindow>& programWindows();

// Builds the window of that name and shows it off screen, as the user would find it (the report
// viewer, which loads its caller's report when shown, stays hidden). Null for a name that is not
// in the list; whatever building it throws goes to the caller.
QWidget* openProgramWindow(Fixture& f, const QString& name, std::vector<std::unique_ptr<QWidget>>& keep);

// A nurse's signed-in program that the rows of a test share, each row's window opening on it as
// on one just signed in: after a row, the windows it loaded are unloaded and those it made are
// gone. A row that leaves the program changed (its window was loaded at sign-in, it failed, or
// its test says so) ends it, and the next row starts a program of its own.
class SharedProgram {
public:
    // Before a row: a program of its own unless the last row left one and the row may share it.
    // `changes`: the row leaves the program changed whatever it does.
    void beginRow(bool share, bool changes);
    // After the row, whose window is `window` (or none). `dropMessages`: the messages the row and
    // the unloading of its windows showed unasked are dropped, not held against the next row.
    void endRow(const QWidget* window, bool dropMessages = false);
    void reset() { m_f.reset(); }

    Fixture* operator->() const { return m_f.get(); }
    Fixture& operator*() const { return *m_f; }
    explicit operator bool() const { return bool(m_f); }

private:
    bool signedIn(const QWidget* w) const;

    std::unique_ptr<Fixture> m_f;
    QList<QPointer<QWidget>> m_signedIn;   // the windows loaded once signed in
    bool m_changed = true;
};

} // namespace testing
