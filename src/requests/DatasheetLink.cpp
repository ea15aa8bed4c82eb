/*
 * Answers the request windows' questions about the nurse datasheet. When the datasheet window is
 * loaded, it reads and writes that window's boxes and grid. Otherwise it falls back to the
 * SelectedPatient shared state and to a DatasheetFallback kept in program state. Orders are always
 * handed out as the fallback copy, refreshed from a loaded screen on each datasheetOrders call.
 * After editing them, a caller must call datasheetOrdersChanged to push the copy back onto the
 * screen.
 */
#include "requests/DatasheetLink.h"
#include "datasheet/frmFinal.h"
#include "datasheet/orders/ExamOrders.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/SharedState.h"
#include <QFrame>
#include <QLineEdit>

namespace requests {

namespace {
// What the datasheet holds while its window is not loaded (a request window opened from the
// main window), and the copy of its orders while a request window works on them.
struct DatasheetFallback {
    datasheet::orders::OrderGrid orders;
    QString diet;
};

// Returns null when the datasheet window is not loaded; every function below branches on this to
// choose screen or fallback.
datasheet::frmFinal* loadedDatasheet(Program& program)
{
    return program::isLoaded<datasheet::frmFinal>(program) ? &program::window<datasheet::frmFinal>(program) : nullptr;
}

QLineEdit* dietBox(datasheet::frmFinal& screen)
{
    // Found by object name inside the banner frame; null when no such child exists, and the diet
    // functions then use the fallback.
    return screen.fraBanner->findChild<QLineEdit*>(QStringLiteral("txtAdiet"));
}
} // namespace

DatasheetPatient datasheetPatient(Program& program)
{
    if (datasheet::frmFinal* screen = loadedDatasheet(program))
        return {screen->txtPno->text(), screen->txtId->text()};
    const SelectedPatient& selected = program::state<SelectedPatient>(program);
    return {selected.SelectedHospNum, selected.SelectedIdNum};
}

QString datasheetRoomClass(Program& program)
{
    if (datasheet::frmFinal* screen = loadedDatasheet(program))
        return screen->RoomClassID;
    return program::state<SelectedPatient>(program).RoomClassID;
}

datasheet::orders::OrderGrid& datasheetOrders(Program& program)
{
    DatasheetFallback& fallback = program::state<DatasheetFallback>(program);
    // Each call overwrites the copy from the screen, so edits to an earlier copy that were not
    // pushed back are lost.
    if (datasheet::frmFinal* screen = loadedDatasheet(program))
        fallback.orders = screen->orders();
    return fallback.orders;
}

void datasheetOrdersChanged(Program& program)
{
    // Without a loaded screen there is nothing to show, and the edited orders stay only in the
    // fallback.
    if (datasheet::frmFinal* screen = loadedDatasheet(program))
        screen->setOrders(program::state<DatasheetFallback>(program).orders);
}

QString datasheetDiet(Program& program)
{
    if (datasheet::frmFinal* screen = loadedDatasheet(program))
        if (QLineEdit* box = dietBox(*screen))
            return box->text();
    // Reached when the window is not loaded or has no diet box.
    return program::state<DatasheetFallback>(program).diet;
}

void setDatasheetDiet(Program& program, const QString& diet)
{
    if (datasheet::frmFinal* screen = loadedDatasheet(program))
        if (QLineEdit* box = dietBox(*screen)) {
            box->setText(diet);
            return;
        }
    // A set made while the box exists does not touch the fallback, which keeps whatever value it
    // held before.
    program::state<DatasheetFallback>(program).diet = diet;
}

} // namespace requests
