#pragma once
#include <QString>

namespace db {
class Connection;
}

// What the nurse work screen and the request saves read of the hemodialysis records.
namespace datasheet {

// The hemodialysis master's patient type; "" without a row or a value.
QString GetHemoPatientType(db::Connection& connection, const QString& idNum);
// The first request number of HemoDialysis..tbNurseHemoSlip plus 1, "" without a row. Reads only.
QString NextRequestNum(db::Connection& connection);

} // namespace datasheet
