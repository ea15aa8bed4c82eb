// The floor under the program's launch: the bare Qt Widgets program of bench_empty_window with
// one line edit in its window. Laying out the first text starts the font system, which every
// window that shows text pays once. Timed from outside like the empty window:
//   VELMOR_EXIT_AT_FIRST_WINDOW=1 QT_QPA_PLATFORM=offscreen ./build/bin/bench_lineedit_window
#include "platform/ui/FirstWindowExit.h"
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::FirstWindowExit::installWhenAsked();
    QWidget window;
    window.resize(347, 120);
    QLineEdit edit(&window);
    edit.setGeometry(10, 10, 200, 24);
    window.show();
    return app.exec();
}
