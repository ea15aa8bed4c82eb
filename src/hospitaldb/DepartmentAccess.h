#pragma once
#include "platform/db/Forward.h"
#include <QByteArray>
#include <QString>

namespace hospitaldb {

// Gives an employee an access code for a station, for the second sign-in. The server keeps
// only a salted hash of the code as the program sends it (scrambled with `key`).
void setDepartmentAccess(db::Connection& connection, const QString& employeeId, const QString& stationCode,
                         const QString& accessCode, const QString& key);

// The same with a salt of the caller's (setDepartmentAccess draws a new random one), and the
// hash it stores: for data set up again and again with the same codes (the tests' employees),
// whose hash the caller may keep instead of paying the iterated hash each time.
QByteArray departmentAccessHash(const QString& accessCode, const QString& key, const QByteArray& salt);
void storeDepartmentAccess(db::Connection& connection, const QString& employeeId, const QString& stationCode,
                           const QByteArray& hash, const QByteArray& salt);

} // namespace hospitaldb
