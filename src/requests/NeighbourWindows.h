#pragma once
#include <QString>
#include <functional>

class Program;

namespace datasheet::orders {
class OrderGrid;
}

// What the department requests use of the nurse datasheet. Each is a seam: the issue that
// builds the datasheet window connects it here. Until then the datasheet's values are the ones
// its load would take (the selected patient) and its orders live in DatasheetFallback.
namespace requests {

// The datasheet's banner boxes txtPno (hospital number) and txtId (admission number); reading
// them loads the datasheet when it is not loaded.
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
