#pragma once
#include <QByteArray>
#include <QString>

namespace hospitaldb {

// Salted, iterated SHA-256 of a password or access code, in hexadecimal; the server keeps only
// this and the salt.
QByteArray passwordHash(const QString& password, const QByteArray& salt);
// A new random salt, in hexadecimal.
QByteArray newSalt();

// Whether the password hashes to the expected value under the salt (never for an empty hash).
// A password once confirmed against a stored hash is remembered for the rest of the run as a
// keyed digest (the key is random and lives in memory only), so a nurse confirming one line
// after another does not pay the iterated hash again; a wrong password always pays it in full.
bool passwordMatches(const QString& password, const QByteArray& salt, const QByteArray& expected);

} // namespace hospitaldb
