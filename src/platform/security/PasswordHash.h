#pragma once
#include <QByteArray>
#include <QString>

namespace security {

// Salted, iterated SHA-256 of a password or access code, in hexadecimal; the server keeps only
// this and the salt.
QByteArray passwordHash(const QString& password, const QByteArray& salt);
// A new random salt, in hexadecimal.
QByteArray newSalt();

} // namespace security
