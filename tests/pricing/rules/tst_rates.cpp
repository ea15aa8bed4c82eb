// The rate rules without a window: the switches they are given decide which time tests run,
// the base price is the one passed, and every answer comes from the server's clock and rows.
#include "pricing/rules/Rates.h"
#include "support/core/DataFolder.h"
#include "support/core/DbHelpers.h"
#include <QTest>

using namespace testing;

class TestRates : public QObject {
    Q_OBJECT

    // A weekend window of 17:00 to 08:00, a holiday on Saturday 26 December 2026 and a settings
    // row with every switch on.
    std::unique_ptr<DataFolder> m_f;
    db::ConnectionPtr m_user;

private slots:
    void initTestCase()
    {
        m_f = std::make_unique<DataFolder>();
        m_f->addHospitalRow({{QStringLiteral("dtWeekendStartMarkup"), QStringLiteral("1900-01-01 17:00:00.000")},
                             {QStringLiteral("dtWeekendEndMarkup"), QStringLiteral("1900-01-01 08:00:00.000")}});
        m_f->db().execute(QStringLiteral("insert into BUILD_FILE..tbcoHolidays (HolidayDate, HolidayName, isFixed)"
                                         " values ('2026-12-26 00:00:00.000', 'Test', 0)"));
        m_f->db().execute(QStringLiteral("delete from HEMODIALYSIS..tbHemo_settings"));
        m_f->db().execute(QStringLiteral(
            "insert into HEMODIALYSIS..tbHemo_settings (isAllowAfterFivePMRate, isAllowWeekendRate, HolidayRate, AfterFivePmRate,"
            " WeekendRate, WeekendAfterFive, HolidayAndWeekend, HolidayAndAfterFivePmRate, MaxMarkupRate, isForBIR)"
            " values (1, 1, 10, 15, 12, 20, 22, 25, 30, 1)"));
        m_user = m_f->openConnection();
    }
    void cleanupTestCase()
    {
        m_user.reset();
        m_f.reset();
    }

    // The loader fills the set it is given and nothing else.
    void loadFillsTheGivenSet()
    {
        pricing::RateSettings loaded;
        pricing::LoadRateSettings(*m_user, loaded);
        QVERIFY(loaded.isAllowAfterFivePMRate && loaded.isAllowWeekendRate && loaded.isForBIR);
        QVERIFY(!loaded.ActivatePNF && !loaded.isAllowNewHemoStatRate);
    }

    void caseAndPrice_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<bool>("afterFive");   // the switches passed, whatever the row says
        QTest::addColumn<bool>("weekend");
        QTest::addColumn<double>("base");
        QTest::addColumn<QString>("markupCase");
        QTest::addColumn<double>("price");
        const QDateTime holidayEvening(QDate(2026, 12, 26), QTime(18, 0));
        QTest::newRow("every switch on") << holidayEvening << true << true << 200.0 << "7" << 260.0;
        QTest::newRow("after 5 PM switched off") << holidayEvening << false << true << 200.0 << "5" << 244.0;
        QTest::newRow("weekend switched off") << holidayEvening << true << false << 200.0 << "6" << 250.0;
        QTest::newRow("both off: the holiday alone") << holidayEvening << false << false << 100.0 << "1" << 110.0;
        QTest::newRow("a plain Wednesday morning") << QDateTime(QDate(2026, 12, 16), QTime(10, 0)) << true << true << 80.0 << "X"
                                                   << 80.0;
    }
    void caseAndPrice()
    {
        QFETCH(QDateTime, when);
        QFETCH(bool, afterFive);
        QFETCH(bool, weekend);
        QFETCH(double, base);
        QFETCH(QString, markupCase);
        QFETCH(double, price);
        pricing::RateSettings switches;
        switches.isAllowAfterFivePMRate = afterFive;
        switches.isAllowWeekendRate = weekend;
        m_f->server().freezeAt(when);
        QCOMPARE(pricing::IsAfterFivePM(*m_user, switches), afterFive && when.time() > QTime(17, 0));
        QCOMPARE(pricing::GetMarkupCase(*m_user, switches), markupCase);
        QCOMPARE(pricing::ComputeMarkupPrice(*m_user, switches, base), price);
    }
};

QTEST_MAIN(TestRates)
#include "tst_rates.moc"
