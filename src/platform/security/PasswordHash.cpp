/*
 * Derives password hashes by rehashing the salt plus the previous digest ten thousand times with
 * SHA-256, and makes random salts.
 */
#include "platform/security/PasswordHash.h"
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace security {

QByteArray passwordHash(const QString& password, const QByteArray& salt)
{
    QByteArray digest = salt + password.toUtf8();
    for (int i = 0; i < 10000; ++i)
        digest = QCryptographicHash::hash(salt + digest, QCryptographicHash::Sha256);
    return digest.toHex();
}

QByteArray newSalt()
{
    QByteArray salt(16, Qt::Uninitialized);
    for (char& c : salt)
        c = char(QRandomGenerator::system()->bounded(256));
    // Sixteen random bytes become 32 hex characters, and passwordHash mixes in this hex text as
    // the salt.
    return salt.toHex();
}

} // namespace security
