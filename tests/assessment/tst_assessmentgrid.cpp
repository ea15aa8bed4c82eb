// The assessment grid's floating entry box: the key filters per column and the cursor's moves.
#include "assessment/AssessmentGrid.h"
#include <QTest>

using namespace assessment;

class TestAssessmentGrid : public QObject {
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("department lb") << 1 << "lb" << "LB";
        QTest::newRow("code upper-cased") << 2 << "cbc" << "CBC";
        QTest::newRow("apostrophe in code") << 2 << "o'k" << "OK";
        // The quantity drops no key: a dropped key joined the digits into another number
        // ("2x.5" was 25). What is typed is read whole by the number reader at Enter.
        QTest::newRow("apostrophe in quantity") << 5 << "1'2" << "1'2";
        QTest::newRow("letters in quantity") << 5 << "2x.5" << "2x.5";
        QTest::newRow("backspace passes quantity") << 5 << QString(QChar(8)) << QString(QChar(8));
        QTest::newRow("price: no filter") << 4 << "1,5a" << "1,5a";
        QTest::newRow("stat: no filter, lower kept") << 11 << "y" << "y";
    }
    void keys()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const ui::FloatingBoxRules rules(AssessmentGridSettings());
        QString box;
        for (QChar key : typed)
            if (const auto c = rules.filterKey(column, key))
                box += *c;
        QCOMPARE(box, shown);
    }

    // The decimal point reaches the quantity in either grid: the assessment's quantity keeps
    // two decimals, and a dropped point made "0.5" into 5.
    void packageGridAcceptsDecimalPoint()
    {
        ui::FloatingBoxSettings s = AssessmentGridSettings();
        s.digitKeys = QStringLiteral("1234567890.");
        QVERIFY(ui::FloatingBoxRules(s).filterKey(5, QLatin1Char('.')).has_value());
        QVERIFY(ui::FloatingBoxRules(AssessmentGridSettings()).filterKey(5, QLatin1Char('.')).has_value());
    }

    // Over the SKIP states: where the cursor lands, whether a row is added, the 8-row limit.
    void moveNextCell_data()
    {
        QTest::addColumn<QList<int>>("opened");   // columns whose SKIP is cleared
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toColumn");
        QTest::addColumn<bool>("addRow");
        QTest::addColumn<bool>("limit");
        QTest::newRow("department to code") << QList<int>{} << 1 << 1 << 1 << 1 << 2 << false << false;
        QTest::newRow("code to quantity") << QList<int>{} << 1 << 2 << 1 << 1 << 5 << false << false;
        QTest::newRow("typed price opens 4") << QList<int>{4} << 1 << 2 << 1 << 1 << 4 << false << false;
        QTest::newRow("amount-only department") << QList<int>{6} << 1 << 1 << 1 << 1 << 2 << false << false;
        QTest::newRow("stat open after quantity") << QList<int>{11} << 1 << 5 << 1 << 1 << 11 << false << false;
        QTest::newRow("last column wraps, new row") << QList<int>{} << 1 << 5 << 1 << 2 << 1 << true << false;
        QTest::newRow("wraps within the grid") << QList<int>{} << 3 << 5 << 5 << 4 << 1 << false << false;
        QTest::newRow("row 8 is the limit") << QList<int>{} << 8 << 5 << 8 << 8 << 5 << false << true;
        QTest::newRow("row 7 of 8 moves on") << QList<int>{} << 7 << 5 << 8 << 8 << 1 << false << false;
        QTest::newRow("10 rows after a package grow") << QList<int>{} << 10 << 5 << 10 << 11 << 1 << true << false;
    }
    void moveNextCell()
    {
        QFETCH(QList<int>, opened);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, rowCount);
        QFETCH(int, toRow);
        QFETCH(int, toColumn);
        QFETCH(bool, addRow);
        QFETCH(bool, limit);
        ui::FloatingBoxRules rules(AssessmentGridSettings());
        for (int c : opened)
            rules.setSkip(c, false);
        const auto move = rules.MoveNextCell(row, column, rowCount);
        QCOMPARE(move.row, toRow);
        QCOMPARE(move.column, toColumn);
        QCOMPARE(move.addRow, addRow);
        QCOMPARE(move.limitReached, limit);
    }

    void tables()
    {
        const ui::FloatingBoxRules rules(AssessmentGridSettings());
        QVERIFY(rules.lookup(2));
        QVERIFY(!rules.lookup(1));
        QCOMPARE(rules.keys(4), int(ui::FloatingBoxSettings::Price));
        QCOMPARE(rules.keys(6), int(ui::FloatingBoxSettings::NoFilter));
        for (int c : {0, 1, 2, 5})
            QVERIFY(!rules.skip(c));
        for (int c : {3, 4, 6, 11, 13})
            QVERIFY(rules.skip(c));
    }
};

QTEST_MAIN(TestAssessmentGrid)
#include "tst_assessmentgrid.moc"
