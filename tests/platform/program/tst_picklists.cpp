// The generic pick list (list and caller-filled modes) and the ultrasound exam picker.
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/frmSearch.h"
#include "platform/program/frmSearcher.h"
#include "support/Fixture.h"
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace testing;

namespace {

// Started is a program started as a nurse, with four active revenue codes and, unless exams is
// false, four ultrasound exams inserted first. Recorded server calls are cleared after start-up,
// so a test's calls().last() or calls().isEmpty() sees only what the pick windows ran.
struct Started {
    Fixture f;
    explicit Started(bool exams = true)
    {
        // With criteria "p" these four list only PH and PA, and with "L" only LB. With no criteria
        // all four show, in the order the tests expect: LABORATORY, PHARMACY, PULMO PROCEDURES,
        // X-RAY.
        const QList<QStringList> codes{{"LB", "LABORATORY"}, {"PH", "PHARMACY"}, {"PA", "PULMO PROCEDURES"}, {"XR", "X-RAY"}};
        for (const QStringList& c : codes)
            f.db().execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, OnCoActive) values (?, ?, 'Y')"),
                           {c[0], c[1]});
        // Passing false leaves the exam table without rows, which examPickerWithoutExaminations
        // needs.
        if (exams) {
            const QList<QStringList> rows{{"US001", "ABDOMEN, WHOLE"}, {"US002", "ABDOMEN, UPPER"}, {"US004", "BREAST, BOTH"},
                                          {"US008", "THYROID"}};
            for (const QStringList& r : rows)
                f.db().execute(QStringLiteral("insert into BUILD_FILE..tbcoultraexam (ultraexamid, ultraexam) values (?, ?)"), {r[0], r[1]});
        }
        f.startAsNurse();
        f.server().clearCalls();
    }
    // These properties are what frmSearch reads when it is shown and writes back when it closes,
    // so tests set them before pick and check them after it returns.
    program::frmSearchProperties& props() { return program::frmSearch::properties(*f.program); }
    program::UltraExamPick& exam() { return program::frmSearcher::values(*f.program); }
    // The script is registered for the next modal frmSearch only, and then the window is shown
    // modally through the program host. Results are read after showModal returns.
    void pick(std::function<void(program::frmSearch*)> script)
    {
        f.host.onceModal<program::frmSearch>([script](program::frmSearch* w) { script(w); });
        program::host(*f.program).showModal(&program::window<program::frmSearch>(*f.program));
    }
    void pickExam(std::function<void(program::frmSearcher*)> script)
    {
        // The exam picker narrows its list only while its box has the focus, so the script waits
        // for the window to be active before it sends keys or checks focus.
        f.host.onceModal<program::frmSearcher>([script](program::frmSearcher* picker) {
            QVERIFY(QTest::qWaitForWindowActive(picker));
            script(picker);
        });
        program::host(*f.program).showModal(&program::window<program::frmSearcher>(*f.program));
    }
};

// Row 0 is included, so every expected list starts with the header text, for example {"Code",
// "PH", "PA"}.
QStringList column(ui::FlexGrid* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->Rows(); ++r)
        out << grid->TextMatrix(r, c);
    return out;
}

} // namespace

class TestPickLists : public QObject {
    Q_OBJECT
private slots:
    void listModeKeysAndChoice()
    {
        Started s;
        s.props().SearchCaption = QStringLiteral("Revenue Codes");
        s.props().Criteria = QStringLiteral("p");
        s.pick([&s](program::frmSearch* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Revenue Codes"));
            QCOMPARE(w->lblTitle->text(), QStringLiteral("Revenue Codes"));
            QCOMPARE(w->lblSTitle->text(), QStringLiteral("Revenue Codes"));
            QCOMPARE(w->lblHospital->text(), QStringLiteral("TEST GENERAL HOSPITAL"));
            // The list statement gets "0" and the criteria exactly as the caller set them:
            // lower-case "p", not upper-cased.
            QCOMPARE(s.f.server().calls().last().args, (QVariantList{"0", "p"}));
            // Column 2 holds codes and column 1 holds descriptions.
            QCOMPARE(column(w->grdDispWindow, 2), (QStringList{"Code", "PH", "PA"}));
            QVERIFY(w->grdDispWindow->horizontalHeader()->font().bold());
            // The box shows the first row's description; the criteria are not shown.
            QCOMPARE(w->txtSearchStr->text(), QStringLiteral("PHARMACY"));
            QVERIFY(w->cmdSelect->isEnabled());
            // Typing refills the list with the upper-cased text as criteria.
            w->txtSearchStr->clear();
            QTest::keyClicks(w->txtSearchStr, QStringLiteral("l"));
            // The typed "l" is stored upper-cased as the new Criteria, and the list is refilled
            // from it.
            QCOMPARE(s.props().Criteria, QStringLiteral("L"));
            QCOMPARE(column(w->grdDispWindow, 1), (QStringList{"Description", "LABORATORY"}));
            w->txtSearchStr->clear();
            QTest::keyClicks(w->txtSearchStr, QStringLiteral("X"));
            QTest::keyClick(w->txtSearchStr, Qt::Key_Backspace);
            // After X and then Backspace the box is empty, and the list holds the header plus all
            // four codes: 5 rows.
            QCOMPARE(w->grdDispWindow->Rows(), 5);
            // Down arrow: into the grid at its top row, without refilling.
            QTest::keyClick(w->txtSearchStr, Qt::Key_Down);
            // Row 1 is the first data row, below the header.
            QCOMPARE(w->grdDispWindow->Row(), 1);
            // Moving in the grid rewrites the search box.
            w->grdDispWindow->setRow(3);
            // Row 3 in the full list is PULMO PROCEDURES. The row count staying at 5 shows the
            // move did not refill the list.
            QCOMPARE(w->txtSearchStr->text(), QStringLiteral("PULMO PROCEDURES"));
            QCOMPARE(w->grdDispWindow->Rows(), 5);
            // Enter in the box chooses the top visible row, not the current one.
            QTest::keyClick(w->txtSearchStr, Qt::Key_Return);
        });
        QVERIFY(s.props().Valid);
        // Row 3 was current, yet Return in the box chose LB, the first data row.
        QCOMPARE(s.props().ResultCode, QStringLiteral("LB"));
        // A choice unloads the window, so the next pick loads it again.
        QVERIFY(!program::isLoaded<program::frmSearch>(*s.f.program));
    }

    void emptyListChoosesNothing()
    {
        Started s;
        s.props().Criteria = QStringLiteral("ZZ");
        // Valid is set beforehand so the test shows the window itself clears it when nothing is
        // chosen.
        s.props().Valid = true;
        s.pick([](program::frmSearch* w) {
            // Only the header is left, because no code matches "ZZ".
            QCOMPARE(w->grdDispWindow->Rows(), 1);
            QVERIFY(!w->cmdSelect->isEnabled());
            QTest::keyClick(w->txtSearchStr, Qt::Key_Return);
            QTest::keyClick(w->grdDispWindow, Qt::Key_Return);
            // Return in the box, Return in the grid and a double-click near the top-left all
            // choose nothing while there are no data rows, and the window stays open.
            QTest::mouseDClick(w->grdDispWindow->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
            QVERIFY(w->isVisible());
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // Escape closes the window and leaves Valid false.
        QVERIFY(!s.props().Valid);
        QVERIFY(!program::isLoaded<program::frmSearch>(*s.f.program));
    }

    void callerFilledMode()
    {
        Started s;
        s.props().SearchCaption = QStringLiteral("Departments");
        // DisableSearch makes the window show the rows the caller wrote into the grid instead of
        // querying the server.
        s.props().DisableSearch = true;
        // The first touch of the grid loads the window; no statement runs.
        ui::FlexGrid* grid = program::window<program::frmSearch>(*s.f.program).grdDispWindow;
        // Loading the window this way runs no statement.
        QVERIFY(s.f.server().calls().isEmpty());
        // Nine rows: the header plus departments 1 to 8, with codes D1 to D8.
        grid->setRows(9);
        grid->setTextMatrix(0, 1, QStringLiteral("Description"));
        grid->setTextMatrix(0, 2, QStringLiteral("Code"));
        for (int r = 1; r <= 8; ++r) {
            grid->setTextMatrix(r, 1, QStringLiteral("DEPARTMENT %1").arg(r));
            grid->setTextMatrix(r, 2, QStringLiteral("D%1").arg(r));
        }
        s.pick([](program::frmSearch* w) {
            // With search disabled, the box is disabled and the grid takes the focus.
            QVERIFY(!w->txtSearchStr->isEnabled());
            QVERIFY(w->cmdSelect->isEnabled());
            QCOMPARE(w->focusWidget(), w->grdDispWindow);
            w->grdDispWindow->setRow(3);
            const QRect cell = w->grdDispWindow->visualItemRect(w->grdDispWindow->item(2, 0));
            QTest::mouseDClick(w->grdDispWindow->viewport(), Qt::LeftButton, {}, cell.center());
        });
        QVERIFY(s.props().Valid);
        // D3 is the code of the row made current by setRow(3), chosen by the double-click.
        QCOMPARE(s.props().ResultCode, QStringLiteral("D3"));
        // Search is turned back on, so the second showing queries the server, which the non-empty
        // call list confirms.
        s.props().DisableSearch = false;
        // The caption persists; closing by the close box after a choice reports none.
        s.pick([&s](program::frmSearch* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Departments"));
            QVERIFY(!s.f.server().calls().isEmpty());
            w->close();
        });
        // The close box clears both Valid and ResultCode, even though the earlier showing set
        // them.
        QVERIFY(!s.props().Valid);
        QCOMPARE(s.props().ResultCode, QString());
    }

    void examPickerSearchesAndChooses()
    {
        Started s;
        // The preset text appears in the box and narrows the list to names starting with it,
        // whatever the case: "ab" matches the two ABDOMEN exams.
        s.exam().UltraExamSearch = QStringLiteral("ab");
        s.pickExam([](program::frmSearcher* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Search Ultra Exam"));
            QCOMPARE(w->lblTitle->text(), QStringLiteral("Ultra Exam "));
            QCOMPARE(w->txtSearchStr->text(), QStringLiteral("ab"));
            // The box has the focus, so the list is narrowed to names starting with the text.
            QCOMPARE(column(w->grdDispWindow, 2), (QStringList{"ultraexamid", "US001", "US002"}));
            w->txtSearchStr->setText(QStringLiteral("br"));
            QTest::keyClick(w->txtSearchStr, Qt::Key_Return);
            // Return in the box refills the list with "br" and moves the focus to the grid, where
            // Space chooses the current row.
            QCOMPARE(w->focusWidget(), w->grdDispWindow);
            QCOMPARE(column(w->grdDispWindow, 1), (QStringList{"ultraexam", "BREAST, BOTH"}));
            QTest::keyClick(w->grdDispWindow, Qt::Key_Space);
        });
        QCOMPARE(s.exam().UltraExamId, QStringLiteral("US004"));
        QCOMPARE(s.exam().UltraExamName, QStringLiteral("BREAST, BOTH"));
        QVERIFY(!program::isLoaded<program::frmSearcher>(*s.f.program));

        // No match: the header row is the current row, and its names come back.
        s.exam().UltraExamSearch = QStringLiteral("zz");
        s.pickExam([](program::frmSearcher* w) {
            QCOMPARE(w->grdDispWindow->Rows(), 1);
            w->cmdSelect->click();
        });
        // With no match, choosing takes the header row, so the id and name become the column
        // names.
        QCOMPARE(s.exam().UltraExamId, QStringLiteral("ultraexamid"));
        QCOMPARE(s.exam().UltraExamName, QStringLiteral("ultraexam"));

        // Cancel empties only the ID; the close box changes neither.
        s.exam().UltraExamId = QStringLiteral("US008");
        s.exam().UltraExamName = QStringLiteral("THYROID");
        s.pickExam([](program::frmSearcher* w) { w->close(); });
        // The close box leaves the id as set.
        QCOMPARE(s.exam().UltraExamId, QStringLiteral("US008"));
        s.pickExam([](program::frmSearcher* w) { QTest::keyClick(w, Qt::Key_Escape); });
        // Escape empties the id but keeps the name.
        QCOMPARE(s.exam().UltraExamId, QString());
        QCOMPARE(s.exam().UltraExamName, QStringLiteral("THYROID"));
    }

    void tabLeavesWithoutChoosingOrRefilling()
    {
        Started s;
        // Tab out of the exam list moves on; only a character key chooses.
        s.exam().UltraExamSearch = QStringLiteral("ab");
        s.exam().UltraExamId = QStringLiteral("US008");
        s.pickExam([](program::frmSearcher* w) {
            w->grdDispWindow->setFocus();
            QTest::keyClick(w->grdDispWindow, Qt::Key_Tab);
            QVERIFY(w->isVisible());
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // Tab did not choose an exam, and Escape then emptied the id. The name keeps the empty
        // value it had from the start.
        QCOMPARE(s.exam().UltraExamName, QString());

        // Tab out of the code search box is no typing: moving in the grid afterwards only
        // rewrites the box and leaves the list as it was.
        s.props().SearchCaption = QStringLiteral("Revenue Codes");
        s.props().Criteria = QString();
        s.pick([&s](program::frmSearch* w) {
            QTest::keyClick(w->txtSearchStr, Qt::Key_Tab);
            w->grdDispWindow->setRow(3);
            QCOMPARE(w->txtSearchStr->text(), QStringLiteral("PULMO PROCEDURES"));
            // The list still has its 5 rows and Criteria is still empty, so Tab was not taken as
            // typing.
            QCOMPARE(w->grdDispWindow->Rows(), 5);
            QCOMPARE(s.props().Criteria, QString());
            QTest::keyClick(w, Qt::Key_Escape);
        });
    }

    void examPickerWithoutExaminations()
    {
        // No exams are inserted, so the grid has only its header row.
        Started s(false);
        s.exam().UltraExamSearch.clear();
        s.exam().UltraExamId = QStringLiteral("US001");
        s.exam().UltraExamName = QStringLiteral("ABDOMEN, WHOLE");
        s.pickExam([](program::frmSearcher* w) {
            QCOMPARE(w->grdDispWindow->TextMatrix(0, 1), QStringLiteral("ultraexam"));
            QTest::mouseDClick(w->grdDispWindow->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        });
        // The double-click near the top-left leaves the preset id and name as they were.
        QCOMPARE(s.exam().UltraExamId, QStringLiteral("US001"));
        QCOMPARE(s.exam().UltraExamName, QStringLiteral("ABDOMEN, WHOLE"));
        QVERIFY(!program::isLoaded<program::frmSearcher>(*s.f.program));
    }
};

QTEST_MAIN(TestPickLists)
#include "tst_picklists.moc"
