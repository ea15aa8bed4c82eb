#pragma once
#include <QList>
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

} // namespace testing
