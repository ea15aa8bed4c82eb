// The salted hash that the stand-in keeps of each access code in place of the code itself.
#include "hospitaldb/PasswordHash.h"
#include <QTest>

class TestPasswordHash : public QObject {
    Q_OBJECT
private slots:
    // A password confirmed once is remembered; the memory never lets a wrong password through,
    // nor the old password once the stored hash changed.
    void aConfirmedPasswordIsRememberedForItsStoredHashOnly()
    {
        const QByteArray salt = hospitaldb::newSalt();
        const QByteArray stored = hospitaldb::passwordHash(QStringLiteral("n1ght-shift"), salt);
        const struct { const char* password; QByteArray salt, hash; bool matches; } cases[] = {
            {"n1ght-shift", salt, stored, true},
            {"n1ght-shift", salt, stored, true},     // remembered
            {"N1GHT-SHIFT", salt, stored, false},
            {"n1ght-shift ", salt, stored, false},
            {"", salt, stored, false},
            {"n1ght-shift", salt, QByteArray(), false},
            {"n1ght-shift", salt, hospitaldb::passwordHash(QStringLiteral("day-shift"), salt), false},
            {"n1ght-shift", "other", stored, false},
        };
        for (const auto& c : cases)
            QVERIFY2(hospitaldb::passwordMatches(QString::fromLatin1(c.password), c.salt, c.hash) == c.matches, c.password);
    }
};

QTEST_MAIN(TestPasswordHash)
#include "tst_password_hash.moc"
