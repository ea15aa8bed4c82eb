// The key filter upper-cases every letter a user types, accented letters included, and leaves
// every other key as it was.
#include "platform/components/KeyPress.h"
#include <QTest>

class TestKeyFilter : public QObject {
    Q_OBJECT
private slots:
    // Both columns hold character codes: a plain and accented lower-case letters, a capital, a
    // digit, Enter, Backspace, sharp s, and 0 for no key.
    void upperCasesEveryLetter_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("expected");
        QTest::newRow("a to z") << int('q') << int('Q');
        QTest::newRow("n with tilde") << 0x00F1 << 0x00D1;
        QTest::newRow("u with diaeresis") << 0x00FC << 0x00DC;
        QTest::newRow("e with acute") << 0x00E9 << 0x00C9;
        QTest::newRow("capital stays") << 0x00D1 << 0x00D1;
        QTest::newRow("digit") << int('7') << int('7');
        QTest::newRow("Enter") << 13 << 13;
        QTest::newRow("Backspace") << 8 << 8;
        // Sharp s stays as typed, since its capital is not a single character the filter could
        // return.
        QTest::newRow("sharp s has no one-letter capital") << 0x00DF << 0x00DF;
        QTest::newRow("no key") << 0 << 0;
    }
    void upperCasesEveryLetter()
    {
        QFETCH(int, typed);
        QFETCH(int, expected);
        components::KeyPress keys;
        // AllUppers and UpperCase must answer alike for every code.
        QCOMPARE(keys.AllUppers(typed), expected);
        QCOMPARE(keys.UpperCase(typed), expected);
    }
};

QTEST_MAIN(TestKeyFilter)
#include "tst_keyfilter.moc"
