// Typed dates and ages: two-digit years, impossible dates, birthdays passed.
#include "platform/text/Dates.h"
#include <QTest>

class TestDates : public QObject {
    Q_OBJECT
private slots:
    // Age counts only birthdays already reached: a birthday falling on today counts (2000-12-12 to
    // 2026-12-12 is 26), but one later in the same month does not (25).
    void ageIsBirthdaysPassed_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("age");
        QTest::newRow("birthday later this month") << QDate(2000, 12, 31) << QDate(2026, 12, 12) << 25;
        QTest::newRow("birthday today") << QDate(2000, 12, 12) << QDate(2026, 12, 12) << 26;
        QTest::newRow("birthday yesterday") << QDate(2000, 12, 11) << QDate(2026, 12, 12) << 26;
        QTest::newRow("birthday next month") << QDate(1961, 1, 5) << QDate(2026, 12, 31) << 65;
        QTest::newRow("31 December, next 1 January") << QDate(2025, 12, 31) << QDate(2026, 1, 1) << 0;
        QTest::newRow("first birthday") << QDate(2025, 12, 31) << QDate(2026, 12, 31) << 1;
        // A 29 February birthday is not reached on 28 February of a common year, only on 1 March,
        // so 2026-02-28 gives 25 and 2026-03-01 gives 26.
        QTest::newRow("29 February, 28th of a common year") << QDate(2000, 2, 29) << QDate(2026, 2, 28) << 25;
        QTest::newRow("29 February, 1 March") << QDate(2000, 2, 29) << QDate(2026, 3, 1) << 26;
        QTest::newRow("born today") << QDate(2026, 12, 12) << QDate(2026, 12, 12) << 0;
        // A birth after today and a null date both give 0, never a negative age.
        QTest::newRow("birth after today") << QDate(2027, 1, 1) << QDate(2026, 12, 12) << 0;
        QTest::newRow("no date") << QDate() << QDate(2026, 12, 12) << 0;
    }
    void ageIsBirthdaysPassed()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, today);
        QFETCH(int, age);
        QCOMPARE(text::ageInYears(birth, today), age);
    }

    // Separators may be "/" or "-", but only one kind per date; the month comes first unless the
    // year leads, and eight bare digits read as month, day and year.
    void readsTypedDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QDate>("date");
        // The enum values are held as int so the column can be fetched with QFETCH(int, …) and
        // compared after the cast in readsTypedDates.
        const int empty = text::TypedDate::Empty, valid = text::TypedDate::Valid, invalid = text::TypedDate::Invalid;
        QTest::newRow("empty") << "" << empty << QDate();
        QTest::newRow("blanks") << "   " << empty << QDate();
        QTest::newRow("mm/dd/yyyy") << "03/14/1961" << valid << QDate(1961, 3, 14);
        QTest::newRow("m/d/yyyy, blanks around") << " 3/4/1961 " << valid << QDate(1961, 3, 4);
        QTest::newRow("dashes") << "03-14-1961" << valid << QDate(1961, 3, 14);
        QTest::newRow("year first") << "1961-03-14" << valid << QDate(1961, 3, 14);
        QTest::newRow("eight digits") << "03141961" << valid << QDate(1961, 3, 14);
        // Two-digit years split between 29 and 30: "1/2/29" reads as 2029, "1/2/30" as 1930, and
        // "00" as 2000.
        QTest::newRow("two-digit 61") << "03/14/61" << valid << QDate(1961, 3, 14);
        QTest::newRow("two-digit 30") << "1/2/30" << valid << QDate(1930, 1, 2);
        QTest::newRow("two-digit 29") << "1/2/29" << valid << QDate(2029, 1, 2);
        QTest::newRow("two-digit 00") << "12/31/00" << valid << QDate(2000, 12, 31);
        QTest::newRow("leap day") << "02/29/2000" << valid << QDate(2000, 2, 29);
        // Each Invalid row expects a null QDate, so an impossible date is never moved onto a real
        // one.
        QTest::newRow("30 February") << "02/30/2020" << invalid << QDate();
        QTest::newRow("month 13") << "13/45/99" << invalid << QDate();
        QTest::newRow("29 February, common year") << "02/29/2021" << invalid << QDate();
        QTest::newRow("day 0") << "03/00/1961" << invalid << QDate();
        // 12/31/1752 is refused even though it is a real calendar date.
        QTest::newRow("before the server's dates") << "12/31/1752" << invalid << QDate();
        QTest::newRow("mixed separators") << "03/14-1961" << invalid << QDate();
        QTest::newRow("three-digit year") << "03/14/961" << invalid << QDate();
        QTest::newRow("words") << "abc" << invalid << QDate();
    }
    void readsTypedDates()
    {
        QFETCH(QString, typed);
        QFETCH(int, status);
        QFETCH(QDate, date);
        const text::TypedDate d = text::readDate(typed);
        QCOMPARE(int(d.status), status);
        QCOMPARE(d.date, date);
    }

    // With today as 12 December 2026 the bound is inclusive: 12/12/2026 is taken and 12/13/2026 is
    // refused. A two-digit 28 reads as 2028, which is after today.
    void birthDateAfterTodayIsRefused()
    {
        const QDate today(2026, 12, 12);
        QVERIFY(text::readBirthDate(QStringLiteral("12/12/2026"), today).isValid());
        QCOMPARE(int(text::readBirthDate(QStringLiteral("12/13/2026"), today).status), int(text::TypedDate::Invalid));
        // A two-digit year that reads into the future is refused, not moved back a century.
        QCOMPARE(int(text::readBirthDate(QStringLiteral("01/01/28"), today).status), int(text::TypedDate::Invalid));
        // Empty text is reported as Empty rather than Invalid.
        QVERIFY(text::readBirthDate(QString(), today).isEmpty());
    }
};

// QTEST_MAIN builds the application object and runs every private slot, with each x_data slot
// feeding the slot named x.
QTEST_MAIN(TestDates)
#include "tst_dates.moc"
