// The access-code scrambler of the second sign-in.
#include "platform/security/ScrambleCode.h"
#include <QTest>

// Each scramble row runs ScrambleCode in mode "E" with the default key and compares the result
// with a fixed expected text; the round-trip rows further down need no expected text.
class TestScrambleCode : public QObject {
    Q_OBJECT
private slots:
    // The expected texts begin with the same two characters whatever the input and add two
    // characters per input character; a field of one digit is padded with a blank rather than a
    // zero, as the rows for "aa", 0xFA and 0xF4 show.
    void scrambles_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("scrambled");
        QTest::newRow("empty is the seed alone") << QString() << "5B";
        QTest::newRow("one character") << "A" << "5BCC";
        QTest::newRow("lower case differs") << "a" << "5BEC";
        QTest::newRow("the second byte has one digit") << "aa" << "5BEC 2";
        QTest::newRow("the first byte has one digit") << QString(QChar(0xFA)) << "5B 6";
        QTest::newRow("zero byte is a blank and 0") << QString(QChar(0xF4)) << "5B 0";
        QTest::newRow("a password") << "nurse1" << "5B9943FA38D858";
        QTest::newRow("equal characters differ by position") << "AAAAAAAAAAAAAAA" << "5BCC42CC58DC4CC64DDD4BDE65EA7CF1";
        QTest::newRow("longer than the key starts the key again")
            << "ABCDEFGHIJKLMNOPQ" << "5BCC43C958D84DDF6DE564FD F10 E112E29";
        // Both characters lie outside ASCII, yet the expected text has one two-character field
        // each, six characters in all, so each character is scrambled as one byte.
        QTest::newRow("ANSI codes, not Unicode") << QStringLiteral("é€") << "5B15D9";
    }
    void scrambles()
    {
        QFETCH(QString, code);
        QFETCH(QString, scrambled);
        const QString out = security::ScrambleCode(QStringLiteral("E"), security::defaultScrambleKey(), code);
        QCOMPARE(out, scrambled);
        // Checks the length rule on every row, 2 + 2 × characters; for example "nurse1" gives 14.
        QCOMPARE(out.size(), 2 + 2 * code.size());
    }

    void descrambleUndoesScramble_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("letters and digits") << "Nurse-01";
        QTest::newRow("one-digit fields") << "aa";
        QTest::newRow("past the key") << "correct horse battery staple";
        QTest::newRow("accented") << QStringLiteral("señor€");
        QTest::newRow("every printable character")
            << QString::fromLatin1(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~");
    }
    void descrambleUndoesScramble()
    {
        QFETCH(QString, code);
        // The one-character key is shorter than every code listed, so each round trip also runs
        // past the end of the key.
        for (const QString& key : {security::defaultScrambleKey(), QStringLiteral("K")}) {
            const QString scrambled = security::ScrambleCode(QStringLiteral("E"), key, code);
            // Mode "D" on the scrambled text must give back the code exactly, accented characters
            // included.
            QCOMPARE(security::ScrambleCode(QStringLiteral("D"), key, scrambled), code);
        }
    }

    void otherModesGiveNothing()
    {
        // Mode letters are case-sensitive: "e" gives an empty string just as the unknown "X" does.
        QCOMPARE(security::ScrambleCode(QStringLiteral("e"), security::defaultScrambleKey(), QStringLiteral("abc")), QString());
        QCOMPARE(security::ScrambleCode(QStringLiteral("X"), security::defaultScrambleKey(), QStringLiteral("abc")), QString());
    }
};

QTEST_MAIN(TestScrambleCode)
#include "tst_scramblecode.moc"
