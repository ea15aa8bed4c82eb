#pragma once
#include <memory>

// The database layer's names for headers that only pass a connection or a recordset along:
// include Connection.h or Recordset.h where their members are used.
namespace db {
class Backend;
class Connection;
class Recordset;
class Transaction;
using ConnectionPtr = std::shared_ptr<Connection>;
}
