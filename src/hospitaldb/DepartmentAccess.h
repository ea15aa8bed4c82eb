#pragma once
#include "platform/db/Forward.h"
#include <QString>

namespace hospitaldb {

// Gives an employee an access code for a station, for the second sign-in. The server keeps
// only a salted hash of the code as the program sends it (scrambled with `key`).
void setDepartmentAccess(db::Connection& connection, const QString& employeeId, const QString& stationCode,
                         const QString& accessCode, const QString& key);

} // namespace hospitaldb
