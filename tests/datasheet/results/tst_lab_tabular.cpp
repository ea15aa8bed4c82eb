// The cumulative laboratory table: examinations under their sections against consecutive days,
// built from what the two station procedures answer, and the procedures themselves on the
// stand-in.
#include "datasheet/results/clsLaboratoryTabularFormat.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include <QHeaderView>
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include <QTest>

using namespace datasheet::results;
using namespace testing;

namespace {

// One result record: section, exam, normal value, code, result date ("yyyy-MM-dd hh:mm"), result.
using Rec = QStringList;

// Builds the single-row answer of the span procedure: maxcol is the number of day columns and
// StartDate the first day. ":00.000" is appended so "2026-03-01 00:00" reads as the full timestamp
// "2026-03-01 00:00:00.000".
db::Recordset span(int maxcol, const QString& start)
{
    return db::Recordset({QStringLiteral("maxcol"), QStringLiteral("StartDate")}, {{maxcol, start + QStringLiteral(":00.000")}});
}

// Builds the records answer with the column names the fill reads, in the Rec order: Section, Exam,
// NormalValue, LabExamID, ResultDate, result.
db::Recordset records(const QList<Rec>& recs)
{
    QList<QVariantList> rows;
    // An empty date string becomes a null QVariant rather than an empty text, so a record can have
    // no result date at all; the last layouts row depends on this.
    for (const Rec& r : recs)
        rows << QVariantList{r[0], r[1], r[2], r[3], r[4].isEmpty() ? QVariant() : QVariant(r[4] + QStringLiteral(":00.000")),
                             r[5]};
    return db::Recordset({QStringLiteral("Section"), QStringLiteral("Exam"), QStringLiteral("NormalValue"),
                          QStringLiteral("LabExamID"), QStringLiteral("ResultDate"), QStringLiteral("result")},
                         rows);
}

// The grid's texts row by row, cells joined by "|".
QStringList texts(const ui::FlexGrid& g)
{
    // Row 0 is the heading, so callers compare texts(g).mid(1) with the expected rows; an empty
    // six-column row reads "|||||".
    QStringList out;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c)
            cells << g.TextMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QList<bool> shownDays(const ui::FlexGrid& g)
{
    QList<bool> shown;
    // Column 0 holds the examination, column 1 the normal value and the last column the code, so
    // only columns 2 to Cols()-2 are days. A day counts as shown when its width in twips is above
    // zero.
    for (int c = 2; c < g.Cols() - 1; ++c)
        shown << (g.colWidthTw(c) > 0);
    return shown;
}

} // namespace

class TestLabTabular : public QObject {
    Q_OBJECT

private slots:
    // With maxcol 3 and no records, the grid is expected to have 3+3 = 6 columns and 3 rows. The
    // "left over" text written first must be gone, so the fill has to clear what an earlier load
    // left.
    void noRecords()
    {
        ui::FlexGrid g;
        g.setTextMatrix(1, 1, QStringLiteral("left over"));
        FillTabularTable(g, span(3, QStringLiteral("2026-03-01 00:00")), records({}));
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.Cols(), 6);
        QCOMPARE(g.FixedCols(), 2);
        for (const QString& row : texts(g))
            QCOMPARE(row, QStringLiteral("|||||"));
        // Column 1 only has to come within 15 twips of 2000, to allow for rounding between twips
        // and pixels; every day column and the code column must have zero width.
        QCOMPARE(g.verticalHeader()->maximumWidth(), ui::px(3500));
        QVERIFY(qAbs(g.colWidthTw(1) - 2000) < 15);
        for (int c = 2; c < g.Cols(); ++c)
            QCOMPARE(g.colWidthTw(c), 0);
    }

    void layouts_data()
    {
        // Each row gives the span (maxcol, start), the records, the expected rows below the
        // heading, the day headings and which day columns show; layouts expects maxcol + 3
        // columns.
        QTest::addColumn<int>("maxcol");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<Rec>>("recs");
        QTest::addColumn<QStringList>("rows");          // below the heading: column 0 | column 1 | days... | code
        QTest::addColumn<QStringList>("headings");      // the day headings
        QTest::addColumn<QList<bool>>("shown");         // which day columns show

        const QString d1 = QStringLiteral("2026-03-01");
        // A section title gets a row of its own with empty cells, and each examination row starts
        // with a blank. A result lands in its day's column: E2's result on 03-02 goes to the
        // second day column, and the code goes to the last column.
        QTest::newRow("sections A (E1, E2) and B (E3)")
            << 2 << d1 + QStringLiteral(" 00:00")
            << QList<Rec>{{"A", "E1", "1-2", "11", "2026-03-01 08:00", "1.5"},
                          {"A", "E2", "3-4", "12", "2026-03-02 08:00", "3.1"},
                          {"B", "E3", "NEG", "31", "2026-03-01 09:00", "NEG"}}
            << QStringList{"A||||", " E1|1-2|1.5||11", " E2|3-4||3.1|12", "B||||", " E3|NEG|NEG||31"}
            << QStringList{"03/01/26", "03/02/26"} << QList<bool>{true, true};
        // Two results for one examination on one day share a cell: each is trimmed and they are
        // joined with ", ", so " 1.5 " and " 1.7" give "1.5, 1.7".
        QTest::newRow("two results one day, trimmed and joined")
            << 1 << d1 + QStringLiteral(" 00:00")
            << QList<Rec>{{"A", "E1", "1-2", "11", "2026-03-01 08:00", " 1.5 "},
                          {"A", "E1", "1-2", "11", "2026-03-01 20:00", " 1.7"}}
            << QStringList{"A|||", " E1|1-2|1.5, 1.7|11"} << QStringList{"03/01/26"} << QList<bool>{true};
        // Over three days with results on days 1 and 3, the heading of day 2 is still written
        // "03/02/26", but its column gets zero width.
        QTest::newRow("a day without results is hidden")
            << 3 << d1 + QStringLiteral(" 00:00")
            << QList<Rec>{{"A", "E1", "1-2", "11", "2026-03-01 08:00", "1"}, {"A", "E1", "1-2", "11", "2026-03-03 08:00", "2"}}
            << QStringList{"A|||||", " E1|1-2|1||2|11"} << QStringList{"03/01/26", "03/02/26", "03/03/26"}
            << QList<bool>{true, false, true};
        // The days count on from the start across the month's end, 02/28/23 then 03/01/23, and
        // headings are in MM/dd/yy form.
        QTest::newRow("28 February across March")
            << 4 << QStringLiteral("2023-02-28 00:00")
            << QList<Rec>{{"A", "E1", "", "11", "2023-02-28 08:00", "1"}, {"A", "E1", "", "11", "2023-03-01 08:00", "2"},
                          {"A", "E1", "", "11", "2023-03-02 08:00", "3"}, {"A", "E1", "", "11", "2023-03-03 08:00", "4"}}
            << QStringList{"A||||||", " E1||1|2|3|4|11"} << QStringList{"02/28/23", "03/01/23", "03/02/23", "03/03/23"}
            << QList<bool>{true, true, true, true};
        // E1 appears only once and keeps " 1-2 " as stored; E2, read from two records, shows "5-9"
        // trimmed.
        QTest::newRow("normal value trimmed only on repeat")
            << 2 << d1 + QStringLiteral(" 00:00")
            << QList<Rec>{{"A", "E1", " 1-2 ", "11", "2026-03-01 08:00", "1"},
                          {"A", "E2", " 5-9 ", "12", "2026-03-01 08:00", "6"},
                          {"A", "E2", " 5-9 ", "12", "2026-03-02 08:00", "7"}}
            << QStringList{"A||||", " E1| 1-2 |1||11", " E2|5-9|6|7|12"} << QStringList{"03/01/26", "03/02/26"}
            << QList<bool>{true, true};
        // A section that opens with the examination that closed the one before gets rows of its
        // own: its title stays and its results are filed under it.
        QTest::newRow("an examination repeated across sections")
            << 1 << d1 + QStringLiteral(" 00:00")
            << QList<Rec>{{"A", "HGB", "120-160", "1", "2026-03-01 08:00", "130"},
                          {"B", "HGB", "12-16", "7", "2026-03-01 09:00", "13"}}
            << QStringList{"A|||", " HGB|120-160|130|1", "B|||", " HGB|12-16|13|7"} << QStringList{"03/01/26"}
            << QList<bool>{true};
        // With the start on 2000-01-01, both headings come out empty, both days are hidden, and
        // the result dated that day is not placed in any column.
        QTest::newRow("a start date reading 01/01/00 gives no headings")
            << 2 << QStringLiteral("2000-01-01 00:00")
            << QList<Rec>{{"A", "E1", "1-2", "11", "2000-01-01 08:00", "1"}}
            << QStringList{"A||||", " E1|1-2|||11"} << QStringList{"", ""} << QList<bool>{false, false};
        // A result five days past a one-day span and a result with no date both leave the day cell
        // empty; with nothing in it, the only day column is hidden.
        QTest::newRow("a result outside the days is left out")
            << 1 << d1 + QStringLiteral(" 00:00")
            << QList<Rec>{{"A", "E1", "1-2", "11", "2026-03-05 08:00", "9"}, {"A", "E2", "3-4", "12", "", "5"}}
            << QStringList{"A|||", " E1|1-2||11", " E2|3-4||12"} << QStringList{"03/01/26"} << QList<bool>{false};
    }

    // Runs one layouts row and checks the column count, the two fixed columns, the heading texts,
    // the day headings, which days show, the hidden code column and the back colour.
    void layouts()
    {
        QFETCH(int, maxcol);
        QFETCH(QString, start);
        QFETCH(QList<Rec>, recs);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, headings);
        QFETCH(QList<bool>, shown);
        ui::FlexGrid g;
        FillTabularTable(g, span(maxcol, start), records(recs));
        QCOMPARE(g.Cols(), maxcol + 3);
        QCOMPARE(g.FixedCols(), 2);
        const QStringList all = texts(g);
        QCOMPARE(all.mid(1), rows);   // no spare row, no blank row anywhere
        // The examination heading is expected with exactly its leading blanks.
        QCOMPARE(g.TextMatrix(0, 0), QStringLiteral("             EXAMINATION"));
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("NORMAL VALUES"));
        QStringList days;
        for (int c = 2; c < g.Cols() - 1; ++c)
            days << g.TextMatrix(0, c);
        QCOMPARE(days, headings);
        QCOMPARE(g.TextMatrix(0, g.Cols() - 1), QString());
        QCOMPARE(shownDays(g), shown);
        QCOMPARE(g.colWidthTw(g.Cols() - 1), 0);   // the code column stays hidden
        QCOMPARE(g.BackColor(), QColor(255, 192, 192));
    }

    // A span procedure that returns no row means zero day columns, so Cols is 3. The records are
    // still listed with their examination, normal value and code.
    void noSpanRow()
    {
        ui::FlexGrid g;
        const db::Recordset none({QStringLiteral("maxcol"), QStringLiteral("StartDate")}, {});
        FillTabularTable(g, none, records({{"A", "E1", "1-2", "11", "2026-03-01 08:00", "1"}}));
        QCOMPARE(g.Cols(), 3);
        QCOMPARE(texts(g).mid(1), (QStringList{"A||", " E1|1-2|11"}));
    }

    // The back colour set by a load with records must survive a later load with no records, and it
    // must differ from the colour of a fresh grid.
    void colourStaysAfterAnEmptyLoad()
    {
        ui::FlexGrid g;
        const QColor before = g.BackColor();
        FillTabularTable(g, span(1, QStringLiteral("2026-03-01 00:00")), records({{"A", "E1", "", "1", "2026-03-01 08:00", "1"}}));
        QCOMPARE(g.BackColor(), QColor(255, 192, 192));
        FillTabularTable(g, span(1, QStringLiteral("2026-03-01 00:00")), records({}));
        QCOMPARE(g.BackColor(), QColor(255, 192, 192));
        QVERIFY(before != g.BackColor());
    }

    // The stand-in's procedures: the days from the first to the last result day, both counted,
    // and the records in section, examination and date order, keyed by the trimmed admission.
    void throughTheProcedures()
    {
        // Writes three results out of date order for admission "240101"; the table is given the
        // admission with blanks around it.
        Fixture f;
        auto add = [&](const char* section, const char* exam, const char* when, const char* result) {
            insertRow(f.db(), QStringLiteral("LABORATORY..tbLabResult"),
                      {{QStringLiteral("IdNum"), QStringLiteral("240101")}, {QStringLiteral("SectionName"), section},
                       {QStringLiteral("LabExam"), exam}, {QStringLiteral("LabExamID"), QStringLiteral("9")},
                       {QStringLiteral("ResultDate"), QString::fromLatin1(when)}, {QStringLiteral("Result"), result},
                       {QStringLiteral("NormalValue"), QStringLiteral("N")}});
        };
        add("SEROLOGY", "HBSAG", "2026-03-04 23:10:00.000", "NEG");
        add("HEMATOLOGY", "WBC", "2026-03-02 06:00:00.000", "5.1");
        add("HEMATOLOGY", "WBC", "2026-03-01 18:00:00.000", "4.9");
        // Load_Results reads both procedures. The span runs from 03-01 to 03-04 inclusive, so
        // there are 4 days and 7 columns. HEMATOLOGY sorts before SEROLOGY, and WBC's 4.9 from
        // 03-01 comes before its 5.1 from 03-02. Day 03-03 has no result and is hidden, and HBSAG
        // at 23:10 on 03-04 still falls in day 4.
        clsLaboratoryTabularFormat table;
        table.setAdmissionNumber(QStringLiteral(" 240101 "));
        ui::FlexGrid g;
        table.Load_Results(f.db(), g);
        QCOMPARE(g.Cols(), 4 + 3);
        QCOMPARE(texts(g).mid(1), (QStringList{"HEMATOLOGY||||||", " WBC|N|4.9|5.1|||9", "SEROLOGY||||||", " HBSAG|N||||NEG|9"}));
        QCOMPARE(shownDays(g), (QList<bool>{true, true, false, true}));
    }
};

// QTEST_MAIN creates the application object and runs every private slot of TestLabTabular in
// order.
QTEST_MAIN(TestLabTabular)
#include "tst_lab_tabular.moc"
