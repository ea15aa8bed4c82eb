#include "platform/ui/NumberText.h"
#include <QTest>

// Money as the windows and the printouts show it: one exact rounding, half away from zero at
// the pattern's last decimal, for every value a double holds to the cent.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        const QString cents = QStringLiteral("0.00"), grouped = QStringLiteral("#,##0.00");
        QTest::newRow("ten billion") << 10000000000.0 << grouped << "10,000,000,000.00";
        QTest::newRow("five billion") << 5000000000.0 << cents << "5000000000.00";
        QTest::newRow("twelve billion and cents") << 12345678901.23 << cents << "12345678901.23";
        QTest::newRow("largest cents a double holds") << 70000000000000.01 << grouped << "70,000,000,000,000.01";
        QTest::newRow("fourteen digits") << 12345678901234.56 << grouped << "12,345,678,901,234.56";
        QTest::newRow("half cent up") << 0.125 << cents << "0.13";
        QTest::newRow("half cent below binary") << 2.675 << cents << "2.68";
        QTest::newRow("half cent 1.005") << 1.005 << cents << "1.01";
        QTest::newRow("half cent of billions") << 5000000000.005 << cents << "5000000000.01";
        QTest::newRow("negative half cent") << -0.125 << cents << "-0.13";
        QTest::newRow("negative under a half cent") << -0.004 << cents << "0.00";
        QTest::newRow("product noise") << 3 * 0.335 << cents << "1.01";
        QTest::newRow("sum noise") << 0.1 + 0.2 << cents << "0.30";
        QTest::newRow("under a half cent") << 0.124999 << cents << "0.12";
        QTest::newRow("carry into a new digit") << 999.995 << grouped << "1,000.00";
        QTest::newRow("whole half") << 2.5 << "0" << "3";
        QTest::newRow("whole negative half") << -2.5 << "0" << "-3";
        QTest::newRow("grouped whole") << 1234567.5 << "#,##0" << "1,234,568";
        QTest::newRow("no integer digit") << 0.5 << "####.00" << ".50";
        QTest::newRow("zero without integer digit") << 0.0 << "####.00" << ".00";
        QTest::newRow("grouped small") << 999.0 << grouped << "999.00";
        QTest::newRow("grouped negative") << -1500.5 << grouped << "-1,500.50";
        QTest::newRow("tiny") << 0.000001 << cents << "0.00";
    }
    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        QCOMPARE(ui::formatNumber(value, pattern), shown);
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
