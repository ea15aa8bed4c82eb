#pragma once
#include <QString>
#include <functional>

class Program;

namespace datasheet::orders {
class OrderGrid;
}

// What the department requests use of the nurse datasheet: its boxes while it is loaded,
// otherwise the values its load would take (the selected patient).
namespace requests {

// The datasheet's banner boxes txtPno (hospital number) and txtId (admission number).
struct DatasheetPatient {
    QString hospNum;
    QString idNum;
};
DatasheetPatient datasheetPatient(Program& program);

// The datasheet's RoomClassID (the patient's room rate class letter).
QString datasheetRoomClass(Program& program);

// The datasheet's orders grid mshflexOrders, and what the datasheet does once rows were
// written into it (it shows them).
datasheet::orders::OrderGrid& datasheetOrders(Program& program);
void datasheetOrdersChanged(Program& program);

// The datasheet's diet box txtAdiet.
QString datasheetDiet(Program& program);
void setDatasheetDiet(Program& program, const QString& diet);

} // namespace requests
