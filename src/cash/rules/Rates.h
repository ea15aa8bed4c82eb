#pragma once
#include <QString>

namespace db {
class Connection;
class Recordset;
}

namespace cash {

// The items and rates of a revenue center with items (Hemodialysis..spDorvan_Rates).
db::Recordset DepartmentRates(db::Connection& connection, const QString& revenueId);

} // namespace cash
