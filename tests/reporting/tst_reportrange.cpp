// The date-range report launcher: what each report type and group prints, the menu entries
// that open it, the period check and the launcher's one instance.
#include "platform/components/UserComponent.h"
#include "platform/reports/ReportViewer.h"
#include "reporting/ReportRoutines.h"
#include "reporting/frmReport.h"
#include "reporting/frmReportRange.h"
#include "platform/program/ProgramWindows.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include <QAction>
#include <QDateTimeEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace testing;

// Qt Test class: QTEST_MAIN runs every private slot below, with init before and cleanup after each
// test function and again for each data row of a data-driven one.
class TestReportRange : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    // Reports that reached the viewer during the current row, in the order shown; recordViewers is
    // handed this list, so a test reads shown[0] as the one report its click produced.
    QList<ShownReport> shown;
    // Main window of the program that init starts; it stays unset for the planning rows, which
    // start no program.
    shell::frmMain* main = nullptr;

private slots:
    // Every other test function gets a new program per row: server clock frozen, signed in as a
    // nurse, report files placed and viewer records reset.
    void init()
    {
        // The planning table needs no program.
        if (QTest::currentTestFunction() == QLatin1String("eachTypeAndGroupPlansItsReport"))
            return;
        f = std::make_unique<Fixture>();
        // The frozen time is what the launcher's date pickers open with, as
        // menuEntriesPrintTheirReports checks, and both ends of the period PrintDailyAudit prints.
        f->server().freezeAt(QDateTime(QDate(2023, 6, 15), QTime(10, 0)));
        // QVERIFY fails the row here if no main window came back, before any test touches main.
        main = f->startAsNurse();
        QVERIFY(main);
        placeReportFiles(*f);
        // The list is a member that outlives each fixture, so it is emptied before recording
        // starts; otherwise one row would count the viewers of earlier rows.
        shown.clear();
        recordViewers(*f, shown);
    }
    // Resetting the fixture ends the program after each row so the next init builds a fresh one;
    // after a planning row f is already empty and reset does nothing.
    void cleanup() { f.reset(); }

    // Each row gives a report type and group letter and what planRangeReport must return: file,
    // viewer caption and parameter values in order; a row with an empty file expects prints to be
    // false.
    void eachTypeAndGroupPlansItsReport_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QVariantList>("values");
        // The period is expected back as mm/dd/yyyy texts of the two QDates the test function
        // passes; h, a, code and name echo the four strings passed as its last argument.
        const QString s = QStringLiteral("06/01/2023"), e = QStringLiteral("06/30/2023");
        const QString h = QStringLiteral("HOSP"), a = QStringLiteral("ADDR"), code = QStringLiteral("E01"), name = QStringLiteral("Ana Cruz");
        // Type 1 rows: the group letter sits third, between the period and the code, and the title
        // after the code names the group.
        auto audit = [&](const char* w, const char* title) {
            QTest::addRow("audit %s", w) << 1 << QString::fromLatin1(w) << QStringLiteral("\\Reports\\VelmorAudit.rpt") << QStringLiteral("Audit Report")
                                         << QVariantList{s, e, QString::fromLatin1(w), code, QString::fromLatin1(title), h, a};
        };
        audit("A", "VELMOR AUDIT REPORT ALLPATIENT");
        audit("I", "VELMOR AUDIT REPORT INPATIENT");
        audit("O", "VELMOR AUDIT REPORT OUTPATIENT");
        audit("C", "VELMOR AUDIT REPORT CASHPATIENT");
        // Types 2 and 7 map the same four groups to the same monthly files and group E to the
        // census; they differ only in the D and lowercase rows further down.
        for (int type : {2, 7}) {
            // Each entry is group letter, file name, and the group text that ends the value list;
            // hospital, address, report title, the period and a fixed C come before it.
            const QList<QStringList> monthly{{"A", "Monthly_Report.rpt", "ALL PATIENT"}, {"I", "Monthly_Report_INPATIENT.rpt", "INPATIENT"},
                                             {"O", "Monthly_Report_OUTPATIENT.rpt", "OUTPATIENT"}, {"C", "Monthly_Report_CashPATIENT.rpt", "CASH PATIENT"}};
            for (const QStringList& m : monthly)
                QTest::addRow("type %d %s", type, qPrintable(m[0])) << type << m[0] << QStringLiteral("\\Reports\\") + m[1] << QStringLiteral("Monthly Report")
                                                                   << QVariantList{h, a, QStringLiteral("Velmor Monthly Report"), s, e, QStringLiteral("C"), m[2]};
            // Group E opens the census, whose values are just the period followed by hospital and
            // address.
            QTest::addRow("type %d census", type) << type << QStringLiteral("E") << QStringLiteral("\\Reports\\CensusReport.rpt")
                                                  << QStringLiteral("Census Report") << QVariantList{s, e, h, a};
        }
        // Type 3 prints with no group at all; the fourth of the passed strings becomes its third
        // value.
        QTest::newRow("unpaid assessments") << 3 << QString() << QStringLiteral("\\Reports\\UnpaidAssessmentReport.rpt")
                                            << QStringLiteral("Unpaid Assessment Report (Daily)") << QVariantList{h, a, name, s, e};
        // Shared by types 4 and 6: period, a fixed C, then address before hospital, the reverse of
        // most reports here.
        const QVariantList daily{s, e, QStringLiteral("C"), a, h, QStringLiteral("VELMOR TRANSACTION REPORT")};
        QTest::newRow("daily transactions") << 4 << QString() << QStringLiteral("\\Reports\\DailyTransactionReport.rpt")
                                            << QStringLiteral("Daily Transaction Report") << daily;
        // Type 6 prints the daily file with the same values as type 4 and only the caption
        // changed; its group A does not enter the values.
        QTest::newRow("monthly transactions print the daily file") << 6 << QStringLiteral("A") << QStringLiteral("\\Reports\\DailyTransactionReport.rpt")
                                                                   << QStringLiteral("Monthly Transaction Report") << daily;
        // Adjustments put the period first, then hospital, address, the transaction title and C.
        QTest::newRow("adjustments") << 5 << QString() << QStringLiteral("\\Reports\\AdjustmentReport.rpt") << QStringLiteral("Adjustment Report")
                                     << QVariantList{s, e, h, a, QStringLiteral("VELMOR TRANSACTION REPORT"), QStringLiteral("C")};
        // The patient ledger's date-range ledger prints the patient's charges over the period.
        QTest::newRow("ledger's date-range ledger") << 7 << QStringLiteral("D") << QStringLiteral("\\Reports\\PatientChemoLedger.rpt")
                                                    << QStringLiteral("Velmor Patient Ledger") << QVariantList{s, e, QStringLiteral("000123"), h, a};
        // Groups match by case, so lowercase a and e print nothing where A and E do; type 1 has no
        // census, type 2 no ledger and no empty group, and types 0 and 8 print nothing at all.
        for (const auto& [type, what] : QList<QPair<int, QString>>{{1, QStringLiteral("E")}, {1, QStringLiteral("a")}, {2, QStringLiteral("D")},
                                                                   {2, QStringLiteral("a")}, {2, QString()}, {7, QStringLiteral("e")}, {0, QStringLiteral("A")},
                                                                   {8, QStringLiteral("A")}})
            QTest::addRow("type %d \"%s\" prints nothing", type, qPrintable(what)) << type << what << QString() << QString() << QVariantList{};
    }
    void eachTypeAndGroupPlansItsReport()
    {
        QFETCH(int, type);
        QFETCH(QString, what);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QFETCH(QVariantList, values);
        // The patient number is used only by the ledger row; no program is needed since planning
        // is a plain function of its arguments.
        const reporting::RangeReport r = reporting::planRangeReport(qint16(type), what, QStringLiteral("000123"), QDate(2023, 6, 1), QDate(2023, 6, 30),
                                              {QStringLiteral("HOSP"), QStringLiteral("ADDR"), QStringLiteral("E01"), QStringLiteral("Ana Cruz")});
        // prints must agree with whether a file was planned, so the rows with an empty file also
        // prove nothing would print.
        QCOMPARE(r.prints, !file.isEmpty());
        QCOMPARE(r.file, file);
        QCOMPARE(r.caption, caption);
        QCOMPARE(r.values, values);
    }

    // windowCaption is the launcher title after the entry opens it; whichValue picks one parameter
    // to check, e.g. index 4 of the audit values is the group title and index 2 the group letter.
    void menuEntriesPrintTheirReports_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("windowCaption");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("whichValue");
        QTest::addColumn<QString>("value");
        QTest::newRow("Audit Report Cash") << QStringLiteral("mnuAuditCash") << QStringLiteral("Audit Report") << QStringLiteral("VelmorAudit.rpt")
                                           << QStringLiteral("Audit Report") << 4 << QStringLiteral("VELMOR AUDIT REPORT CASHPATIENT");
        QTest::newRow("Audit Report All") << QStringLiteral("mnuReportAudit") << QStringLiteral("Audit Report") << QStringLiteral("VelmorAudit.rpt")
                                          << QStringLiteral("Audit Report") << 2 << QStringLiteral("A");
        QTest::newRow("Monthly Report InPatient") << QStringLiteral("mnuMonthIn") << QStringLiteral("Range")
                                                  << QStringLiteral("Monthly_Report_INPATIENT.rpt") << QStringLiteral("Monthly Report") << 6 << QStringLiteral("INPATIENT");
        QTest::newRow("Monthly Report Cash") << QStringLiteral("mnuMonthCash") << QStringLiteral("Range")
                                             << QStringLiteral("Monthly_Report_CashPATIENT.rpt") << QStringLiteral("Monthly Report") << 6 << QStringLiteral("CASH PATIENT");
        // Index 3 of the census values is the address the program supplies, not a planning-table
        // text.
        QTest::newRow("Census Report") << QStringLiteral("mnuCensus") << QStringLiteral("Census Report") << QStringLiteral("CensusReport.rpt")
                                       << QStringLiteral("Census Report") << 3 << QStringLiteral("1 Test Street");
        QTest::newRow("Daily Adjustment/Cancellation Report") << QStringLiteral("mnuReportAdjustment") << QStringLiteral("Range")
                                                              << QStringLiteral("AdjustmentReport.rpt") << QStringLiteral("Adjustment Report") << 5 << QStringLiteral("C");
        // Rows marked hidden reach their action through findChild by object name like every other
        // row, whether or not the entry shows in the menu.
        QTest::newRow("hidden Daily Transaction Report All") << QStringLiteral("mnuReportDailyTrans") << QStringLiteral("Range")
                                                             << QStringLiteral("DailyTransactionReport.rpt") << QStringLiteral("Daily Transaction Report") << 2 << QStringLiteral("C");
        QTest::newRow("hidden Monthly Transaction Report") << QStringLiteral("mnuMonthTrans") << QStringLiteral("Range")
                                                           << QStringLiteral("DailyTransactionReport.rpt") << QStringLiteral("Monthly Transaction Report") << 5
                                                           << QStringLiteral("VELMOR TRANSACTION REPORT");
    }
    void menuEntriesPrintTheirReports()
    {
        QFETCH(QString, entry);
        QFETCH(QString, windowCaption);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QFETCH(int, whichValue);
        QFETCH(QString, value);
        // The launcher was last used for an audit: its caption comes from its own load each time.
        reporting::frmReportRange::properties(*f->program).ReportType = 1;
        auto* action = main->findChild<QAction*>(entry);
        QVERIFY(action);
        // One handler serves every entry: it takes the triggered action and works out the report
        // from it.
        main->mnuReportRange_Click(action);
        // The launcher must be shown modeless, through the host, not run as a modal dialog.
        QVERIFY(f->host.modelessShown.contains(QStringLiteral("frmReportRange")));
        reporting::frmReportRange& w = program::window<reporting::frmReportRange>(*f->program);
        QCOMPARE(w.windowTitle(), windowCaption);
        // The start picker opens at the frozen server time, date and time of day both.
        QCOMPARE(w.dtpStartDate->dateTime(), QDateTime(QDate(2023, 6, 15), QTime(10, 0)));
        // The start is moved earlier while the end stays on the frozen day, so the period passes
        // the date check.
        w.dtpStartDate->setDate(QDate(2023, 6, 1));
        w.cmdView->click();
        // One click shows exactly one report, previewed without group tree or direct printing.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].file, file);
        QCOMPARE(shown[0].caption, caption);
        QVERIFY(!shown[0].groupTree && !shown[0].directPrint);
        QCOMPARE(shown[0].values.value(whichValue).toString(), value);
        // Dates go as "mm/dd/yyyy" and the report reads them as dates.
        const int startAt = file.startsWith(QLatin1String("Monthly")) ? 3 : 0;
        QCOMPARE(shown[0].values.value(startAt), QVariant(QDate(2023, 6, 1)));
        // After printing, the launcher is unloaded, not merely hidden.
        QVERIFY(!program::isLoaded<reporting::frmReportRange>(*f->program));
    }

    // Equal start and end print; only an end before the start is refused.
    void theEndMayNotComeBeforeTheStart_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("prints");
        QTest::newRow("start one day after end") << QDate(2023, 6, 16) << QDate(2023, 6, 15) << false;
        QTest::newRow("the same day") << QDate(2023, 6, 15) << QDate(2023, 6, 15) << true;
    }
    void theEndMayNotComeBeforeTheStart()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, prints);
        main->mnuReportRange_Click(main->mnuAuditIn);
        reporting::frmReportRange& w = program::window<reporting::frmReportRange>(*f->program);
        w.dtpStartDate->setDate(start);
        w.dtpEndDate->setDate(end);
        // box.expect answers the message box the refusal raises, so it is set before the click
        // that raises it.
        if (!prints)
            f->box.expect(QStringLiteral("End date must be greater than start date."));
        w.cmdView->click();
        QCOMPARE(shown.size(), prints ? 1 : 0);
        // A refused period leaves the launcher loaded with the chosen start intact for another
        // try; a printed one unloads it.
        QCOMPARE(program::isLoaded<reporting::frmReportRange>(*f->program), !prints);
        if (!prints) {
            QCOMPARE(f->box.shown.size(), 1);
            QCOMPARE(f->box.shown[0].text, QStringLiteral("End date must be greater than start date."));
            QCOMPARE(f->box.shown[0].icon, ui::Icon::Exclamation);
            QCOMPARE(f->box.shown[0].title, QStringLiteral("VELMOR"));
            QCOMPARE(w.dtpStartDate->date(), start);
        }
    }

    // A second menu choice while the launcher is loaded reuses that instance: title and dates
    // stay, and only the report printed follows the new choice.
    void aChoiceWhileOpenChangesOnlyWhatPrints()
    {
        main->mnuReportRange_Click(main->mnuReportAudit);
        reporting::frmReportRange* first = &program::window<reporting::frmReportRange>(*f->program);
        first->dtpStartDate->setDate(QDate(2023, 6, 2));
        // The outpatient monthly entry is chosen while the audit launcher is still loaded.
        main->mnuReportRange_Click(main->mnuMonthOut);
        reporting::frmReportRange& w = program::window<reporting::frmReportRange>(*f->program);
        // Same address, so no second launcher was made.
        QCOMPARE(&w, first);
        QCOMPARE(w.windowTitle(), QStringLiteral("Audit Report"));
        QCOMPARE(w.dtpStartDate->date(), QDate(2023, 6, 2));
        w.cmdView->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].file, QStringLiteral("Monthly_Report_OUTPATIENT.rpt"));
    }

    void aGroupNoReportHasPrintsNothingAndCloses()
    {
        // Type 2 with a lowercase a, a pair the planning table maps to no report; window then
        // loads the launcher with these properties without any menu entry.
        reporting::frmReportRange::properties(*f->program) = {2, QStringLiteral("a"), QString()};
        reporting::frmReportRange& w = program::window<reporting::frmReportRange>(*f->program);
        // The click closes the launcher silently: no report and no message box.
        w.cmdView->click();
        QVERIFY(shown.isEmpty());
        QVERIFY(f->box.shown.isEmpty());
        QVERIFY(!program::isLoaded<reporting::frmReportRange>(*f->program));
    }

    void closeAndEscapeCloseWithoutPrinting()
    {
        main->mnuReportRange_Click(main->mnuCensus);
        program::window<reporting::frmReportRange>(*f->program).cmdClose->click();
        QVERIFY(!program::isLoaded<reporting::frmReportRange>(*f->program));
        main->mnuReportRange_Click(main->mnuCensus);
        // Escape is sent to the launcher itself and closes it as Close does, again without
        // printing.
        QTest::keyClick(&program::window<reporting::frmReportRange>(*f->program), Qt::Key_Escape);
        QVERIFY(!program::isLoaded<reporting::frmReportRange>(*f->program));
        QVERIFY(shown.isEmpty());
    }

    // PrintDailyAudit prints the daily audit over the frozen day at both ends, with the address, a
    // fixed title and C; the test calls it directly on a launcher loaded by window.
    void theDailyAuditThatNothingCalls()
    {
        reporting::frmReportRange& w = program::window<reporting::frmReportRange>(*f->program);
        w.PrintDailyAudit();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].file, QStringLiteral("DailyAuditReport.rpt"));
        QCOMPARE(shown[0].caption, QStringLiteral("Audit Report"));
        QCOMPARE(shown[0].values, (QVariantList{QDate(2023, 6, 15), QDate(2023, 6, 15), QStringLiteral("1 Test Street"),
                                               QStringLiteral("HEMODIALYSIS AUDIT REPORT"), QStringLiteral("C")}));
    }

    // Two charges on the frozen day that differ only in their last field; the report must keep
    // only the one that matches the signed-in encoder.
    void theSiblingModulesAuditShowsInTheMainWindow()
    {
        seedPatient(f->db(), QStringLiteral("H1"), QStringLiteral("REYES"), QStringLiteral("JOSE"), QString());
        seedCharge(f->db(), {QStringLiteral("G7C"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("LB"), QStringLiteral("L1"),
                             QStringLiteral("CBC"), 1, 350, QDateTime(QDate(2023, 6, 15), QTime(9, 0)), QStringLiteral("TEST01")});
        seedCharge(f->db(), {QStringLiteral("G8C"), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("LB"), QStringLiteral("L2"),
                             QStringLiteral("Creatinine"), 1, 280, QDateTime(QDate(2023, 6, 15), QTime(9, 5)), QStringLiteral("OTHER")});
        // Calls made while seeding are cleared so only the audit's own calls are counted.
        f->server().clearCalls();
        program::window<reporting::frmReportRange>(*f->program).PrintSiblingAudit();
        QCOMPARE(f->server().calls().size(), 1);
        QCOMPARE(f->server().calls()[0].name, QStringLiteral("Hemodialysis..spDorvan_LoadAuditReport"));
        // The encoder goes first, then start and end, both the frozen day at midnight.
        QCOMPARE(f->server().calls()[0].args, (QVariantList{QStringLiteral("TEST01"), QDateTime(QDate(2023, 6, 15), QTime(0, 0)), QDateTime(QDate(2023, 6, 15), QTime(0, 0))}));
        // The report goes to a window in the main workspace, so CurrentReport no longer holds it.
        QVERIFY(!reporting::CurrentReport(*f->program));
        // The patient search lives in the workspace too; the report window is the one added.
        QList<reporting::frmReport*> reports;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (auto* r = qobject_cast<reporting::frmReport*>(sub->widget()))
                reports << r;
        QCOMPARE(reports.size(), 1);
        auto* report = reports[0];
        QCOMPARE(report->windowTitle(), QStringLiteral("AUDIT REPORT"));
        reports::ReportPtr shownReport = report->crvReport->report();
        // The shown report reads from the audit table in the STATION database that the procedure
        // filled.
        QCOMPARE(shownReport->tables().front()->Location(), QStringLiteral("STATION.dbo.tbDorvanAuditReport"));
        const QString text = shownReport->renderText();
        QVERIFY(text.contains(QStringLiteral("TEST GENERAL HOSPITAL")));
        QVERIFY(text.contains(QStringLiteral("Encoder TEST01 Period: 06/15/2023 to 06/15/2023")));
        QVERIFY(text.contains(QStringLiteral("G7C | 240001 | REYES, JOSE | CBC | 1 | 350.00")));
        // The charge entered under the other value is left out, so the procedure's first argument
        // filters the rows.
        QVERIFY(!text.contains(QStringLiteral("Creatinine")));
    }
};

QTEST_MAIN(TestReportRange)
#include "tst_reportrange.moc"
