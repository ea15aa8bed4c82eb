// The rate switches and the time-based mark-up rules, on the server's clock.
#include "pricing/RateSettings.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramValues.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include <QTest>

using namespace testing;

namespace {

const QString kHoliday = QStringLiteral("Build_file..Build_GetHolidayToday");

// A started program with a settings row, the hospital row's weekend window and two holidays:
// Saturday 26 December 2026 and Wednesday 30 December 2026.
struct Pricing {
    Fixture f;
    Program* p = nullptr;
    Pricing()
    {
        f.addEmployee(QStringLiteral("TEST01"), QStringLiteral("secret"));
        f.allRights(QStringLiteral("TEST01"));
        f.addHospitalRow({{QStringLiteral("dtWeekendStartMarkup"), QStringLiteral("1900-01-01 12:01:00.000")},
                          {QStringLiteral("dtWeekendEndMarkup"), QStringLiteral("1900-01-01 11:59:59.000")}});
        if (!f.start())
            qFatal("start-up failed");
        p = f.program.get();
        for (const char* day : {"2026-12-26 00:00:00.000", "2026-12-30 00:00:00.000"})
            f.db().execute(QStringLiteral("insert into BUILD_FILE..tbcoHolidays (HolidayDate, HolidayName, isFixed) values (?, 'Test', 0)"),
                           {QString::fromLatin1(day)});
        settings(1, 1);
    }
    void settings(int afterFive, int weekend)
    {
        f.db().execute(QStringLiteral("delete from HEMODIALYSIS..tbHemo_settings"));
        f.db().execute(QStringLiteral(
            "insert into HEMODIALYSIS..tbHemo_settings (isAllowAfterFivePMRate, isAllowWeekendRate, HolidayRate, AfterFivePmRate,"
            " WeekendRate, WeekendAfterFive, HolidayAndWeekend, HolidayAndAfterFivePmRate, MaxMarkupRate, isForBIR)"
            " values (?, ?, 10, 15, 12, 20, 22, 25, 30, 1)"), {afterFive, weekend});
        pricing::LoadRateSettings(*p);
    }
    void at(const QString& when) { f.server().freezeAt(QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm:ss"))); }
    int holidayCalls() { return callCount(f.server(), kHoliday); }
};

} // namespace

class TestMarkup : public QObject {
    Q_OBJECT
    // One started program for the table-driven cases; each row sets what it needs.
    std::unique_ptr<Pricing> m_shared;

private slots:
    void initTestCase() { m_shared = std::make_unique<Pricing>(); }
    void cleanupTestCase() { m_shared.reset(); }

    void markupCase_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<int>("switches");   // both the after-5 PM and the weekend switch
        QTest::addColumn<QString>("markupCase");
        QTest::addColumn<double>("price");   // of a base price of 200
        QTest::newRow("holiday Saturday evening") << "2026-12-26 18:00:00" << 1 << "7" << 260.0;
        QTest::newRow("holiday Saturday morning") << "2026-12-26 10:00:00" << 1 << "5" << 244.0;
        QTest::newRow("holiday Wednesday evening") << "2026-12-30 18:00:00" << 1 << "6" << 250.0;
        QTest::newRow("holiday Wednesday morning") << "2026-12-30 10:00:00" << 1 << "1" << 220.0;
        QTest::newRow("plain Sunday night") << "2026-12-13 20:00:00" << 1 << "4" << 240.0;
        QTest::newRow("plain Saturday morning") << "2026-12-12 08:00:00" << 1 << "3" << 224.0;
        QTest::newRow("Saturday between the window's ends") << "2026-12-12 12:00:30" << 1 << "X" << 200.0;
        QTest::newRow("plain Friday evening") << "2026-12-18 20:00:00" << 1 << "2" << 230.0;
        QTest::newRow("17:00:00 is not after 5 PM") << "2026-12-16 17:00:00" << 1 << "X" << 200.0;
        QTest::newRow("17:00:01 is") << "2026-12-16 17:00:01" << 1 << "2" << 230.0;
        QTest::newRow("23:59:59 is") << "2026-12-16 23:59:59" << 1 << "2" << 230.0;
        QTest::newRow("midnight is not") << "2026-12-16 00:00:00" << 1 << "X" << 200.0;
        QTest::newRow("switches off, holiday Saturday evening") << "2026-12-26 18:00:00" << 0 << "1" << 220.0;
        QTest::newRow("switches off, Sunday night") << "2026-12-13 20:00:00" << 0 << "X" << 200.0;
    }
    void markupCase()
    {
        QFETCH(QString, when);
        QFETCH(int, switches);
        QFETCH(QString, markupCase);
        QFETCH(double, price);
        Pricing& s = *m_shared;
        s.settings(switches, switches);
        s.at(when);
        QCOMPARE(pricing::GetMarkupCase(*s.p), markupCase);
        program::state<pricing::MarkupInput>(*s.p).MarkupBasePrice = 200;
        QCOMPARE(pricing::ComputeMarkupPrice(*s.p), price);
        QCOMPARE(program::state<pricing::MarkupInput>(*s.p).MarkupBasePrice, 200.0);
    }

    void weekendWindowWithinTheDayCoversTheWholeDay_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("weekend");
        QTest::newRow("Saturday noon") << "2026-12-12 12:00:00" << true;
        QTest::newRow("Saturday before the start") << "2026-12-12 03:00:00" << true;
        QTest::newRow("Sunday after the end") << "2026-12-13 21:00:00" << true;
        QTest::newRow("Monday") << "2026-12-14 12:00:00" << false;
    }
    void weekendWindowWithinTheDayCoversTheWholeDay()
    {
        QFETCH(QString, when);
        QFETCH(bool, weekend);
        Pricing& s = *m_shared;
        s.settings(1, 1);
        s.f.db().execute(QStringLiteral("update PATIENT_DATA..tbHospitalInfo set dtWeekendStartMarkup = '1900-01-01 08:00:00.000',"
                                        " dtWeekendEndMarkup = '1900-01-01 17:00:00.000'"));
        s.at(when);
        const bool answer = pricing::IsWeekendMarkupTime(*s.p);
        s.f.db().execute(QStringLiteral("update PATIENT_DATA..tbHospitalInfo set dtWeekendStartMarkup = '1900-01-01 12:01:00.000',"
                                        " dtWeekendEndMarkup = '1900-01-01 11:59:59.000'"));
        QCOMPARE(answer, weekend);
    }

    void everyTestAsksAfresh()
    {
        Pricing s;
        // (A Wednesday long past: the program's copy of the clock, taken at sign-in, is never on it.)
        s.at(QStringLiteral("2025-06-18 10:00:00"));
        s.f.server().clearCalls();
        QCOMPARE(pricing::GetMarkupCase(*s.p), QStringLiteral("X"));
        // The holiday test of cases 7, 6, 5 and 1, each a call of its own.
        QCOMPARE(s.holidayCalls(), 4);
        // The clock moves between calls: nothing is remembered.
        s.at(QStringLiteral("2025-06-18 19:00:00"));
        QCOMPARE(pricing::GetMarkupCase(*s.p), QStringLiteral("2"));
        // The server's clock, not the program's copy.
        QVERIFY(program::session(*s.p).ServerDateTime.date() != QDate(2025, 6, 18));
    }

    void switchesOffAskNothing()
    {
        Pricing s;
        s.settings(0, 0);
        // Without its switch a time test does not read the hospital row at all.
        s.f.db().execute(QStringLiteral("alter table PATIENT_DATA.tbHospitalInfo rename to tbHospitalInfoAway"));
        QVERIFY(!pricing::IsAfterFivePM(*s.p));
        QVERIFY(!pricing::IsWeekendMarkupTime(*s.p));
    }

    void emptyHospitalTableIsNoMarkupTime()
    {
        Pricing s;
        s.f.db().execute(QStringLiteral("delete from PATIENT_DATA..tbHospitalInfo"));
        s.at(QStringLiteral("2026-12-13 20:00:00"));
        QVERIFY(!pricing::IsAfterFivePM(*s.p));
        QVERIFY(!pricing::IsWeekendMarkupTime(*s.p));
    }

    void priceFromTheRowOfTheMoment()
    {
        Pricing s;
        s.at(QStringLiteral("2026-12-30 09:00:00"));
        program::state<pricing::MarkupInput>(*s.p).MarkupBasePrice = 250;
        QCOMPARE(pricing::ComputeMarkupPrice(*s.p), 275.0);
        // Percentages are read on every call; switches only by the loader.
        s.f.db().execute(QStringLiteral("update HEMODIALYSIS..tbHemo_settings set HolidayRate = 20, isAllowAfterFivePMRate = 0"));
        QCOMPARE(pricing::ComputeMarkupPrice(*s.p), 300.0);
        s.at(QStringLiteral("2026-12-30 18:00:00"));
        QCOMPARE(pricing::GetMarkupCase(*s.p), QStringLiteral("6"));
        // No settings row: the base price, whatever the case.
        s.f.db().execute(QStringLiteral("delete from HEMODIALYSIS..tbHemo_settings"));
        QCOMPARE(pricing::ComputeMarkupPrice(*s.p), 250.0);
        // Rounded to 15 significant digits before the mark-up, not after.
        s.settings(1, 1);
        s.at(QStringLiteral("2026-12-30 09:00:00"));
        program::state<pricing::MarkupInput>(*s.p).MarkupBasePrice = 0.1 + 0.2;
        const double rounded = pricing::ComputeMarkupPrice(*s.p);
        QVERIFY(rounded == 0.3 + 0.3 * 0.1);   // exactly, not within QCOMPARE's tolerance
    }

    void rateSettingsLoad()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        Program& p = *f.program;
        const pricing::RateSettings& r = program::state<pricing::RateSettings>(p);
        QVERIFY(!r.isForBIR && !r.isAllowAfterFivePMRate && !r.ActivatePNF);
        f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbHemo_settings (isAllowAfterFivePMRate, isAllowNewHemoStatRate,"
                                      " isAllowWeekendRate, isAssesmentMarkUp, IsAllowOPDShowLabSpecimen, isAllowERRate, isAllowICURate,"
                                      " isAllowHmoPriceToAllPatients, AllowHMOSocializedPricing, ActivatePNF, isForBIR)"
                                      " values (1, 0, 2, null, 1, 0, 1, 0, 1, 1, 0)"));
        pricing::LoadRateSettings(p);
        QVERIFY(r.isAllowAfterFivePMRate && !r.isAllowNewHemoStatRate && r.isAllowWeekendRate && !r.isAssesmentMarkUp);
        QVERIFY(r.IsAllowOPDShowLabSpecimen && !r.isAllowERRate && r.isAllowICURate && !r.isAllowHmoPriceToAllPatients);
        QVERIFY(r.AllowHMOSocializedPricing && r.ActivatePNF && !r.isForBIR);
        // An empty table changes nothing.
        f.db().execute(QStringLiteral("delete from HEMODIALYSIS..tbHemo_settings"));
        pricing::LoadRateSettings(p);
        QVERIFY(r.isAllowAfterFivePMRate && r.ActivatePNF);
    }

    void demoDepartment()
    {
        Fixture f(true);
        QVERIFY(f.start(QStringLiteral("N0001"), QStringLiteral("nurse1")));
        Program& p = *f.program;
        pricing::LoadRateSettings(p);
        QVERIFY(program::state<pricing::RateSettings>(p).isAllowAfterFivePMRate && program::state<pricing::RateSettings>(p).isAllowWeekendRate);
        // Christmas comes back every year; the demo window is 17:00 to 08:00.
        f.server().freezeAt(QDateTime(QDate(2027, 12, 25), QTime(18, 30)));   // a Saturday
        QCOMPARE(pricing::GetMarkupCase(p), QStringLiteral("7"));
        f.server().freezeAt(QDateTime(QDate(2027, 12, 22), QTime(9, 0)));     // a plain Wednesday
        QCOMPARE(pricing::GetMarkupCase(p), QStringLiteral("X"));
        QVERIFY(pricing::IsNonFixedRateItem(p, QStringLiteral("LB"), QStringLiteral("MISC")));
        QCOMPARE(pricing::GetOPDFirstRate(p, QStringLiteral("LB"), QStringLiteral("CBC")), 350.0);
    }

    void nonFixedRateItem_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("typed");
        QTest::newRow("N") << "LB" << "MISC" << true;
        QTest::newRow("n") << "LB" << "LOWER" << false;
        QTest::newRow("Y") << "LB" << "CBC" << false;
        QTest::newRow("null") << "LB" << "NOFIX" << false;
        QTest::newRow("not listed") << "LB" << "NONE" << false;
        QTest::newRow("central supply never") << "CS" << "MISC" << false;
        QTest::newRow("pharmacy never") << "PH" << "MISC" << false;
    }
    void nonFixedRateItem()
    {
        QFETCH(QString, department);
        QFETCH(QString, item);
        QFETCH(bool, typed);
        Fixture& f = m_shared->f;
        f.db().execute(QStringLiteral("delete from BILLING..tbBillExamListing"));
        for (const auto& [rev, id, fix] : std::initializer_list<std::tuple<const char*, const char*, QVariant>>{
                 {"LB", "MISC", "N"}, {"LB", "LOWER", "n"}, {"LB", "CBC", "Y"}, {"LB", "NOFIX", QVariant()},
                 {"CS", "MISC", "N"}, {"PH", "MISC", "N"}})
            f.db().execute(QStringLiteral("insert into BILLING..tbBillExamListing (RevenueID, ItemID, FixRate) values (?, ?, ?)"),
                           {rev, id, fix});
        QCOMPARE(pricing::IsNonFixedRateItem(*f.program, department, item), typed);
    }

    void opdFirstRate()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        f.db().execute(QStringLiteral("insert into BILLING..tbBillExamListing (RevenueID, ItemID, FixRate, OPDFirstRate, OPDRateG)"
                                      " values ('XR', 'CXR', 'Y', 480.5, 400)"));
        f.server().clearCalls();
        QCOMPARE(pricing::GetOPDFirstRate(*f.program, QStringLiteral("XR"), QStringLiteral("CXR")), 480.5);
        QCOMPARE(f.server().calls().last().name, QStringLiteral("Patient_data..OPD_GetFirstRate"));
        QCOMPARE(f.server().calls().last().args, (QVariantList{QStringLiteral("XR"), QStringLiteral("CXR"), QStringLiteral("1")}));
        QCOMPARE(pricing::GetOPDFirstRate(*f.program, QStringLiteral("XR"), QStringLiteral("NONE")), 0.0);
    }
};

QTEST_MAIN(TestMarkup)
#include "tst_markup.moc"
