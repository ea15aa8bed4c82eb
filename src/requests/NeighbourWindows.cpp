/*
 * Gives the request windows the datasheet's values without ever consulting a datasheet window. The
 * patient and room class come from SelectedPatient; the orders and diet come from a
 * DatasheetFallback kept in program state, so they persist between calls.
 */
#include "requests/NeighbourWindows.h"
#include "datasheet/orders/ExamOrders.h"
#include "shell/Program.h"
#include "shell/SharedState.h"

namespace requests {

namespace {
// What the datasheet would hold while its window is not part of the program.
struct DatasheetFallback {
    datasheet::orders::OrderGrid orders;
    QString diet;
};
} // namespace

DatasheetPatient datasheetPatient(Program& program)
{
    const SelectedPatient& selected = program.state<SelectedPatient>();
    return {selected.SelectedHospNum, selected.SelectedIdNum};
}

QString datasheetRoomClass(Program& program)
{
    return program.state<SelectedPatient>().RoomClassID;
}

datasheet::orders::OrderGrid& datasheetOrders(Program& program)
{
    // The reference lives in program state, so writes through it are what later calls read.
    return program.state<DatasheetFallback>().orders;
}

// No window exists to refresh, so this does nothing.
void datasheetOrdersChanged(Program&) {}

QString datasheetDiet(Program& program)
{
    return program.state<DatasheetFallback>().diet;
}

void setDatasheetDiet(Program& program, const QString& diet)
{
    program.state<DatasheetFallback>().diet = diet;
}

} // namespace requests
