// The assessment's rules without its window: department validation, stat mark-up, stat days,
// the rate ticker and the numbered save.
#include "assessment/rules/AssessmentSave.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/core/DbHelpers.h"
#include "support/core/DataFolder.h"
#include <QTest>
#include <QMutex>
#include <QSet>
#include <QThread>
#include "platform/db/Connection.h"

using namespace assessment;
using namespace testing;

namespace {

// Builds one grid line from its text cells. Particular is always the code plus " exam", so a
// refusal naming the exam reads, for the code CBC, "CBC exam". Every cell is text, as the grid
// holds it.
AssessmentLine line(const QString& dept, const QString& code, const QString& price, const QString& qty,
                    const QString& stat = QString(), const QString& amount = QString())
{
    AssessmentLine l;
    l.Department = dept;
    l.Code = code;
    l.Particular = code + QStringLiteral(" exam");
    l.Price = price;
    l.Quantity = qty;
    l.Stat = stat;
    l.Amount = amount;
    return l;
}

// A two-line assessment whose names carry apostrophes and stray spaces, so the save's trimming and
// quoting can be checked. Its laboratory amount "1,500.00" is not price times quantity (350 × 2 =
// 700), so a saved 1500 shows the typed amount was kept.
AssessmentDraft draft()
{
    AssessmentDraft d;
    d.PatientName = QStringLiteral(" O'NEIL, MARY ");
    d.IdNum = QStringLiteral("OC24-0001");
    d.HospNum = QStringLiteral("001011");
    d.DoctorCode = QStringLiteral("D003");
    d.DoctorName = QStringLiteral("O'BRIEN, PATRICK ");
    d.Remarks = QStringLiteral("patient's own film");
    d.EmployeeCode = QStringLiteral("TEST01");
    // The third line has no department, code or numbers: a blank grid row that the save must skip,
    // so only two rows are written.
    d.Lines = {line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("350.00"), QStringLiteral("2"), QString(),
                    QStringLiteral("1,500.00")),
               line(QStringLiteral("XR"), QStringLiteral("CXRPA"), QStringLiteral("520.00"), QStringLiteral("1"), QString(),
                    QStringLiteral("520.00")),
               line(QString(), QString(), QString(), QString())};
    d.Lines[0].Specimen = QStringLiteral("WB");
    d.Lines[0].PackageCode = QStringLiteral("PK01");   // a package's line; the X-ray line is entered by hand
    return d;
}

// Reads the single value of the ordinary assessment counter; the tests compare it before and after
// a save.
qint64 counter(db::Connection& c)
{
    return c.openRecordset(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")).value(QStringLiteral("AssessmentNum")).toLongLong();
}

} // namespace

// Each slot runs once per row of its _data table, against a DataFolder database filled only with
// the rows the slot inserts.
class TestAssessmentRules : public QObject {
    Q_OBJECT

private slots:
    // Mode '1' rows x mode '2' rows x the pick list's answer.
    void validateRevenue_data()
    {
        // The picker is called with the typed criteria and answers a picked code, or nothing to
        // cancel.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");   // "" cancels the pick list
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("pickListShown");
        QTest::addColumn<QString>("revenueId");
        const int found = int(clsRevenueCode::Outcome::Found), missing = int(clsRevenueCode::Outcome::NotFound),
                  cancelled = int(clsRevenueCode::Outcome::Cancelled);
        // Typed "lb" finds the stored row, and the kept RevenueID takes the database's spelling
        // "LB".
        QTest::newRow("one row, database spelling") << "lb" << "" << found << false << "LB";
        // "X" has no exact row but matches part of "XR", so the pick list opens and its answer is
        // then validated.
        QTest::newRow("no row, partial match, picked") << "X" << "XR" << found << true << "XR";
        // Cancelling the pick list answers Cancelled and leaves the department the previous call
        // validated, "LB".
        QTest::newRow("no row, partial match, cancelled") << "X" << "" << cancelled << true << "LB";
        QTest::newRow("no row, no partial match") << "QQ" << "" << missing << false << "LB";
        // A picked code is validated again; "NO" has no row, so the outcome is NotFound, though
        // the list was shown.
        QTest::newRow("picked code then missing") << "X" << "NO" << missing << true << "LB";
        // "L'B" finds no row and opens no pick list, so the apostrophe was sent as data rather
        // than breaking the query.
        QTest::newRow("apostrophe reaches the server unchanged") << "L'B" << "" << missing << false << "LB";
    }
    void validateRevenue()
    {
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(int, outcome);
        QFETCH(bool, pickListShown);
        QFETCH(QString, revenueId);
        DataFolder f;
        f.db().execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, WithItems, SearchInventory,"
                                      " LocationID, OnCoActive) values ('LB', 'LABORATORY', 'Y', 0, null, 'Y'),"
                                      " ('XR', 'X-RAY', 'Y', 1, 'XR01', 'Y')"));
        clsRevenueCode code;
        // Validating "LB" first, with no picker, gives the object a known department, so the rows
        // that fail can show it is left as it was.
        QCOMPARE(int(code.ValidateRevenue(f.db(), QStringLiteral("LB"), {})), int(clsRevenueCode::Outcome::Found));
        bool shown = false;
        const int got = int(code.ValidateRevenue(f.db(), typed, [&](const QString& criteria) -> std::optional<QString> {
            shown = true;
            // QCOMPARE returns from the function it sits in on failure, so it is wrapped in an
            // immediately called void lambda; the picker itself must return std::optional.
            [&] { QCOMPARE(criteria, typed); }();
            return picked.isEmpty() ? std::nullopt : std::optional<QString>(picked);
        }));
        QCOMPARE(got, outcome);
        QCOMPARE(shown, pickListShown);
        // After NotFound or Cancelled the RevenueID is still the "LB" from the first call.
        QCOMPARE(code.RevenueID(), revenueId);
        if (revenueId == QLatin1String("XR")) {
            QVERIFY(code.SearchInventory());
            QCOMPARE(code.LocationID(), QStringLiteral("XR01"));
        } else {
            QCOMPARE(code.LocationID(), QString());   // null reads as empty
        }
    }

    void lineCells()
    {
        // A validated department fills its line of the older entry grids in one order.
        DataFolder f;
        f.db().execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, WithItems, SearchInventory,"
                                      " LocationID, OnCoActive) values ('LB', 'LABORATORY', 'Y', 0, null, 'Y'),"
                                      " ('XR', 'X-RAY', 'N', 1, 'XR01', 'Y')"));
        clsRevenueCode code;
        using Cells = QList<QPair<int, QString>>;
        QCOMPARE(int(code.ValidateRevenue(f.db(), QStringLiteral("LB"), {})), int(clsRevenueCode::Outcome::Found));
        // Each pair is a column number and its text, in the order they are filled: 1 the code, 3
        // the name, 7 the WithItems flag, 8 "N", 5 "1", 9 SearchInventory as Y/N, and 10 the
        // location, which is empty when it is null.
        QCOMPARE(code.LineCells(), (Cells{{1, "LB"}, {3, "LABORATORY"}, {7, "Y"}, {8, "N"}, {5, "1"}, {9, "N"}, {10, ""}}));
        QCOMPARE(int(code.ValidateRevenue(f.db(), QStringLiteral("XR"), {})), int(clsRevenueCode::Outcome::Found));
        QCOMPARE(code.LineCells(), (Cells{{1, "XR"}, {3, "X-RAY"}, {7, "N"}, {8, "N"}, {5, "1"}, {9, "Y"}, {10, "XR01"}}));
    }

    void upperKeyAscii_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("upper");
        // Only lower-case letters change; zero, Enter (13) and digits come back unchanged.
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("letter") << int('a') << int('A');
        QTest::newRow("enter") << 13 << 13;
        QTest::newRow("digit") << int('5') << int('5');
    }
    void upperKeyAscii()
    {
        QFETCH(int, key);
        QFETCH(int, upper);
        QCOMPARE(UpperKeyAscii(key), upper);
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("leading");
        QTest::addColumn<double>("whole");
        // LeadingNumber reads digits from the start and takes the thousands comma, so "1,500.00"
        // is 1500. NumberOrZero needs the whole text to be a number.
        QTest::newRow("grouped") << "1,500.00" << 1500.0 << 1500.0;
        // "12abc" shows the two readers part: the leading reader gives 12, the whole-text reader
        // 0.
        QTest::newRow("trailing letters") << "12abc" << 12.0 << 0.0;
        QTest::newRow("empty") << "" << 0.0 << 0.0;
        QTest::newRow("letters") << "abc" << 0.0 << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, leading);
        QFETCH(double, whole);
        QCOMPARE(LeadingNumber(text), leading);
        QCOMPARE(NumberOrZero(text), whole);
    }

    void applyStatMarkup_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("markupCase");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stat");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("statAfter");
        // HemoStatRate 20, after-5 50, weekend 30, max 40; first rate 200; price 100.
        QTest::newRow("ticked, no case") << true << "X" << "LB" << "CBC" << "" << "2" << "240.00" << "Y";
        // Mode "2" adds the after-5 rate: 100 × 1 × 1.50 = 150.00. Row "X" uses the hemo stat
        // rate: 100 × 2 × 1.20 = 240.00.
        QTest::newRow("ticked, after 5") << true << "2" << "LB" << "CBC" << "" << "1" << "150.00" << "Y";
        QTest::newRow("ticked, weekend") << true << "3" << "LB" << "CBC" << "N" << "1" << "130.00" << "Y";
        // Holiday modes price from the first rate (200) marked up by MaxMarkupRate, 200 × 1.40 =
        // 280.00. Mode "7" holds the holiday too, so it gives the same amount.
        QTest::newRow("ticked, holiday: first rate") << true << "1" << "LB" << "CBC" << "" << "1" << "280.00" << "Y";
        QTest::newRow("ticked, all three: first rate") << true << "7" << "LB" << "CBC" << "" << "1" << "280.00" << "Y";
        // With the box clear, a typed lower-case "y" still counts as stat (100 × 2 × 1.20 =
        // 240.00) and is written back as "Y".
        QTest::newRow("clear, typed y") << false << "X" << "LB" << "CBC" << "y" << "2" << "240.00" << "Y";
        // A clear box and a stat of "N" or empty prices the line plainly, 100 × 2 = 200.00, and
        // sets Stat to "N".
        QTest::newRow("clear, N") << false << "X" << "LB" << "CBC" << "N" << "2" << "200.00" << "N";
        QTest::newRow("clear, empty") << false << "X" << "LB" << "CBC" << "" << "2" << "200.00" << "N";
        // A doctor's fee line ("MD") keeps its preset 500.00 and its empty Stat, whether the box
        // is ticked or not.
        QTest::newRow("ticked, doctor's fee kept") << true << "X" << "MD" << "D001" << "" << "1" << "500.00" << "";
        QTest::newRow("clear, doctor's fee kept") << false << "X" << "MD" << "D001" << "" << "1" << "500.00" << "";
        // A line without a code keeps its amount text as it was ("500", not reformatted) and its
        // empty Stat.
        QTest::newRow("no code untouched") << true << "X" << "LB" << "" << "" << "1" << "500" << "";
    }
    void applyStatMarkup()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, markupCase);
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(QString, stat);
        QFETCH(QString, qty);
        QFETCH(QString, amount);
        QFETCH(QString, statAfter);
        // The amount starts at "500", so each expected amount other than that one proves the line
        // was repriced.
        QList<AssessmentLine> lines{line(dept, code, QStringLiteral("100.00"), qty, stat, QStringLiteral("500"))};
        StatRates rates;
        rates.HemoStatRate = 20;
        rates.StatAndAfterFivePmRate = 50;
        rates.StatAndWeekendRate = 30;
        rates.MaxMarkupRate = 40;
        // The first-rate lookup always answers 200, which only the holiday modes use.
        ApplyStatMarkup(lines, ticked, rates, [&] { return markupCase; }, [](const QString&, const QString&) { return 200.0; });
        QCOMPARE(lines[0].Amount, amount);
        QCOMPARE(lines[0].Stat, statAfter);
        // Only Amount and Stat change; the unit price stays as typed.
        QCOMPARE(lines[0].Price, QStringLiteral("100.00"));
    }

    // A line a stored package put in is charged as stored through the stat mark-up, whichever
    // mode: 1,000.00 for 300 at the price 3.3333 stays 1,000.00 (not 999.99, nor marked up), and
    // the line is not marked as stat. A quantity changed since prices it as the quantity times
    // the price, still without the mark-up.
    void aPackageLineKeepsItsStoredAmount_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("stat");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("amount");
        // 3.3333 × 300 = 999.99, yet the stored 1000 is kept and written with two decimals.
        QTest::newRow("clear, as stored") << false << "" << "3.3333" << "300" << "1000" << "1000.00";
        QTest::newRow("clear, marked Y") << false << "Y" << "3.3333" << "300" << "1000" << "1000.00";
        QTest::newRow("ticked, as stored") << true << "" << "3.3333" << "300" << "1000" << "1000.00";
        // 0.6667 × 150 = 100.005, which would round to 100.01; the stored 100 is kept instead.
        QTest::newRow("clear, price rounded up") << false << "N" << "0.6667" << "150" << "100" << "100.00";
        QTest::newRow("ticked, price rounded up") << true << "N" << "0.6667" << "150" << "100" << "100.00";
        // The quantity no longer matches, so the line is repriced without mark-up: 3.3333 × 301 =
        // 1003.3233, giving 1003.32 even though Stat was "Y".
        QTest::newRow("clear, quantity changed") << false << "Y" << "3.3333" << "301" << "1000" << "1003.32";
        // 3.3333 × 150 = 499.995; half a cent rounds up to 500.00, and the ticked box adds
        // nothing.
        QTest::newRow("ticked, quantity changed") << true << "" << "3.3333" << "150" << "1000" << "500.00";
    }
    void aPackageLineKeepsItsStoredAmount()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, stat);
        QFETCH(QString, price);
        QFETCH(QString, qty);
        QFETCH(QString, stored);
        QFETCH(QString, amount);
        AssessmentLine package = line(QStringLiteral("OC"), QStringLiteral("OC003"), price, qty, stat, stored);
        package.PackageCode = QStringLiteral("PK66");
        QList<AssessmentLine> lines{package, line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("100.00"),
                                                  QStringLiteral("1"), QStringLiteral("Y"))};
        StatRates rates;
        rates.HemoStatRate = 20;
        rates.StatAndAfterFivePmRate = 50;
        rates.StatAndWeekendRate = 30;
        rates.MaxMarkupRate = 40;
        // An empty answer from ApplyStatMarkup means no message for the user.
        QCOMPARE(ApplyStatMarkup(lines, ticked, rates, [] { return QStringLiteral("X"); },
                                 [](const QString&, const QString&) { return 200.0; }),
                 QString());
        QCOMPARE(lines[0].Amount, amount);
        QCOMPARE(lines[0].Stat, QStringLiteral("N"));
        QCOMPARE(lines[0].Price, price);
        // The line entered by hand beside it is marked up.
        QCOMPARE(lines[1].Amount, QStringLiteral("120.00"));
        QCOMPARE(lines[1].Stat, QStringLiteral("Y"));
    }

    // The stat mark-up's amounts are money: half a cent rounds up, as everywhere.
    void statMarkupRoundsHalfCentsUp_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("markupCase");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        // 100.05 × 1.30 = 130.065 rounds up to 130.07; 100.09 × 1.50 = 150.135 rounds up to
        // 150.14.
        QTest::newRow("weekend 30%") << true << "3" << "100.05" << "130.07";
        QTest::newRow("after 5 PM 50%") << true << "2" << "100.09" << "150.14";
        // With the box clear, the line's own "Y" uses HemoStatRate 5: 100.30 × 1.05 = 105.315,
        // giving 105.32.
        QTest::newRow("stat typed, 5%") << false << "X" << "100.30" << "105.32";
        // 100.10 × 1.05 = 105.105 as a double may sit just under the half cent, yet it must still
        // come out 105.11.
        QTest::newRow("stat typed, 5%, below binary") << false << "X" << "100.10" << "105.11";
    }
    void statMarkupRoundsHalfCentsUp()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, markupCase);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QList<AssessmentLine> lines{line(QStringLiteral("LB"), QStringLiteral("CBC"), price, QStringLiteral("1"), QStringLiteral("Y"),
                                         QString())};
        StatRates rates;
        rates.HemoStatRate = 5;
        rates.StatAndAfterFivePmRate = 50;
        rates.StatAndWeekendRate = 30;
        ApplyStatMarkup(lines, ticked, rates, [&] { return markupCase; }, [](const QString&, const QString&) { return 0.0; });
        QCOMPARE(lines[0].Amount, amount);
    }

    void weekendDay_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("stat");
        // Three days of one week: a Saturday, the Sunday after it and the Friday before it.
        const QDate saturday(2026, 12, 12), sunday(2026, 12, 13), friday(2026, 12, 11);
        // "PQL" marks only Sunday as a stat weekend day, "WRT" only Saturday, and every other
        // client code, empty included, both days.
        QTest::newRow("PQL Saturday") << "PQL" << saturday << false;
        QTest::newRow("PQL Sunday") << "PQL" << sunday << true;
        QTest::newRow("WRT Saturday") << "WRT" << saturday << true;
        QTest::newRow("WRT Sunday") << "WRT" << sunday << false;
        QTest::newRow("other Saturday") << "ABC" << saturday << true;
        QTest::newRow("empty Sunday") << "" << sunday << true;
        QTest::newRow("empty Friday") << "" << friday << false;
        // The client code is compared exactly, so lower-case "pql" gets the both-days rule.
        QTest::newRow("case matters: pql is any other") << "pql" << saturday << true;
    }
    void weekendDay()
    {
        QFETCH(QString, client);
        QFETCH(QDate, day);
        QFETCH(bool, stat);
        QCOMPARE(IsStatWeekendDay(day, client), stat);
    }

    void fixedHoliday()
    {
        DataFolder f;
        f.db().execute(QStringLiteral("insert into BUILD_FILE..tbcoHolidays (HolidayDate, HolidayName, isFixed) values"
                                      " ('2001-12-25 00:00:00.000', 'Christmas', 1), ('2026-04-03 00:00:00.000', 'Good Friday', 0),"
                                      " (null, 'Undated', 1)"));
        // A fixed holiday matches by month and day in any year: the row stored with an older year
        // still matches later and earlier years.
        QVERIFY(IsFixedHoliday(f.db(), QDate(2026, 12, 25)));
        // The null-dated fixed row matches no date, or the check against the day before Christmas
        // would pass.
        QVERIFY(IsFixedHoliday(f.db(), QDate(1999, 12, 25)));
        QVERIFY(!IsFixedHoliday(f.db(), QDate(2026, 4, 3)));   // not fixed, even on its date
        QVERIFY(!IsFixedHoliday(f.db(), QDate(2026, 12, 24)));
    }

    void ticker()
    {
        const QString message = TickerMessage(QStringLiteral("2"));
        QCOMPARE(message, QStringLiteral("After 5PM Rate is activated."));
        QString caption = QStringLiteral("Message");
        caption = NextTickerCaption(caption, message);
        QCOMPARE(caption, QStringLiteral("After 5P"));   // eight characters first
        // Each call adds one more character of the message until the caption equals it.
        while (caption != message)
            caption = NextTickerCaption(caption, message);
        // Once the whole message shows, the next caption is empty; from an empty caption the run
        // starts again with one character.
        QCOMPARE(NextTickerCaption(caption, message), QString());
        QCOMPARE(NextTickerCaption(QString(), message), QStringLiteral("A"));
        QCOMPARE(TickerMessage(QStringLiteral("7")), QStringLiteral("Holiday Rate, Weekend Rate and After 5PM Rate are activated."));
        QCOMPARE(TickerMessage(QStringLiteral("X")), QString());
        // An empty message gives an empty caption, so the ticker has nothing to show when no rate
        // mode is active.
        QCOMPARE(NextTickerCaption(QString(), QString()), QString());
    }

    // Refusals in their order; none takes a number.
    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("remarksLength");
        QTest::addColumn<QString>("message");
        // A name of only a comma and spaces is refused before the doctor is looked at.
        QTest::newRow("comma name first") << " , " << "NOPE" << "0" << 0 << "Please enter the patient's lastname.";
        // An empty name passes the name check, so the unknown doctor code "NOPE" is what is
        // refused.
        QTest::newRow("empty name passes, unknown doctor") << "" << "NOPE" << "0" << 0 << "Please enter patient's requesting doctor";
        QTest::newRow("empty doctor") << "A, B" << "" << "10" << 0 << "Please enter patient's requesting doctor";
        // Doctor code "0" passes the doctor check, so the zero amount of the first line is
        // refused, naming it by its Particular.
        QTest::newRow("doctor 0, zero amount") << "A, B" << "0" << "0.00" << 0 << "Please enter the quantity for the exam CBC exam.";
        // A line's numbers are read whole by the one reader, naming the row, as an entered cell is.
        QTest::newRow("an amount with letters") << "A, B" << "D001" << "12abc" << 0
                                                << "Row 1: \"12abc\" is not an amount. Please type the number only.";
        QTest::newRow("an amount with a blank inside") << "A, B" << "D001" << "1 500" << 0
                                                       << "Row 1: \"1 500\" is not an amount. Please type the number only.";
        // Remarks of 200 characters pass (the "accepted" row) and 201 are refused.
        QTest::newRow("remarks too long") << "A, B" << "D001" << "10" << 201 << "The remarks are too long: at most 200 characters.";
        QTest::newRow("accepted") << "A, B" << "D001" << "10" << 200 << "";
        QTest::newRow("a stock department's line without its item") << "A, B" << "D001" << "10" << 0
                                                                       << "Row 1: the line has no Code. Type it and press Enter in the cell.";
        QTest::newRow("a line of a department with items without its item") << "A, B" << "D001" << "121" << 0
                                                                                << "Row 1: the line has no Code. Type it and press Enter in the cell.";
        QTest::newRow("a line of a department with items (y) without its item") << "A, B" << "D001" << "121" << 0
                                                                                    << "Row 1: the line has no Code. Type it and press Enter in the cell.";
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, doctor);
        QFETCH(QString, amount);
        QFETCH(int, remarksLength);
        QFETCH(QString, message);
        // (The row of that name: row 1 a stock department's line without its item.)
        const bool stockWithoutItem = QTest::currentDataTag() == QByteArray("a stock department's line without its item");
        DataFolder f(true);
        AssessmentDraft d = draft();
        if (stockWithoutItem) {
            d.Lines[0].Code.clear();
            d.Lines[0].Stock = QStringLiteral("Y");
        }
        // (A department with items, its flag as the entry showed it: no code is no charge by amount.)
        const QByteArray tag = QTest::currentDataTag();
        if (tag.startsWith("a line of a department with items")) {
            d.Lines[0].Code.clear();
            // The "(y)" row gives the Items flag in lower case, and it must be refused the same
            // way as "Y".
            d.Lines[0].Items = tag.contains("(y)") ? QStringLiteral("y") : QStringLiteral("Y");
        }
        // The row's values replace the draft's after the tag-driven edits, so the first line's
        // Amount is always the row's.
        d.PatientName = name;
        d.DoctorCode = doctor;
        d.Lines[0].Amount = amount;
        d.Remarks = QString(remarksLength, QLatin1Char('x'));
        QCOMPARE(AssessmentRefusal(f.db(), d), message);
    }

    // A line whose quantity was emptied, or is 0, keeps its amount: it is refused naming the
    // line (it was saved with Quantity 0). A doctor's fee, which a package may give no quantity,
    // and a department charged by its amount alone (no code, no quantity) pass by their amounts.
    void aLineWithoutItsQuantityIsRefused_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        // The message names the line by its Particular, "Chest PA", for both an emptied quantity
        // and a zero one.
        QTest::newRow("emptied") << "XR" << "" << "Please enter the quantity for the exam Chest PA.";
        QTest::newRow("zero") << "XR" << "0" << "Please enter the quantity for the exam Chest PA.";
        // Department "MD" and the code-less "ER" line pass with no quantity, so the whole draft is
        // accepted and the message is empty.
        QTest::newRow("a doctor's fee") << "MD" << "" << "";
        QTest::newRow("a department charged by its amount") << "ER" << "" << "";
    }
    void aLineWithoutItsQuantityIsRefused()
    {
        QFETCH(QString, department);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        DataFolder f(true);
        AssessmentDraft d = draft();
        // Doctor "0" passes the doctor check, so only the second line's quantity decides the
        // outcome.
        d.DoctorCode = QStringLiteral("0");
        d.Lines[1].Department = department;
        d.Lines[1].Particular = QStringLiteral("Chest PA");
        if (department == QLatin1String("ER"))
            d.Lines[1].Code.clear();   // no code: the amount is typed
        d.Lines[1].Quantity = quantity;
        QCOMPARE(AssessmentRefusal(f.db(), d), message);
    }

    // The fourteen values of a line, names with apostrophes unchanged, the counter moved once.
    void saveLines()
    {
        DataFolder f(true);
        const qint64 before = counter(f.db());
        const QString number = SaveAssessmentLines(f.db(), draft(), false);
        // The assessment number is "OC" followed by the counter's value before the save, and the
        // counter then moves by one.
        QCOMPARE(number, QStringLiteral("OC") + QString::number(before));
        QCOMPARE(counter(f.db()), before + 1);
        db::Recordset rs = f.db().openRecordset(QStringLiteral(
            "select PatientName, ItemID, RevenueID, Quantity, Amount, TransType, UserID, IdNum, HospNum, DoctorCode, DoctorName,"
            " SpecimenID, PackageCode, Remarks, Description from BILLING..tbCashAssessment where RefNum = ? order by AssessmentID"),
            {number});
        // Two rows: the blank third line of the draft is not written.
        QCOMPARE(rs.recordCount(), 2);
        // The stored names are trimmed of their surrounding spaces, and their apostrophes stay as
        // typed.
        QCOMPARE(rs.value(QStringLiteral("PatientName")).toString(), QStringLiteral("O'NEIL, MARY"));
        QCOMPARE(rs.value(QStringLiteral("ItemID")).toString(), QStringLiteral("CBC"));
        QCOMPARE(rs.value(QStringLiteral("RevenueID")).toString(), QStringLiteral("LB"));
        QCOMPARE(rs.value(QStringLiteral("Quantity")).toDouble(), 2.0);
        // 1500 is the typed "1,500.00" read with its comma, not 350 × 2.
        QCOMPARE(rs.value(QStringLiteral("Amount")).toDouble(), 1500.0);
        QCOMPARE(rs.value(QStringLiteral("TransType")).toString(), QStringLiteral("OC"));
        QCOMPARE(rs.value(QStringLiteral("UserID")).toString(), QStringLiteral("TEST01"));
        QCOMPARE(rs.value(QStringLiteral("IdNum")).toString(), QStringLiteral("OC24-0001"));
        QCOMPARE(rs.value(QStringLiteral("HospNum")).toString(), QStringLiteral("001011"));
        QCOMPARE(rs.value(QStringLiteral("DoctorCode")).toString(), QStringLiteral("D003"));
        QCOMPARE(rs.value(QStringLiteral("DoctorName")).toString(), QStringLiteral("O'BRIEN, PATRICK"));
        QCOMPARE(rs.value(QStringLiteral("SpecimenID")).toString(), QStringLiteral("WB"));
        QCOMPARE(rs.value(QStringLiteral("PackageCode")).toString(), QStringLiteral("PK01"));
        QCOMPARE(rs.value(QStringLiteral("Remarks")).toString(), QStringLiteral("patient's own film"));
        // The description the grid showed, not the procedure's own.
        QCOMPARE(rs.value(QStringLiteral("Description")).toString(), draft().Lines[0].Particular);
        // The package's code goes with the package's lines only.
        rs.moveNext();
        QCOMPARE(rs.value(QStringLiteral("ItemID")).toString(), QStringLiteral("CXRPA"));
        QCOMPARE(rs.value(QStringLiteral("PackageCode")).toString(), QString());
    }

    // The save binds each line's numbers as the one reader reads them: a line it refuses is refused
    // in its words before anything is written, never bound by its leading digits.
    void aSaveBindsWhatTheReaderReads()
    {
        DataFolder f(true);
        const qint64 before = counter(f.db());
        AssessmentDraft d = draft();
        // "2 3" has a leading number but is not a number as a whole, so the save must refuse it
        // instead of binding 2.
        d.Lines[1].Quantity = QStringLiteral("2 3");
        try {
            SaveAssessmentLines(f.db(), d, false);
            QFAIL("saved");
        } catch (const db::DbError& e) {
            // The refusal is raised as a db::DbError whose description names the row (2) and the
            // cell's text.
            QCOMPARE(e.description(), QStringLiteral("Row 2: \"2 3\" is not a quantity. Please type the number only."));
        }
        // Refused before writing: the counter has not moved and no row holds the number it would
        // have given.
        QCOMPARE(counter(f.db()), before);
        QCOMPARE(f.db().openRecordset(QStringLiteral("select count(*) as n from BILLING..tbCashAssessment where RefNum = ?"),
                                      {QStringLiteral("OC") + QString::number(before)})
                     .value(QStringLiteral("n")).toInt(),
                 0);
    }

    // A failure part-way leaves no line, no remark and the counter where it was.
    void failureMidSave()
    {
        DataFolder f(true);
        const qint64 before = counter(f.db());
        const int rowsBefore = f.db().openRecordset(QStringLiteral("select count(*) as n from BILLING..tbCashAssessment")).value(QStringLiteral("n")).toInt();
        const AssessmentDraft d = draft();
        // The server refuses the second line, after the number and the first line are written.
        f.db().execute(QStringLiteral("CREATE TRIGGER BILLING.refuseSecondLine BEFORE INSERT ON tbCashAssessment"
                                      " WHEN NEW.ItemID = 'CXRPA' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // The trigger aborts only the insert of the CXRPA line, which comes after the number was
        // taken and the CBC line written.
        QVERIFY_THROWS_EXCEPTION(db::DbError, SaveAssessmentLines(f.db(), d, false));
        // The counter and the row count are back where they were, so the number, the first line
        // and the remark were all undone together.
        QCOMPARE(counter(f.db()), before);
        QCOMPARE(f.db().openRecordset(QStringLiteral("select count(*) as n from BILLING..tbCashAssessment")).value(QStringLiteral("n")).toInt(),
                 rowsBefore);
        // No transaction is left open on the connection after the failure.
        QVERIFY(!f.db().inTransaction());
    }

    // With isForBIR the ordinary counter stays; without the slip format nothing is written.
    void birSchemeWithoutFormat()
    {
        DataFolder f(true);
        // No set-up row "OC": the format procedure answers no number.
        f.db().execute(QStringLiteral("delete from CLINICAL_AREA..tbChargeSlipSetUp"));
        const qint64 before = counter(f.db());
        // The save throws and the ordinary counter is left unchanged, even though that scheme was
        // not the one in use.
        QVERIFY_THROWS_EXCEPTION(db::DbError, SaveAssessmentLines(f.db(), draft(), true));
        QCOMPARE(counter(f.db()), before);
    }

    // Eight stations saving at once on their own connections never share a number, and the
    // counter of the scheme in force moves once per assessment, the other not at all.
    void concurrentStations_data()
    {
        QTest::addColumn<bool>("isForBIR");
        QTest::newRow("assessment counter") << false;
        QTest::newRow("slip format and its counter") << true;
    }
    void concurrentStations()
    {
        QFETCH(bool, isForBIR);
        DataFolder f(true);
        // Reads the slip counter of the "OC" set-up row, the counter that moves under the isForBIR
        // scheme.
        const auto slipCounter = [&f] {
            return f.db().openRecordset(QStringLiteral("select OPDSlip from CLINICAL_AREA..tbChargeSlipSetUp where DepartmentCode = 'OC'"))
                .value(QStringLiteral("OPDSlip")).toLongLong();
        };
        const qint64 before = counter(f.db());
        const qint64 slipsBefore = slipCounter();
        // Each thread opens its own connection from this string, so the stations do not share the
        // fixture's connection.
        const QString cs = f.connectionString();
        QList<QThread*> threads;
        QStringList numbers;
        QMutex mutex;
        for (int station = 0; station < 8; ++station)
            threads << QThread::create([&, station] {
                auto connection = db::Connection::open(cs);
                // Gives each station the same command timeout while the others hold locks during
                // their saves.
                connection->setCommandTimeout(30);
                for (int i = 0; i < 5; ++i) {
                    AssessmentDraft d = draft();
                    d.EmployeeCode = QStringLiteral("ST%1").arg(station);
                    const QString number = SaveAssessmentLines(*connection, d, isForBIR);
                    // The QStringList is not thread-safe, so every append happens under the mutex.
                    QMutexLocker lock(&mutex);
                    numbers << number;
                }
            });
        for (QThread* t : threads)
            t->start();
        // Each thread is waited on before it is deleted; deleting a running QThread is not
        // allowed.
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
        QCOMPARE(numbers.size(), 40);
        // 8 stations × 5 saves = 40 numbers, and the set of them also has 40 members, so no number
        // was handed out twice.
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 40);
        // Only the scheme in force moves, by exactly 40: the assessment counter without isForBIR,
        // the slip counter with it.
        QCOMPARE(counter(f.db()), isForBIR ? before : before + 40);
        QCOMPARE(slipCounter(), isForBIR ? slipsBefore + 40 : slipsBefore);
        QCOMPARE(f.db().openRecordset(QStringLiteral("select count(distinct RefNum) as n from BILLING..tbCashAssessment where UserID like 'ST%'"))
                     .value(QStringLiteral("n")).toInt(), 40);
    }

    // The departments the window lists: the active ones only, code and name as stored.
    void activeDepartments()
    {
        DataFolder f;
        // The doubled apostrophe is the SQL literal's quoting; the stored name is "DOCTOR'S FEE".
        f.db().execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, OnCoActive) values"
                                      " ('LB', 'LABORATORY', 'Y'), ('MD', 'DOCTOR''S FEE', 'Y'), ('XR', 'X-RAY', 'N'),"
                                      " ('ZZ', 'UNMARKED', null)"));
        const QList<Department> departments = ActiveDepartments(f.db());
        QStringList listed;
        for (const Department& d : departments)
            listed << d.RevenueID + QLatin1Char('=') + d.RevenueName;
        // Only rows whose OnCoActive is 'Y' are listed; 'N' and null are both left out.
        QCOMPARE(listed, (QStringList{"LB=LABORATORY", "MD=DOCTOR'S FEE"}));
    }

    // The stat days by the server's date: a fixed holiday, and the client's weekend days, which
    // are read with the hospital row.
    void statToday_data()
    {
        QTest::addColumn<QDate>("serverDate");
        QTest::addColumn<bool>("hospitalRow");
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("holiday");
        QTest::addColumn<bool>("weekend");
        // The stored holiday's month and day fall on this Friday, so only the holiday check
        // answers true.
        QTest::newRow("fixed holiday on a Friday") << QDate(2026, 12, 25) << true << "TGH" << true << false;
        QTest::newRow("plain Saturday") << QDate(2026, 12, 26) << true << "TGH" << false << true;
        QTest::newRow("Saturday at a Sunday-only client") << QDate(2026, 12, 26) << true << "PQL" << false << false;
        QTest::newRow("Sunday at a Sunday-only client") << QDate(2026, 12, 27) << true << "PQL" << false << true;
        // With no hospital row, there is no client to read the weekend days from, and even a
        // Sunday is not a stat day.
        QTest::newRow("Sunday without a hospital row") << QDate(2026, 12, 27) << false << "TGH" << false << false;
        QTest::newRow("plain Wednesday") << QDate(2026, 12, 23) << true << "TGH" << false << false;
    }
    void statToday()
    {
        QFETCH(QDate, serverDate);
        QFETCH(bool, hospitalRow);
        QFETCH(QString, client);
        QFETCH(bool, holiday);
        QFETCH(bool, weekend);
        DataFolder f;
        f.db().execute(QStringLiteral("insert into BUILD_FILE..tbcoHolidays (HolidayDate, HolidayName, isFixed) values"
                                      " ('2001-12-25 00:00:00.000', 'Christmas', 1)"));
        if (hospitalRow)
            f.addHospitalRow();
        // The server's clock is frozen at mid-morning of the row's date, so both checks read the
        // server's day rather than the test machine's.
        f.server().freezeAt(QDateTime(serverDate, QTime(10, 30)));
        QCOMPARE(IsHolidayStatToday(f.db()), holiday);
        QCOMPARE(IsWeekendStatToday(f.db(), client), weekend);
    }

    // An exam's laboratory section and the specimens it may be taken from.
    void specimens()
    {
        DataFolder f;
        f.db().execute(QStringLiteral("insert into BUILD_FILE..tbcoLabExam (LabExamID, LabExamName, LabSectionID) values"
                                      " ('CBC', 'CBC', ' HEM '), ('MISC', 'OTHER', null)"));
        f.db().execute(QStringLiteral("insert into BUILD_FILE..tbcoLabSpecimen (SpecimenID, Specimen) values"
                                      " ('WB', 'WHOLE BLOOD'), ('SR', 'SERUM')"));
        f.db().execute(QStringLiteral("insert into BUILD_FILE..tbcoLabSpecimenExam (LabExamID, SpecimenID) values"
                                      " ('CBC', 'WB'), ('CBC', 'SR'), ('MISC', 'GONE')"));
        // The section ID is trimmed (" HEM " gives "HEM"); a null section and an unknown exam both
        // read as empty.
        QCOMPARE(GetLabSectionID(f.db(), QStringLiteral("CBC")), QStringLiteral("HEM"));
        QCOMPARE(GetLabSectionID(f.db(), QStringLiteral("MISC")), QString());
        QCOMPARE(GetLabSectionID(f.db(), QStringLiteral("NOSUCH")), QString());
        const auto listed = [&](const QString& exam) {
            QStringList rows;
            const db::Recordset rs = LabExamSpecimens(f.db(), exam);
            for (const QVariantList& row : rs.rows())
                rows << db::Recordset::toText(row.value(0)) + QLatin1Char('=') + db::Recordset::toText(row.value(1));
            return rows;
        };
        // Listed as code and name in the order the query returns them: SR before WB, the reverse
        // of the order inserted.
        QCOMPARE(listed(QStringLiteral("CBC")), (QStringList{"SR=SERUM", "WB=WHOLE BLOOD"}));
        // A specimen the specimen master no longer holds is listed without a name.
        QCOMPARE(listed(QStringLiteral("MISC")), (QStringList{"GONE="}));
        // An unknown exam gives an empty recordset, not an error.
        QCOMPARE(listed(QStringLiteral("NOSUCH")), QStringList());
    }

    void patientKind_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kind");
        // An ID that is all digits once trimmed is kind "I"; anything else, the empty text
        // included, is "O".
        QTest::newRow("numeric") << " 240104 " << "I";
        QTest::newRow("registration") << "OC24-0001" << "O";
        QTest::newRow("empty") << "" << "O";
    }
    void patientKind()
    {
        QFETCH(QString, id);
        QFETCH(QString, kind);
        QCOMPARE(PatientKind(id), kind);
    }
};

// QTEST_MAIN supplies main(), which runs every private slot with each row of its _data table.
QTEST_MAIN(TestAssessmentRules)
#include "tst_assessmentrules.moc"
