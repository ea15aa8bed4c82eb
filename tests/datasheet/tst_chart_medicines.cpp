// The chart's tabs: what each visit loads; the summary-of-medicines grid, its editor keys, its
// save (one transaction) and print.
#include "platform/program/CurrentPatient.h"
#include "ChartTestHost.h"
#include "rules/SummaryLines.h"
#include "datasheet/chart/MedicationSummary.h"
#include "platform/ui/FlexGrid.h"
#include "platform/reports/Report.h"
#include "reporting/ReportRoutines.h"
#include "shell/frmMain.h"
#include "support/core/DbHelpers.h"
#include "platform/program/Program.h"
#include "support/Fixture.h"
#include "support/core/PatientSeed.h"
#include "support/ReportSupport.h"
#include "platform/program/ProgramState.h"
#include <QTest>

using namespace testing;
using namespace datasheet::chart;

class TestChartMedicines : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    std::unique_ptr<ChartTestHost> host;

    ui::FlexGrid* grid() { return host->chart.medicines()->flxSummary; }
    QLineEdit* T1() { return host->chart.medicines()->T1; }
    void saveLines(const QString& id, int n)
    {
        for (int i = 1; i <= n; ++i)
            f->db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemosummarymeds (idnum, RowNum, DateOrdered, DrugName,"
                                           " Dosage, Frequency, DrugDate) values (?, ?, '03/01/2026', ?, 'd', 'f', '03/02/2026')"),
                            {id, i, QStringLiteral("Drug %1").arg(i)});
    }
    QStringList savedDrugs(const QString& id) { return savedSummaryDrugs(f->db(), id); }
    void at(int row, int col)
    {
        grid()->setRow(row);
        grid()->setCol(col);
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        shell::frmMain* main = f->startAsNurse();
        QVERIFY(main);
        testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
        addMaster(f->db(), {QStringLiteral("H100"), QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("LIM")});
        addAdmission(f->db(), {QStringLiteral("24001"), QStringLiteral("H100"), QStringLiteral("2026-03-01 08:15:00.000")});
        insertRow(f->db(), QStringLiteral("BILLING..tbBillCharges"),
                  {{"IdNum", "24001"}, {"RevenueID", "PH"}, {"ItemID", "PH1"}, {"Description", "Ondansetron 8mg"},
                   {"TransDate", "2026-03-01 10:00:00.000"}, {"Quantity", 1}});
        insertRow(f->db(), QStringLiteral("BILLING..tbBillCharges"),
                  {{"IdNum", "24001"}, {"RevenueID", "PH"}, {"ItemID", "PH2"}, {"Description", "Paclitaxel 300mg"},
                   {"TransDate", "2026-03-01 11:00:00.000"}, {"Quantity", 1}});
        host = std::make_unique<ChartTestHost>(*f->program);
        host->load(QStringLiteral("24001"), QStringLiteral("H100"));
        host->show();
    }
    void cleanup()
    {
        host.reset();
        f->verifyDoubles();
    }

    void tabVisits()
    {
        ResultTabLoadFlags& flags = program::state<ResultTabLoadFlags>(*f->program);
        QVERIFY(flags.xray && flags.clinicalSummary);
        host->tabs->setCurrentIndex(2);
        QCOMPARE(host->calls.count(QStringLiteral("LoadXrayResults")), 1);
        QCOMPARE(flags.ResultType, QStringLiteral("XR"));
        QVERIFY(!flags.xray);
        host->tabs->setCurrentIndex(5);
        QVERIFY(!flags.clinicalSummary);
        host->chart.clinicalSummary()->rtbClinical->setPlainText(QStringLiteral("kept"));
        host->tabs->setCurrentIndex(3);
        QCOMPARE(host->focusWidget(), host->chart.vitalSigns()->mskBloodP);
        host->tabs->setCurrentIndex(2);
        host->tabs->setCurrentIndex(5);
        QCOMPARE(host->calls.count(QStringLiteral("LoadXrayResults")), 1);   // second visits load nothing
        QCOMPARE(host->chart.clinicalSummary()->rtbClinical->toPlainText(), QStringLiteral("kept"));
    }

    // An admission with saved lines shows them; once they are gone, its drug list; an edit not
    // saved is gone after leaving the tab.
    void summaryLoad()
    {
        saveLines(QStringLiteral("24001"), 3);
        host->tabs->setCurrentIndex(6);
        QCOMPARE(grid()->Rows(), 4);
        QCOMPARE(grid()->TextMatrix(1, 0), QStringLiteral(" 1"));
        QCOMPARE(grid()->TextMatrix(3, 0), QStringLiteral(" 3"));
        QCOMPARE(grid()->TextMatrix(2, 3), QStringLiteral("Drug 2"));
        QCOMPARE(grid()->columnWidth(2), ui::px(3500));
        QCOMPARE(grid()->colWidthTw(1), 0);
        grid()->setTextMatrix(1, 4, QStringLiteral("edited"));
        host->tabs->setCurrentIndex(5);
        host->tabs->setCurrentIndex(6);
        QCOMPARE(grid()->TextMatrix(1, 4), QStringLiteral("d"));
        f->db().execute(QStringLiteral("delete from HEMODIALYSIS..tbhemosummarymeds"));
        host->tabs->setCurrentIndex(5);
        host->tabs->setCurrentIndex(6);
        QCOMPARE(grid()->Rows(), 3);
        QCOMPARE(grid()->TextMatrix(1, 3), QStringLiteral("Ondansetron 8mg"));
        QCOMPARE(grid()->TextMatrix(2, 0), QStringLiteral(" 2"));
    }

    void editorKeys()
    {
        host->tabs->setCurrentIndex(6);
        grid()->setFocus();
        // Typing over a cell opens the box with the key alone; Esc gives the text back.
        at(1, 4);
        grid()->setTextMatrix(1, 4, QStringLiteral("ABC"));
        at(1, 5);
        at(1, 4);
        QTest::keyClick(grid(), 'X');
        QVERIFY(T1()->isVisible());
        QCOMPARE(T1()->text(), QStringLiteral("X"));
        QTest::keyClick(T1(), Qt::Key_Escape);
        QCOMPARE(T1()->text(), QStringLiteral("ABC"));
        QCOMPARE(grid()->TextMatrix(1, 4), QStringLiteral("ABC"));
        // Enter commits and moves on: column 4 to 5.
        QTest::keyClick(T1(), Qt::Key_Return);
        QVERIFY(!T1()->isVisible());
        QCOMPARE(grid()->Col(), 5);
        // F2 opens the cell's text, caret at its end.
        at(1, 4);
        QTest::keyClick(grid(), Qt::Key_F2);
        QCOMPARE(T1()->text(), QStringLiteral("ABC"));
        QCOMPARE(T1()->cursorPosition(), 3);
        // Left at the start of column 4 goes to column 3, which hands on to column 4.
        T1()->setCursorPosition(0);
        QTest::keyClick(T1(), Qt::Key_Left);
        QCOMPARE(grid()->Col(), 4);
        QVERIFY(!T1()->isVisible());
        // Backspace on an empty cell: still empty, box open.
        at(2, 5);
        grid()->setTextMatrix(2, 5, QString());
        QTest::keyClick(grid(), Qt::Key_Backspace);
        QVERIFY(T1()->isVisible());
        QCOMPARE(grid()->TextMatrix(2, 5), QString());
        // Grid Enter: column 2 to 4; column 6 to the next row's column 2.
        at(1, 2);
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Return);
        QCOMPARE(grid()->Col(), 4);
        at(1, 6);
        QTest::keyClick(grid(), Qt::Key_Return);
        QCOMPARE(grid()->Row(), 2);
        QCOMPARE(grid()->Col(), 2);
        // The last cell of the last row stays.
        at(2, 6);
        QTest::keyClick(grid(), Qt::Key_Return);
        QCOMPARE(grid()->Row(), 2);
        QCOMPARE(grid()->Col(), 6);
        // Right at the end of column 6 goes to column 1 of the next row.
        at(1, 6);
        QTest::keyClick(grid(), Qt::Key_F2);
        QTest::keyClick(T1(), Qt::Key_Right);
        QCOMPARE(grid()->Row(), 2);
        QCOMPARE(grid()->Col(), 1);
        // The box takes 20 characters.
        at(1, 4);
        QTest::keyClick(grid(), Qt::Key_F2);
        T1()->clear();
        QTest::keyClicks(T1(), QString(21, QLatin1Char('7')));
        QCOMPARE(T1()->text().size(), 20);
    }

    // Save: the old lines deleted and every row stored, in order, admission first and line number
    // last; apostrophes reach the table unchanged.
    void save()
    {
        saveLines(QStringLiteral("24001"), 1);
        host->tabs->setCurrentIndex(6);
        grid()->setTextMatrix(1, 3, QStringLiteral("O'Brien's mix"));
        f->server().clearCalls();
        host->chart.cmdSummary_Click(1);
        const auto calls = f->server().calls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].name, QStringLiteral("Hemodialysis..spDorvan_SaveSummaryMeds"));
        QCOMPARE(calls[0].args, (QVariantList{"24001", "03/01/2026", "O'Brien's mix", "d", "f", "03/02/2026", " 1"}));
        QCOMPARE(savedDrugs(QStringLiteral("24001")), QStringList{QStringLiteral("O'Brien's mix")});
    }

    // A failure in the middle of the save leaves the old lines whole and says so.
    void saveFailureKeepsOldLines()
    {
        saveLines(QStringLiteral("24001"), 3);
        host->tabs->setCurrentIndex(6);
        grid()->setTextMatrix(3, 3, QStringLiteral("BREAKS"));
        f->db().execute(QStringLiteral("CREATE TRIGGER HEMODIALYSIS.failSave BEFORE INSERT ON tbhemosummarymeds"
                                       " WHEN NEW.DrugName = 'BREAKS' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        f->box.expectContaining(QStringLiteral("Error While Saving Summary Of Medicines  "));
        host->chart.cmdSummary_Click(1);
        QCOMPARE(savedDrugs(QStringLiteral("24001")), (QStringList{"Drug 1", "Drug 2", "Drug 3"}));
        QCOMPARE(grid()->TextMatrix(3, 3), QStringLiteral("BREAKS"));
    }

    // Print/Save after a failed save prints nothing: the save's message is the one said.
    void printSaveAfterAFailedSavePrintsNothing()
    {
        placeReportFiles(*f);
        saveLines(QStringLiteral("24001"), 1);
        host->tabs->setCurrentIndex(6);
        grid()->setTextMatrix(1, 3, QStringLiteral("BREAKS"));
        f->db().execute(QStringLiteral("CREATE TRIGGER HEMODIALYSIS.failSave BEFORE INSERT ON tbhemosummarymeds"
                                       " WHEN NEW.DrugName = 'BREAKS' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        f->box.expectContaining(QStringLiteral("Error While Saving Summary Of Medicines  "));
        host->chart.cmdSummary_Click(2);
        QCOMPARE(f->box.shown.size(), 1);
        QVERIFY(!f->host.modalShown.contains(QStringLiteral("frmReportviewer")));
        QCOMPARE(savedDrugs(QStringLiteral("24001")), QStringList{QStringLiteral("Drug 1")});
    }

    // A report that cannot be opened after the save committed says the summary was saved and
    // why it was not printed; the program goes on.
    void aReportThatCannotBeOpenedAfterTheSaveSaysTheSave_data()
    {
        QTest::addColumn<SpoiltReport>("how");
        QTest::newRow("report file missing") << SpoiltReport::Missing;
        QTest::newRow("report file damaged") << SpoiltReport::Damaged;
        QTest::newRow("report file empty") << SpoiltReport::Empty;
        QTest::newRow("report file cut to half") << SpoiltReport::CutInHalf;
        QTest::newRow("a folder in the report file's place") << SpoiltReport::Folder;
    }
    void aReportThatCannotBeOpenedAfterTheSaveSaysTheSave()
    {
        QFETCH(SpoiltReport, how);
        placeReportFiles(*f);
        const QString why = spoilReportFile(*f, QStringLiteral("SummaryMeds.RPT"), how);
        host->tabs->setCurrentIndex(6);
        const QString told = QStringLiteral("The summary of medicines of admission 24001 was saved; it was not printed: ");
        f->box.expectContaining(told);
        host->chart.cmdSummary_Click(2);
        QCOMPARE(f->box.shown.size(), 1);
        QVERIFY2(f->box.lastText().contains(why), qPrintable(f->box.lastText()));
        QVERIFY(!f->program->ended());
        QCOMPARE(savedDrugs(QStringLiteral("24001")).size(), 2);
        QVERIFY(!f->host.modalShown.contains(QStringLiteral("frmReportviewer")));
    }

    void printSave()
    {
        host->chart.banner()->txtPatient->setText(QStringLiteral("REYES ,ANA LIM"));
        host->chart.banner()->txtAge->setText(QStringLiteral("55"));
        host->chart.banner()->txtRoom->setText(QStringLiteral("405"));
        host->chart.banner()->txtDoctor1->setText(QStringLiteral("DR. JUAN CRUZ"));
        placeReportFiles(*f);
        host->tabs->setCurrentIndex(6);
        QString caption, text;
        QVariantList values;
        f->host.onceModal(QStringLiteral("frmReportviewer"), [&](QWidget* w) {
            reports::ReportPtr r = reporting::CurrentReport(*f->program);
            for (auto* p : r->parameterFields())
                values << p->currentValue();
            text = r->renderText();
            caption = w->windowTitle();
            w->close();
        });
        host->chart.cmdSummary_Click(2);
        QCOMPARE(savedDrugs(QStringLiteral("24001")).size(), 2);   // saved first
        QCOMPARE(caption, QStringLiteral("Print ChargeSlip"));
        QCOMPARE(values, (QVariantList{"24001", "REYES ,ANA LIM", "55", "405", "DR. JUAN CRUZ"}));
        QVERIFY2(text.contains(QStringLiteral("Paclitaxel 300mg")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("REYES ,ANA LIM")));
    }
};

QTEST_MAIN(TestChartMedicines)
#include "tst_chart_medicines.moc"
