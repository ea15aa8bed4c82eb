/*
 * Starts the application. It builds a guarded QApplication with the default font, a screen message
 * box and a screen window host, installs the database backends, and takes the settings file from
 * the executable's own folder. It then builds the Program and main window, runs Form_Load and
 * enters the event loop. The exit code is the program's own when Form_Load refuses, 1 when loading
 * throws, and otherwise the event loop's result.
 */
#include "platform/db/DbError.h"
#include "hospitaldb/Install.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FirstWindowExit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHost.h"
#include "platform/program/InstanceLock.h"
#include "platform/program/Program.h"
#include "shell/frmMain.h"
#include "shell/RegisterHandoffs.h"
#include <QDir>
#include <cstdlib>

int main(int argc, char** argv)
{
    ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VELMOR"));
    QApplication::setFont(ui::defaultFont());
    ui::ScreenMessageBox box;
    ui::ScreenWindowHost host;
    app.setMessageBox(&box);
    ui::FirstWindowExit::installWhenAsked();
    // Both backends are built in: the user's settings choose the embedded stand-in or SQL Server
    // at sign-in.
    hospitaldb::install();

    // The program folder and the user settings file both come from where the executable lies, not
    // from the working directory.
    const QString folder = QCoreApplication::applicationDirPath();
    ProgramPaths paths;
    paths.programFolder = folder;
    paths.userSettingsFile = QDir(folder).filePath(QStringLiteral("user-component.ini"));
    paths.instanceLockFile = program::InstanceLock::defaultFile();

    Program program(box, host, paths);
    shell::registerHandoffs();
    // Any end the program asks for exits the process at once with the given code.
    program.setEndHandler([](int code) {
        // Ending the program writes and closes nothing first.
        std::exit(code);
    });
    shell::frmMain window(program);
    ui::named(window);
    // Any exception thrown while loading is reported through the screen message box, and the
    // process exits with 1 before the window is shown.
    try {
        if (!window.Form_Load())
            return program.exitCode();
    } catch (...) {
        ui::Guard::reportUnhandled(box, ui::Guard::currentExceptionText());
        return 1;
    }
    window.showMaximized();
    return app.exec();
}
