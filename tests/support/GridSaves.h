#pragma once
#include "platform/program/ProgramWindows.h"
#include "support/Fixture.h"
#include <QMap>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>

namespace ui {
class FlexGrid;
}

namespace testing {

// A grid that takes numbers, as a user fills one line of it and saves: the window opened afresh
// and ready for the line (its patient, its doctor), the line typed or given to row 1, the button
// that saves, and the numbers the save stored for the line, by the grid's column. `run` tells
// the two saves apart where the line needs a key of its own (a new package's code).
struct GridSave {
    QString window;   // as programWindows names it
    QString grid;     // the grid's objectName
    std::function<QWidget*(Fixture& f, int run)> open;
    std::function<void(QWidget* window, ui::FlexGrid* grid)> enterLine;
    std::function<void(QWidget* window)> save;
    // The statement that finds the lines saved, the latest first, and the grid's column of each
    // number it reads; its values, by the run.
    QString stored;
    QMap<int, QString> storedColumns;
    std::function<QVariantList(int run)> storedValues = [](int) { return QVariantList(); };
    int rowsAdded = 1;   // by a save of the line (a package's lines are written again)
};

// The grids that take numbers, each as a user fills one line of it and saves.
QList<GridSave> gridSaves();

// Row 1's cells, as a line entered shows them; the grid keeps one empty row below it.
void giveLine(ui::FlexGrid* grid, const QMap<int, QString>& cells, int rows = 3);

// Makes the patient the current one, as the patient search shows it in the main window's banner.
void bannerPatient(Fixture& f, const QString& id, const QString& hosp, const QString& kind, const QString& name = QStringLiteral("PATIENT"));

// The program's shared window of class W, unloaded and built afresh, shown off screen.
template <class W> W* reopened(Fixture& f)
{
    program::unload<W>(*f.program);
    W& w = program::window<W>(*f.program);
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    return &w;
}

} // namespace testing
