// The nurse pending-request list (search, reprint and processing), the slip counters taken by two
// stations, the list of rates and the department-code validator.
#include "cash/rules/StoredProcs.h"
#include "cash/frmPendingList.h"
#include "cash/frmRates.h"
#include "charges/rules/ChargeState.h"
#include "platform/components/Components.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "hospitaldb/EmbeddedServer.h"
#include "platform/numbering/Numbering.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "shell/frmMain.h"
#include "platform/program/frmSearch.h"
#include "platform/program/Program.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace testing;
using namespace cash;

namespace {
// Name and arguments of one recorded server call, as kept by writes().
struct PendingCall {
    QString name;
    QVariantList args;
};
} // namespace

// Each test function, and each data row of it, runs on its own Fixture built in init() and dropped
// in cleanup(), so database edits made by one test do not reach the next.
class TestPendingList : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    Fixture& f() { return *m_fixture; }
    Program& program() { return *m_fixture->program; }
    // Reports shown by the viewers that init() records; tests check how many were shown and what
    // their captions and texts hold.
    QList<ShownReport> m_shown;

    // Keeps every recorded server call whose name does not contain "NurseRequest" in any letter
    // case, so the list's own lookups are left out; an empty result means nothing but lookups
    // reached the server.
    QList<PendingCall> writes()
    {
        QList<PendingCall> out;
        for (const auto& c : f().server().calls())
            if (!c.name.contains(QLatin1String("NurseRequest"), Qt::CaseInsensitive))
                out << PendingCall{c.name, c.args};
        return out;
    }
    // Text of the ChargeSlip column in the first counter row; tests read it before and after a
    // click to see whether a slip number was taken.
    QString firstChargeSlip()
    {
        return numbering::firstChargeSlipRow(f().db()).text(QStringLiteral("ChargeSlip"));
    }
    // Scans from row 1, since row 0 is the header, and matches column 5 of each row; returns 0
    // when the item is absent, which is the header row's index.
    int rowOf(frmPendingList& w, const QString& item)
    {
        for (int r = 1; r < w.grdPendingList->Rows(); ++r)
            if (w.rowValues(r).value(5) == item)
                return r;
        return 0;
    }

private slots:
    // QVERIFY stops the test here if the nurse start fails. The H-number set here comes back as
    // argument 17 of the charging call in pendingRowIsChargedUnderOneNewSlip.
    void init()
    {
        m_fixture = std::make_unique<Fixture>(true);
        QVERIFY(f().startAsNurse());
        placeReportFiles(f());
        recordViewers(f(), m_shown, true);
        // Drops anything recorded during setup, so each test counts only the reports its own
        // clicks show.
        m_shown.clear();
        program::components(program()).hemoMain->strHnumber = QStringLiteral("KS1520");
    }
    void cleanup()
    {
        // Checked before the fixture is destroyed, while its doubles and their expectations still
        // exist.
        f().verifyDoubles();
        m_fixture.reset();
    }

    // "sent" is the argument list of the one call each search should make: the view flag as "1" or
    // "", then the typed name in upper case, e.g. "dela" goes out as "DELA".
    void searchSendsTheViewFlagAndUpperCasedName_data()
    {
        QTest::addColumn<bool>("view");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariantList>("sent");
        QTest::addColumn<int>("rows");
        QTest::newRow("pending, lower case typed") << false << "dela" << QVariantList{"", "DELA"} << 2;
        QTest::newRow("printed forms") << true << "" << QVariantList{"1", ""} << 1;
        QTest::newRow("nothing found empties the list") << false << "zzz" << QVariantList{"", "ZZZ"} << 0;
    }
    void searchSendsTheViewFlagAndUpperCasedName()
    {
        QFETCH(bool, view);
        QFETCH(QString, typed);
        QFETCH(QVariantList, sent);
        QFETCH(int, rows);
        frmPendingList& w = program::window<frmPendingList>(program());
        w.Search();   // a full list first: an empty result must not leave it
        QVERIFY(w.grdPendingList->Rows() > 1);
        QTest::keyClicks(w.txtSearch, typed);
        // Cleared after typing, so only the search started by Return or by the tick is counted.
        f().server().clearCalls();
        if (view)
            w.chkView->click();   // ticking searches at once
        else
            QTest::keyClick(w.txtSearch, Qt::Key_Return);
        QList<QVariantList> calls;
        for (const auto& c : f().server().calls())
            calls << c.args;
        // Exactly one call, with exactly the expected arguments.
        QCOMPARE(calls, QList<QVariantList>{sent});
        // Rows() counts the header, so one is taken off before comparing with the number of data
        // rows.
        QCOMPARE(w.grdPendingList->Rows() - 1, rows);
        // After a search no data row is selected; headerRowDoesNothing relies on this.
        QCOMPARE(w.grdPendingList->Row(), 0);
    }

    // With "view printed" ticked the list holds printed requests; processing one of them reprints
    // its form under its old slip G1590C, with no writes and the counter left as it was.
    void printedRowIsOnlyPrintedAgain()
    {
        frmPendingList& w = program::window<frmPendingList>(program());
        w.chkView->click();
        const QString before = firstChargeSlip();
        w.grdPendingList->setRow(rowOf(w, QStringLiteral("H2001")));
        f().server().clearCalls();
        w.cmdPending[0]->click();
        QVERIFY(writes().isEmpty());
        QCOMPARE(firstChargeSlip(), before);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].caption, QStringLiteral("Print ChargeSlip"));
        QVERIFY(m_shown[0].text.contains(QStringLiteral("Charge Slip No.: G1590C")));
        QVERIFY(m_shown[0].text.contains(QStringLiteral("Dialyzer Reprocessing")));
    }

    void pendingRowIsChargedUnderOneNewSlip()
    {
        // A request date whose text is longer than the 23 characters the update takes.
        f().db().execute(QStringLiteral("update HEMODIALYSIS..tbHemoNurseRequest set RequestDate = '2026-06-15 10:20:30.1234567'"));
        // All three counter tables start at 1700, so the slip taken is "G1700C" and the counter
        // read by firstChargeSlip() moves to 1701 afterwards.
        for (const char* counter : {"update Clinical_Area..tbGenericChargeslip set ChargeSlip = 1700",
                                    "update STATION..tbDorvanSlip set RefNum = 1700",
                                    "update HEMODIALYSIS..tbDorvanChargeSlip set ChargeSlip = 1700"})
            f().db().execute(QString::fromLatin1(counter));
        frmPendingList& w = program::window<frmPendingList>(program());
        w.Search();
        const int row = rowOf(w, QStringLiteral("HD001"));
        QVERIFY(row > 0);
        const QStringList values = w.rowValues(row);
        // "2026-06-15 10:20:30.1234567" has 27 characters: 10 for the date, 1 space, 8 for the
        // time and 8 for the fraction.
        QCOMPARE(values.value(8).size(), 27);
        const qint64 before = 1700;
        const QString slip = QStringLiteral("G%1C").arg(before);
        w.grdPendingList->setRow(row);
        f().server().clearCalls();
        // An exception from the click becomes a test failure carrying its message, instead of
        // ending the whole run.
        try {
            w.cmdPending[0]->click();
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QCOMPARE(qint64(firstChargeSlip().toDouble()), before + 1);
        QVERIFY(program::state<charges::ChargeSlipState>(program()).SlipTaken);
        // Only non-lookup calls are kept, and they must come in this order: save the print, append
        // the charge, then update the nurse request.
        const auto calls = writes();
        QStringList names;
        for (const auto& c : calls)
            names << c.name;
        QCOMPARE(names, (QStringList{"Hemodialysis..spDorvan_SaveChargePrint", "Hemodialysis..spdorvan_Append_Charging",
                                     "Hemodialysis..Hemo_UpdateNurse"}));
        QCOMPARE(calls[0].args, (QVariantList{"HD001", "240101", "HD", "HD", "Hemodialysis Session"}));
        // The charging call takes 20 arguments; the new slip appears at both 15 and 18.
        QCOMPARE(calls[1].args.size(), 20);
        QCOMPARE(calls[1].args.value(15).toString(), slip);
        QCOMPARE(calls[1].args.value(18).toString(), slip);
        QCOMPARE(calls[1].args.value(17).toString(), QStringLiteral("KS1520"));
        // The request update takes 7 arguments: the slip at 1, an empty string at 5 and the
        // request date at 6.
        QCOMPARE(calls[2].args.size(), 7);
        QCOMPARE(calls[2].args.value(1).toString(), slip);
        QCOMPARE(calls[2].args.value(5).toString(), QString());
        // The request date as the list's 23 characters read: a date-time, to the millisecond.
        QCOMPARE(values.value(8).left(23), QStringLiteral("2026-06-15 10:20:30.123"));
        // The seven fractional digits are cut to milliseconds, so .1234567 is sent as 123 ms.
        QCOMPARE(calls[2].args.value(6), QVariant(QDateTime(QDate(2026, 6, 15), QTime(10, 20, 30, 123))));
        // The print table holds only this request's line; the request is now printed.
        QCOMPARE(f().db().openRecordset(QStringLiteral("select count(*) as n from HEMODIALYSIS..tbDorvanChargePrint")).number(QStringLiteral("n")), 1.0);
        QCOMPARE(f().db().openRecordset(QStringLiteral("select ChargeSlip from HEMODIALYSIS..tbHemoNurseRequest where ItemID = 'HD001'"))
                     .text(QStringLiteral("ChargeSlip")),
                 slip);
        QCOMPARE(m_shown.size(), 1);
        QVERIFY(m_shown[0].text.contains(QStringLiteral("Charge Slip No.: ") + slip));
        QVERIFY(m_shown[0].text.contains(QStringLiteral("Hemodialysis Session")));
        // The window closed and was loaded afresh, hidden, with a fresh list.
        QVERIFY(program::isLoaded<frmPendingList>(program()));
        QVERIFY(!program::window<frmPendingList>(program()).isVisible());
    }

    // A request form that cannot be opened after the request was processed is told with the slip
    // it was processed under and why, and where to print it again; a form printed again without a
    // save says only that it was not printed. The window goes on as after the print.
    void aFormThatCannotBeOpenedSaysTheSlip_data()
    {
        // "printedBefore" decides which list is shown and which row is used: H2001 from the
        // printed list, or HD001 from the pending list.
        QTest::addColumn<SpoiltReport>("how");
        QTest::addColumn<bool>("printedBefore");
        QTest::newRow("processed, report file missing") << SpoiltReport::Missing << false;
        QTest::newRow("processed, report file damaged") << SpoiltReport::Damaged << false;
        QTest::newRow("processed, report file empty") << SpoiltReport::Empty << false;
        QTest::newRow("processed, report file cut to half") << SpoiltReport::CutInHalf << false;
        QTest::newRow("processed, a folder in the report file's place") << SpoiltReport::Folder << false;
        QTest::newRow("printed again, report file missing") << SpoiltReport::Missing << true;
    }
    void aFormThatCannotBeOpenedSaysTheSlip()
    {
        QFETCH(SpoiltReport, how);
        QFETCH(bool, printedBefore);
        // Counters at 1700 make the processed case name slip G1700C in its message.
        for (const char* counter : {"update Clinical_Area..tbGenericChargeslip set ChargeSlip = 1700",
                                    "update STATION..tbDorvanSlip set RefNum = 1700",
                                    "update HEMODIALYSIS..tbDorvanChargeSlip set ChargeSlip = 1700"})
            f().db().execute(QString::fromLatin1(counter));
        // Spoils the request form's report file in the given way; the text it returns must appear
        // inside the message the user is shown.
        const QString why = spoilReportFile(f(), QStringLiteral("Hemo_RequestForm.rpt"), how);
        frmPendingList& w = program::window<frmPendingList>(program());
        if (printedBefore)
            w.chkView->click();
        else
            w.Search();
        w.grdPendingList->setRow(rowOf(w, printedBefore ? QStringLiteral("H2001") : QStringLiteral("HD001")));
        const QString told = printedBefore ? QStringLiteral("The request form of slip G1590C was not printed: ")
                                           : QStringLiteral("The request was processed under slip G1700C; its request form was not printed: ");
        // Set before the click, so the message box expected during the click is handled by the
        // fixture.
        f().box.expectContaining(told);
        w.cmdPending[0]->click();
        QVERIFY2(f().box.lastText().startsWith(told), qPrintable(f().box.lastText()));
        QVERIFY2(f().box.lastText().contains(why), qPrintable(f().box.lastText()));
        QVERIFY(f().box.lastText().endsWith(QStringLiteral("\nPrint it again from the list with \"-View Printed Request Form\" ticked.")));
        // One message only, and no report viewer opened.
        QCOMPARE(f().box.shown.size(), 1);
        QVERIFY(!program().ended());
        QVERIFY(m_shown.isEmpty());
        // Only the processed case checks that the slip was still stored on the request, even
        // though its form could not be opened.
        if (!printedBefore)
            QCOMPARE(f().db().openRecordset(QStringLiteral("select ChargeSlip from HEMODIALYSIS..tbHemoNurseRequest where ItemID = 'HD001'"))
                         .text(QStringLiteral("ChargeSlip")),
                     QStringLiteral("G1700C"));
        // The window closed and was loaded afresh, hidden, with a fresh list.
        QVERIFY(program::isLoaded<frmPendingList>(program()));
        QVERIFY(!program::window<frmPendingList>(program()).isVisible());
    }

    // With no row in the counter table no slip can be taken; a message saying nothing was saved is
    // expected, and neither writes nor a report follow.
    void emptyCounterTableRefusesWithoutWriting()
    {
        f().db().execute(QStringLiteral("delete from HEMODIALYSIS..tbDorvanChargeSlip"));
        frmPendingList& w = program::window<frmPendingList>(program());
        w.Search();
        w.grdPendingList->setRow(rowOf(w, QStringLiteral("HD001")));
        f().server().clearCalls();
        f().box.expectContaining(QStringLiteral("nothing was saved"));
        w.cmdPending[0]->click();
        QVERIFY(writes().isEmpty());
        QVERIFY(m_shown.isEmpty());
    }

    // Search leaves row 0, the header, selected, so clicking process must make no writes.
    void headerRowDoesNothing()
    {
        frmPendingList& w = program::window<frmPendingList>(program());
        w.Search();
        f().server().clearCalls();
        w.cmdPending[0]->click();
        QVERIFY(writes().isEmpty());
    }

    void exitAsksAndNoKeepsTheWindow_data()
    {
        QTest::addColumn<ui::Answer>("answer");
        QTest::addColumn<bool>("open");
        // "open" is whether the window is still loaded after the answer.
        QTest::newRow("No keeps it") << ui::Answer::No << true;
        QTest::newRow("Yes closes it") << ui::Answer::Yes << false;
    }
    void exitAsksAndNoKeepsTheWindow()
    {
        QFETCH(ui::Answer, answer);
        QFETCH(bool, open);
        frmPendingList& w = program::window<frmPendingList>(program());
        // The answer is given only for this exact question text.
        f().box.answer(QStringLiteral("Are you sure you want to Close Nurse Pending Request?"), answer);
        w.cmdClose->click();
        QCOMPARE(f().box.lastText(), QStringLiteral("Are you sure you want to Close Nurse Pending Request?"));
        QCOMPARE(program::isLoaded<frmPendingList>(program()), open);
    }

    // Closing the window directly skips the question that the Close button asks.
    void closeBoxClosesWithoutQuestion()
    {
        frmPendingList& w = program::window<frmPendingList>(program());
        w.close();
        QVERIFY(f().box.shown.isEmpty());
        QVERIFY(!program::isLoaded<frmPendingList>(program()));
    }

    // ---- list of rates ----------------------------------------------------------------------

    void rates_data()
    {
        // "frame" is the list's expected caption. An empty "centre" leaves the centre box
        // unchecked, and an empty "message" means no box is expected.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("centre with items") << "h2" << "HEMO PHARMACY" << "HEMO PHARMACY" << 1 << "";
        QTest::newRow("centre without items") << "MD" << "" << "" << 0 << " does not have items.";
    }
    void rates()
    {
        QFETCH(QString, code);
        QFETCH(QString, centre);
        QFETCH(QString, frame);
        QFETCH(int, rows);
        QFETCH(QString, message);
        // Marks MD as a centre without items, so entering it leads to the message row.
        f().db().execute(QStringLiteral("update BUILD_FILE..tbCoRevenueCode set WithItems = 'N' where RevenueID = 'MD'"));
        frmRates& w = program::window<frmRates>(program());
        if (!message.isEmpty())
            f().box.expectContaining(message);
        w.txtRevenueID->setText(code);
        QTest::keyClick(w.txtRevenueID, Qt::Key_Return);
        // The typed code is shown in upper case afterwards, e.g. "h2" becomes "H2".
        QCOMPARE(w.txtRevenueID->text(), code.toUpper());
        if (!centre.isEmpty())
            QCOMPARE(w.txtRevenueCenter->text(), centre);
        QCOMPARE(w.fraList->title(), frame);
        // Counts only rows with a filled column 1, so blank grid rows do not count as rates.
        int filled = 0;
        for (int r = 1; r < w.grdRates->Rows(); ++r)
            filled += w.grdRates->TextMatrix(r, 1).isEmpty() ? 0 : 1;
        QCOMPARE(filled, rows);
    }

    // A centre without items leaves the caption from the search before it, empties the grid and
    // changes the centre box.
    void ratesWithoutItemsKeepsTheEarlierCaption()
    {
        f().db().execute(QStringLiteral("update BUILD_FILE..tbCoRevenueCode set WithItems = 'N' where RevenueID = 'MD'"));
        frmRates& w = program::window<frmRates>(program());
        w.txtRevenueID->setText(QStringLiteral("H2"));
        w.cmdSearch->click();
        // Set after the H2 search, so the message is expected from the MD search only.
        f().box.expectContaining(QStringLiteral(" does not have items."));
        w.txtRevenueID->setText(QStringLiteral("MD"));
        w.cmdSearch->click();
        QCOMPARE(w.fraList->title(), QStringLiteral("HEMO PHARMACY"));
        QCOMPARE(w.grdRates->TextMatrix(1, 1), QString());
        QVERIFY(w.txtRevenueCenter->text() != QStringLiteral("HEMO PHARMACY"));
    }

    // ---- department-code validator ----------------------------------------------------------

    void departmentValidator_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("choose");          // -1: no pick list; 0: cancel; n: the row chosen
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        // A code found at once needs no pick list. The list rows are HS, CS, CT, LB, PH, PT, US,
        // XR, so row 6 is PT and row 8 is XR.
        QTest::newRow("XR at once") << "XR" << -1 << true << "XR" << "X-RAY";
        QTest::newRow("lower case: the list, REHAB chosen") << "xr" << 6 << true << "PT" << "REHAB";
        QTest::newRow("leading blank: the list") << " XR" << 8 << true << "XR" << "X-RAY";
        QTest::newRow("MD: the list, REHAB chosen") << "MD" << 6 << true << "PT" << "REHAB";
        QTest::newRow("cancelled: nothing changes") << "MD" << 0 << false << "" << "";
    }
    void departmentValidator()
    {
        QFETCH(QString, code);
        QFETCH(int, choose);
        QFETCH(bool, valid);
        QFETCH(QString, id);
        QFETCH(QString, name);
        bool shown = false;
        QStringList listed;
        // Runs when the search window is shown modally. It records column 2 of each row, checks
        // the caption and the disabled search, then acts as the user by setting Valid and
        // ResultCode.
        f().host.onModal<program::frmSearch>([&](program::frmSearch* s) {
            shown = true;
            for (int r = 1; r < s->grdDispWindow->Rows(); ++r)
                listed << s->grdDispWindow->TextMatrix(r, 2);
            auto& props = program::frmSearch::properties(program());
            QCOMPARE(props.SearchCaption, QStringLiteral("Departments"));
            QVERIFY(props.DisableSearch);
            // Choosing 0 acts as cancel: Valid is false and ResultCode is empty.
            props.Valid = choose > 0;
            props.ResultCode = choose > 0 ? s->grdDispWindow->TextMatrix(choose, 2) : QString();
        });
        clsDepartmentCode check(program());
        // The copy shows that the validator leaves the caller's string as given, whether in lower
        // case or with a leading blank.
        const QString given = code;
        QCOMPARE(check.ValidateDepartment(code), valid);
        QCOMPARE(code, given);
        // The pick list is shown exactly when the data row asks for one, that is, when choose is 0
        // or more.
        QCOMPARE(shown, choose >= 0);
        if (shown)
            QCOMPARE(listed, (QStringList{"HS", "CS", "CT", "LB", "PH", "PT", "US", "XR"}));
        QCOMPARE(check.RevenueID(), id);
        QCOMPARE(check.Revenue(), name);
        // WithItems stays empty in every case.
        QCOMPARE(check.WithItems(), QString());
        // DisableSearch, true while the pick list was open, is false again once validation ends.
        QVERIFY(!program::frmSearch::properties(program()).DisableSearch);
    }
};

QTEST_MAIN(TestPendingList)
#include "tst_pendinglist.moc"
