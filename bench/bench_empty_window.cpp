// The bare launch that start-up is measured against: a Qt Widgets program that shows one empty
// window. Timed from outside with VELMOR_EXIT_AT_FIRST_WINDOW set beside the program itself:
//   VELMOR_EXIT_AT_FIRST_WINDOW=1 QT_QPA_PLATFORM=offscreen ./build/bin/bench_empty_window
#include "platform/ui/FirstWindowExit.h"
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::FirstWindowExit::installWhenAsked();
    QWidget window;
    window.resize(347, 120);
    window.show();
    return app.exec();
}
