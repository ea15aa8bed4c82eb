// Times start-up (sign-in to the main window's caption) on the demo databases, and one tick of
// the server clock. Run offscreen: QT_QPA_PLATFORM=offscreen ./build/bin/bench_startup
#include "BenchSupport.h"
#include "platform/components/UserComponent.h"
#include "hospitaldb/EmbeddedBackend.h"
#include "hospitaldb/Install.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "platform/program/Program.h"
#include "shell/frmMain.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_startup {

using namespace bench;

// Builds a temporary program folder and settings file that choose the embedded backend, creates
// the databases once, then times ten start-ups and 200 server-clock ticks after each.
int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The temporary folder holds the program folder, the data and the lock file, and it is removed
    // when `dir` goes out of scope.
    QTemporaryDir dir;
    const QString programFolder = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(programFolder);
    QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("merlin.acs")),
                QDir(programFolder).filePath(QStringLiteral("merlin.acs")));
    const QString ini = QDir(programFolder).filePath(QStringLiteral("user-component.ini"));
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("Database/Backend"), QStringLiteral("Embedded"));
        s.setValue(QStringLiteral("Database/Folder"), dir.filePath(QStringLiteral("data")));
    }
    hospitaldb::install();
    hospitaldb::prepareDatabases(dir.filePath(QStringLiteral("data")), true);   // the first run's creation, not timed

    SilentBox box;
    AutoHost host;
    QList<double> startups, ticks;
    // Each run builds a new Program and main window. The timer starts after the Program exists, so
    // a start-up covers the window's construction, Form_Load, show and one pass of pending events.
    for (int run = 0; run < 10; ++run) {
        ProgramPaths paths{programFolder, ini, dir.filePath(QStringLiteral("velmor.lock"))};
        Program program(box, host, paths);
        QElapsedTimer t;
        t.start();
        shell::frmMain window(program);
        // A refused load ends the benchmark with code 1 before anything is printed.
        if (!window.Form_Load())
            return 1;
        window.show();
        // Handles the events that show() queued, so their cost falls inside the timed start-up.
        QCoreApplication::processEvents();
        startups << t.nsecsElapsed() / 1e6;
        // 200 ticks for each of the 10 start-ups give 2,000 tick samples for the median and
        // maximum.
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer tick;
            tick.start();
            window.tmrServerDateTime_Timer();
            ticks << tick.nsecsElapsed() / 1e6;
        }
    }
    std::printf("start-up to main window: median %.1f ms (min %.1f, max %.1f)\n", median(startups),
                *std::min_element(startups.begin(), startups.end()), *std::max_element(startups.begin(), startups.end()));
    std::printf("server clock tick: median %.3f ms (max %.3f)\n", median(ticks), *std::max_element(ticks.begin(), ticks.end()));
    return 0;
}

} // namespace bench_startup
