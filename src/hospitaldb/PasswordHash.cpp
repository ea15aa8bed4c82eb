/*
 * Hashes a password as 10000 rounds of SHA-256, each round over the salt and the previous digest,
 * and checks passwords against stored hashes. Confirmed matches are remembered for the run as
 * digests under a random in-memory key, so a repeated correct password skips the rounds.
 */
#include "hospitaldb/PasswordHash.h"
#include <QCryptographicHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>

namespace hospitaldb {

QByteArray passwordHash(const QString& password, const QByteArray& salt)
{
    // Round one hashes the salt followed by salt and password; the answer is the 32-byte digest
    // written as 64 hex characters.
    QByteArray digest = salt + password.toUtf8();
    for (int i = 0; i < 10000; ++i)
        digest = QCryptographicHash::hash(salt + digest, QCryptographicHash::Sha256);
    return digest.toHex();
}

QByteArray newSalt()
{
    // 16 random bytes from the system generator, answered as 32 hex characters.
    QByteArray salt(16, Qt::Uninitialized);
    for (char& c : salt)
        c = char(QRandomGenerator::system()->bounded(256));
    return salt.toHex();
}

namespace {

// Comparison in time independent of where the two texts first differ.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // Only a length mismatch returns early, which tells no more than the stored hash's length.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

struct ConfirmedPasswords {
    QMutex mutex;
    QByteArray key;
    QSet<QByteArray> digests;

    ConfirmedPasswords() : key(32, Qt::Uninitialized)
    {
        for (char& c : key)
            c = char(QRandomGenerator::system()->bounded(256));
    }
    QByteArray digest(const QString& password, const QByteArray& salt, const QByteArray& expected) const
    {
        // The random key leads, so the digest tells nothing without it.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(key);
        hash.addData(salt);
        // The zero bytes keep the fields apart, so salt "ab" with hash "c" and salt "a" with hash
        // "bc" give different digests.
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(expected);
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(password.toUtf8());
        return hash.result();
    }
};

ConfirmedPasswords& confirmed()
{
    static ConfirmedPasswords cache;
    return cache;
}

} // namespace

bool passwordMatches(const QString& password, const QByteArray& salt, const QByteArray& expected)
{
    if (expected.isEmpty()) {
        // The full hash is still spent, so a missing stored hash takes as long to refuse as a
        // wrong password.
        passwordHash(password, salt);
        return false;
    }
    ConfirmedPasswords& cache = confirmed();
    const QByteArray digest = cache.digest(password, salt, expected);
    {
        QMutexLocker lock(&cache.mutex);
        if (cache.digests.contains(digest))
            return true;
    }
    if (!sameBytes(passwordHash(password, salt), expected))
        return false;
    QMutexLocker lock(&cache.mutex);
    // A handful of employees sign in at one station; an unusual number starts the memory afresh.
    if (cache.digests.size() >= 256)
        cache.digests.clear();
    cache.digests.insert(digest);
    return true;
}

} // namespace hospitaldb
