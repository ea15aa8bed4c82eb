// Every command that prints or previews a report, with its report file missing, emptied, cut to
// half its size, or a folder of its name in its place: one message names the file and why it
// cannot be used, nothing is shown or printed, and the program and the window the command was
// given in stay as they were (no wait cursor left behind), with the user's work on screen.
#include "assessment/frmAssessStatus.h"
#include "datasheet/ExamCheckList.h"
#include "datasheet/frmFinal.h"
#include "datasheet/results/ResultsPage.h"
#include "platform/program/CurrentPatient.h"
#include "platform/program/Program.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/SharedState.h"
#include "platform/ui/FlexGrid.h"
#include "reporting/ReportRoutines.h"
#include "reporting/frmCensus.h"
#include "reporting/frmLedger.h"
#include "reporting/frmReprint.h"
#include "reporting/frmReportRange.h"
#include "requests/RequestSave.h"
#include "requests/frmReprintRequestForm.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include "support/core/DbHelpers.h"
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace testing;

namespace {

// A started program whose banner shows an in-patient of the demo department.
struct Station {
    // Holds the program (f.program), its database (f.db()) and the message recorder (f.box) that
    // every command and check reaches through this station.
    Fixture f{true};
    shell::frmMain* main = nullptr;
    // Each report a viewer showed since the row began, filled through recordViewers; a row expects
    // none after a spoilt file and exactly one after the file is put back.
    QList<ShownReport> shown;
    // Print jobs caught by capturePrints; stationFor resets it to an empty PrintLog before each
    // row.
    PrintLog prints;
    // Owns the windows that commands create with new (census, reprint, reprint request form), so
    // they live as long as the station and are deleted with it.
    std::vector<std::unique_ptr<QWidget>> keep;

    Station()
    {
        main = f.startAsNurse();
        // If sign-in gives no main window, the rest is not set up; main stays null and the row
        // stops at QVERIFY(s.main).
        if (!main)
            return;
        main->show();
        // Puts every report file in place; stationFor calls it again before each row because the
        // previous row spoilt one.
        placeReportFiles(f);
        recordViewers(f, shown);
        capturePrints(f, prints);
        // The banner and the SelectedPatient state both get hospital number 000123, admission
        // 240101 and kind I, so screens that read either one see the same in-patient that the
        // prepare steps seed rows for.
        testing::setPatient(main, &program::CurrentPatient::HospNum, QStringLiteral("000123"));
        testing::setPatient(main, &program::CurrentPatient::IdNum, QStringLiteral("240101"));
        testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
        SelectedPatient& selected = program::state<SelectedPatient>(*f.program);
        selected.PatientType = QStringLiteral("I");
        selected.SelectedIdNum = QStringLiteral("240101");
        selected.SelectedHospNum = QStringLiteral("000123");
    }
};

// Gives the command in its window and answers the window that must stay after it (null: the
// main window alone); `stayed` says whether that window was still there and usable after the
// command (a modal window is looked at while it still shows). `prepare`, when given, puts in
// place once what the command needs on screen (a row to reprint).
struct Command {
    // Report file name under the program's Reports folder, as spoilReportFile and the message
    // check both use it.
    QString file;
    // Runs the command once; the caller starts `stayed` at false, so every path must set it for
    // the row to pass.
    std::function<QWidget*(Station& s, bool& stayed)> give;
    // Optional; stationFor runs it only when it builds a new station, so its rows are seeded once
    // per command.
    std::function<void(Station& s)> prepare;
};

bool usable(const QWidget* w)
{
    // A window counts as usable when it exists, is visible and carries no wait cursor left by a
    // failed load.
    return w && w->isVisible() && w->cursor().shape() != Qt::WaitCursor;
}

// Triggers a Reports menu entry of the main window, found by object name, then presses View on the
// report range window it brings up.
Command reportsMenu(const char* entry, const char* file)
{
    return {QString::fromLatin1(file), [entry](Station& s, bool& stayed) -> QWidget* {
                s.main->findChild<QAction*>(QString::fromLatin1(entry))->trigger();
                auto& range = program::window<reporting::frmReportRange>(*s.f.program);
                range.cmdView->click();
                // After View, the range window must still be loaded and usable: a failed load may
                // neither close it nor leave it busy.
                stayed = program::isLoaded<reporting::frmReportRange>(*s.f.program) && usable(&range);
                return &range;
            }};
}

// mode picks the ledger window's option button; with mode 2 a report range window opens over the
// ledger, and its View and the `stayed` check happen there.
Command ledger(int mode, const char* file)
{
    return {QString::fromLatin1(file), [mode](Station& s, bool& stayed) -> QWidget* {
                // Both modal handlers are registered before the menu entry is triggered, because
                // the windows open modally from within trigger().
                if (mode == 2)
                    s.f.host.onceModal<reporting::frmReportRange>([&stayed](reporting::frmReportRange* range) {
                        range->cmdView->click();
                        stayed = usable(range);
                        // Closes the range window only while it still shows, which ends its modal
                        // run.
                        if (range->isVisible())
                            range->cmdClose->click();
                    });
                s.f.host.onceModal<reporting::frmLedger>([mode, &stayed](reporting::frmLedger* w) {
                    w->optMode[mode]->setChecked(true);
                    w->cmdView->click();
                    // With mode 2 the range window has already set `stayed`; the ledger window is
                    // judged only for the other modes.
                    if (mode != 2)
                        stayed = usable(w);
                    if (w->isVisible())
                        w->cmdClose->click();
                });
                s.main->mnuLedger->trigger();
                // Null: both modal windows are closed by the time trigger() returns, so only the
                // main window is left to check.
                return nullptr;
            }};
}

// A command of Nurse Activity (F7), given on the screen opened for the banner's patient.
Command nurseActivity(const char* file, std::function<void(datasheet::frmFinal& w)> give)
{
    // The Nurse Activity screen runs its timer handler once by hand, then the timer is stopped, so
    // no later tick fires during the row.
    return {QString::fromLatin1(file), [give](Station& s, bool& stayed) -> QWidget* {
                datasheet::frmFinal& w = program::window<datasheet::frmFinal>(*s.f.program);
                w.Timer1_Timer();
                w.Timer1->stop();
                w.show();
                give(w);
                // Besides staying loaded and usable, the screen must still show admission 240101
                // in txtId: a failed print may not clear or change the patient.
                stayed = program::isLoaded<datasheet::frmFinal>(*s.f.program) && usable(&w)
                         && w.txtId->text().trimmed() == QLatin1String("240101");
                return &w;
            }};
}

// index picks one of the screen's report link labels; a left-button release at (5, 5) is sent to
// it as a click.
Command nurseLink(int index, const char* file)
{
    return nurseActivity(file, [index](datasheet::frmFinal& w) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.lblReports[index], &release);
    });
}

// A new census window is made on each run and kept in the station; option picks the census kind
// before View is pressed.
Command census(int option, const char* file)
{
    return {QString::fromLatin1(file), [option](Station& s, bool& stayed) -> QWidget* {
                auto* w = new reporting::frmCensus(*s.f.program);
                s.keep.emplace_back(w);
                w->show();
                w->optCensus[option]->setChecked(true);
                w->cmdView->click();
                stayed = usable(w);
                return w;
            }};
}

// Attaches a seeding step to a command built by the helpers above, which leave prepare empty.
Command prepared(Command command, std::function<void(Station& s)> prepare)
{
    command.prepare = std::move(prepare);
    return command;
}

// Each name is both the row prefix and the key that decides whether stationFor reuses the current
// station.
QList<std::pair<QString, Command>> commands()
{
    return {
        {QStringLiteral("main window, Datasheet"), {QStringLiteral("DataSheet.rpt"), [](Station& s, bool& stayed) -> QWidget* {
             s.main->cmdDatasheet->click();
             // The Datasheet button acts in the main window itself, which the test checks on its
             // own, so there is no further window to judge.
             stayed = true;
             return nullptr;
         }}},
        {QStringLiteral("Reports, Audit Report All"), reportsMenu("mnuReportAudit", "VelmorAudit.rpt")},
        {QStringLiteral("Reports, Audit Report InPatient"), reportsMenu("mnuAuditIn", "VelmorAudit.rpt")},
        {QStringLiteral("Reports, Audit Report OutPatient"), reportsMenu("mnuAuditOut", "VelmorAudit.rpt")},
        {QStringLiteral("Reports, Audit Report Cash"), reportsMenu("mnuAuditCash", "VelmorAudit.rpt")},
        {QStringLiteral("Reports, Monthly Report All"), reportsMenu("mnuReportMonthly", "Monthly_Report.rpt")},
        {QStringLiteral("Reports, Monthly Report InPatient"), reportsMenu("mnuMonthIn", "Monthly_Report_INPATIENT.rpt")},
        {QStringLiteral("Reports, Monthly Report OutPatient"), reportsMenu("mnuMonthOut", "Monthly_Report_OUTPATIENT.rpt")},
        {QStringLiteral("Reports, Monthly Report Cash"), reportsMenu("mnuMonthCash", "Monthly_Report_CashPATIENT.rpt")},
        {QStringLiteral("Reports, Daily Adjustment/Cancellation Report"), reportsMenu("mnuReportAdjustment", "AdjustmentReport.rpt")},
        {QStringLiteral("Reports, Census Report"), reportsMenu("mnuCensus", "CensusReport.rpt")},
        {QStringLiteral("Patient's Ledger, by department"), ledger(0, "StatementOfAccountPatientsLedgerByDepartment.rpt")},
        {QStringLiteral("Patient's Ledger, complete"), ledger(1, "SOACompleteDetailed.rpt")},
        {QStringLiteral("Patient's Ledger, date range"), ledger(2, "PatientChemoLedger.rpt")},
        {QStringLiteral("Nurse Activity, Discharges for the Day"), nurseLink(2, "NurseDischargeReport.rpt")},
        {QStringLiteral("Nurse Activity, List of Requests / Orders"), nurseLink(3, "Nurse_Request.RPT")},
        {QStringLiteral("Nurse Activity, List of Medicines Posted"), nurseLink(4, "Posted Medicines.RPT")},
        {QStringLiteral("Nurse Activity, List of Supplies Posted"), nurseLink(5, "Posted Supplies.RPT")},
        {QStringLiteral("Nurse Activity, F11 statement of account"),
         nurseActivity("StatementOfAccountPatientsLedger.rpt", [](datasheet::frmFinal& w) {
             // Each press goes to the other box of the two: the screen takes a key event that
             // reaches the box it last reached, at the same address, for one climbing to its
             // parents.
             const int presses = w.property("presses").toInt();
             // The press count is a dynamic property of the screen, which lives as long as the
             // station, so the alternation continues across rows and across the rerun after the
             // file is put back.
             w.setProperty("presses", presses + 1);
             QTest::keyClick(presses % 2 ? static_cast<QWidget*>(w.txtId) : w.lstListLaboratory, Qt::Key_F11);
         })},
        {QStringLiteral("Nurse Activity, results, Print tabular"), nurseActivity("LabResultPrinting-Tabular.rpt", [](datasheet::frmFinal& w) {
             // Print tabular is enabled only once the tabular view has been chosen; the first row
             // chooses it, and later rows on the same screen find the button already enabled.
             if (!w.resultsPage->cmdPrintTab->isEnabled())
                 w.resultsPage->cmdTabular->click();
             w.resultsPage->cmdPrintTab->click();
         })},
        {QStringLiteral("Nurse Activity, Reprint lab Request"),
         prepared(nurseActivity("LabRequestForm.RPT",
                                [](datasheet::frmFinal& w) {
                                    // Searches the second processed grid from row 1 for a row
                                    // whose fourth column is LB, the RevenueID that the prepare
                                    // step seeds; when several match, the last one stays chosen.
                                    ui::FlexGrid* pending = w.mshflexProcessed[1];
                                    for (int r = 1; r < pending->Rows(); ++r)
                                        if (pending->TextMatrix(r, 3) == QLatin1String("LB"))
                                            pending->setRow(r);
                                    // The click handler is called by hand after the row is chosen,
                                    // so the screen takes up that row before Reprint is pressed.
                                    w.mshflexProcessed_Click(1);
                                    w.cmdReprintLabRequest->click();
                                }),
                  [](Station& s) {
                      // Seeds one pending LB request for hospital number 000123, admission 240101,
                      // for the reprint to find.
                      insertRow(s.f.db(), QStringLiteral("CLINICAL_AREA..tbVelmorlogbook"),
                                {{QStringLiteral("HospNum"), QStringLiteral("000123")}, {QStringLiteral("IdNum"), QStringLiteral("240101")},
                                 {QStringLiteral("ItemID"), QStringLiteral("45")}, {QStringLiteral("RevenueID"), QStringLiteral("LB")},
                                 {QStringLiteral("Description"), QStringLiteral("CREATININE")}, {QStringLiteral("Quantity"), 1},
                                 {QStringLiteral("RequestDate"), QStringLiteral("2026-03-02 09:30:00.000")},
                                 {QStringLiteral("RequestBy"), QStringLiteral("N0001")}, {QStringLiteral("StatFlag"), QStringLiteral("N")}});
                  })},
        {QStringLiteral("Assessment Status, Print"), {QStringLiteral("Chargeslip.RPT"), [](Station& s, bool& stayed) -> QWidget* {
             // Searches for ZAMORA with Return, chooses the row whose sixth column holds the
             // seeded reference OC7001, and prints its charge slip.
             auto& w = program::window<assessment::frmAssessStatus>(*s.f.program);
             w.show();
             w.txtEntry->setText(QStringLiteral("ZAMORA"));
             QTest::keyClick(w.txtEntry, Qt::Key_Return);
             for (int r = 1; r < w.grdTable->Rows(); ++r)
                 if (w.grdTable->TextMatrix(r, 5) == QLatin1String("OC7001"))
                     w.grdTable->setRow(r);
             w.grdTable_Click();
             w.cmdPrint->click();
             stayed = program::isLoaded<assessment::frmAssessStatus>(*s.f.program) && usable(&w);
             return &w;
         }, [](Station& s) {
             // Seeds one cash assessment with reference OC7001 for ZAMORA, LUIS, the row the Print
             // command looks for; TransDate is the server's current date.
             s.f.db().execute(QStringLiteral(
                 "insert into BILLING..tbCashAssessment (RefNum, TransDate, IdNum, HospNum, PatientName, RevenueID, ItemID,"
                 " Description, Quantity, Amount, UserID, TransType, DoctorCode)"
                 " values ('OC7001', getdate(), 'OC24-0009', '009009', 'ZAMORA, LUIS', 'LB', 'A', 'x', 1, 350, 'C0002', 'OC', 'D001')"));
         }}},
        {QStringLiteral("Reprint CSR Request Form"), {QStringLiteral("PHCSRequestForm.rpt"), [](Station& s, bool& stayed) -> QWidget* {
             // A new reprint window of kind CS is made on each run and kept in the station; then
             // Reprint is pressed once.
             auto* w = new requests::frmReprintRequestForm(*s.f.program, QStringLiteral("CS"));
             s.keep.emplace_back(w);
             w->setCaption(QStringLiteral("Reprint CSR Request Form"));
             w->show();
             w->cmdRePrint->click();
             // Reprint must still be enabled afterwards, so a failed load may not leave the window
             // locked.
             stayed = usable(w) && w->cmdRePrint->isEnabled();
             return w;
         }, [](Station& s) {
             requests::RequestLine line;
             line.row = 1;
             line.code = QStringLiteral("CS0305");
             line.description = QStringLiteral("Syringe 10cc");
             line.dosage = QStringLiteral("OD");
             line.quantity = QStringLiteral("2");
             line.amount = QStringLiteral("40");
             // Saves one central supply request line as a second user and checks for its success
             // message; this runs before stationFor clears the box, so that message is not counted
             // against the row.
             s.f.scriptSecondUser();
             s.f.box.expect(QStringLiteral("Successfully Saved..."));
             requests::SaveRequest(*s.f.program, requests::RequestKind::centralSupply(), {line}, requests::SaveMode::Older);
             s.f.box.verify();
         }}},
        // Windows that no command opens today, whose buttons print all the same.
        {QStringLiteral("Census, all patients"), census(0, "CensusAll.rpt")},
        {QStringLiteral("Census, by station"), census(1, "CensusStation.rpt")},
        {QStringLiteral("Reprint Charge Slip, Print"), {QStringLiteral("HemoChargeSlip_New.RPT"), [](Station& s, bool& stayed) -> QWidget* {
             // Looks up admission 240101 with Return, chooses cell (1, 2) and prints; a grid that
             // still has more than one row shows the search result stayed on screen.
             auto* w = new reporting::frmReprint(*s.f.program);
             s.keep.emplace_back(w);
             w->show();
             w->txtIDNum->setText(QStringLiteral("240101"));
             QTest::keyClick(w->txtIDNum, Qt::Key_Return);
             w->grdTable->setCurrentCell(1, 2);
             w->cmdPrint->click();
             stayed = usable(w) && w->grdTable->rowCount() > 1;
             return w;
         }, [](Station& s) {
             // Seeds one charge for admission 240101, which the reprint window's search lists.
             seedCharge(s.f.db(), {QStringLiteral("G9100C"), QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("OC"),
                                   QStringLiteral("OC001"), QStringLiteral("Chemotherapy Administration"), 1, 3500,
                                   QDateTime(QDate(2026, 3, 5), QTime(14, 30))});
         }}},
    };
}

} // namespace

// Registers Command as a meta-type so that QTest::addColumn and QFETCH can carry it as row data.
Q_DECLARE_METATYPE(Command)

class TestEveryPrintout : public QObject {
    Q_OBJECT

    // The rows of one command share a station, as one nurse meets one damaged file after another:
    // each row starts with every report file in place and nothing shown.
    std::unique_ptr<Station> m_station;
    // Name of the command the current station was built for.
    QString m_stationFor;

    // Reuses the station while the command stays the same and its program has not ended; otherwise
    // it builds a new one. Either way, every report file is put back and messages, shown reports
    // and prints are cleared, so each row starts alike.
    Station& stationFor(const QString& command, const Command& c)
    {
        if (!m_station || m_stationFor != command || m_station->f.program->ended()) {
            // The old station is destroyed before the new one is made, so two programs never exist
            // at once here.
            m_station.reset();
            m_station = std::make_unique<Station>();
            m_stationFor = command;
            // prepare runs only on a station that started, and before the clearing below, so
            // messages it causes are not counted against the row.
            if (m_station->main && c.prepare)
                c.prepare(*m_station);
        }
        placeReportFiles(m_station->f);
        m_station->f.box.clear();
        m_station->shown.clear();
        m_station->prints = {};
        return *m_station;
    }

private slots:
    // Checks the fixture's doubles after every row while the station is still alive.
    void cleanup()
    {
        if (m_station)
            m_station->f.verifyDoubles();
    }
    // Drops the last station so its windows and program are destroyed while the application object
    // still exists.
    void cleanupTestCase() { m_station.reset(); }

    // One row for each command and each way of spoiling its file, named as the command, a comma
    // and the way, for example "Reports, Census Report, empty".
    void aReportThatCannotBeLoadedIsToldAndNothingEnds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Command>("command");
        QTest::addColumn<SpoiltReport>("how");
        const QList<std::pair<const char*, SpoiltReport>> ways{{"missing", SpoiltReport::Missing},
                                                               {"empty", SpoiltReport::Empty},
                                                               {"cut to half", SpoiltReport::CutInHalf},
                                                               {"a folder in its place", SpoiltReport::Folder}};
        for (const auto& [name, command] : commands())
            for (const auto& [way, how] : ways)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name, QLatin1String(way)))) << name << command << how;
    }
    void aReportThatCannotBeLoadedIsToldAndNothingEnds()
    {
        QFETCH(QString, name);
        QFETCH(Command, command);
        QFETCH(SpoiltReport, how);
        Station& s = stationFor(name, command);
        QVERIFY(s.main);
        // spoilReportFile returns the reason the message must give; expectContaining lets the
        // recorder accept a message that contains it.
        const QString why = spoilReportFile(s.f, command.file, how);
        s.f.box.expectContaining(why);
        bool stayed = false;
        // window is null for commands that leave only the main window behind.
        QWidget* window = command.give(s, stayed);

        const QStringList told = s.f.box.texts();
        // Exactly one message: none would hide the failure, and two would mean it was reported
        // twice.
        QCOMPARE(told.size(), 1);
        // The message names the file, as the command opens it, and why it cannot be used.
        const QString file = QDir::toNativeSeparators(QDir(s.f.programFolder()).absoluteFilePath(QStringLiteral("Reports/") + command.file));
        QVERIFY2(told[0].contains(file, Qt::CaseInsensitive), qPrintable(told[0]));
        QVERIFY2(told[0].contains(why), qPrintable(told[0]));
        // Nothing shown or printed, and nothing of it kept for the next print.
        QVERIFY(s.shown.isEmpty());
        QVERIFY(s.prints.jobs.isEmpty());
        // No current report may remain, so the failed load leaves nothing half open for the next
        // print.
        QVERIFY(!reporting::CurrentReport(*s.f.program));
        // The program and its windows stay.
        QVERIFY(!s.f.program->ended());
        QVERIFY(usable(s.main));
        QVERIFY(stayed);
        if (window)
            QVERIFY(window->isVisible());

        // With its file put back, the same command prints, and says nothing.
        placeReportFiles(s.f);
        s.f.box.clear();
        command.give(s, stayed);
        QCOMPARE(s.f.box.texts(), QStringList());
        QCOMPARE(s.shown.size(), 1);
        // File names are compared in lower case because the commands name them with mixed case,
        // such as .RPT and .rpt.
        QCOMPARE(s.shown[0].file.toLower(), command.file.toLower());
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot; the moc
// include supplies the Q_OBJECT code for a class declared in this .cpp.
QTEST_MAIN(TestEveryPrintout)
#include "tst_every_printout.moc"
