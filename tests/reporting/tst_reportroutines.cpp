// The report helpers: opening routines, parameters by position, table locations and log-ons,
// subreports, and the modal viewer with its print and export buttons.
#include "platform/components/UserComponent.h"
#include "platform/reports/PrintSupport.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportViewer.h"
#include "reporting/ReportRoutines.h"
#include "reporting/frmReport.h"
#include "reporting/frmReportviewer.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTest>
#include <QScopeGuard>
#include <sys/stat.h>
#include <unistd.h>

using namespace testing;
using namespace reporting;

namespace {

// A small report file with five parameters typed text, date, datetime, number and text, and one
// table located at PATIENT_DATA.dbo.tbPatient; the tests below read its parameters by position and
// its table's location.
const char* paramsReport = R"(velmor-report 1
title Parameters
parameter Name text
parameter Day date
parameter Stamp datetime
parameter Count number
parameter Last text

table Patients
  location PATIENT_DATA.dbo.tbPatient
  column IdNum text
end

layout
<p>{{Name}} {{Day}} {{Stamp}} {{Count}} {{Last}}</p>
end layout
)";

// The five opening routines the data-driven rows choose between.
enum class ReportRoutine { Open, Hemo, Db, ReportsDb, Billing };

// Sends to one routine; only OpenReportDb takes a database, and here it is always BILLING.
void openWith(Program& p, ReportRoutine r, const QString& path, const QVariantList& values)
{
    switch (r) {
    case ReportRoutine::Open: OpenReport(p, path, values); break;
    case ReportRoutine::Hemo: OpenReportHemo(p, path, values); break;
    case ReportRoutine::Db: OpenReportDb(p, path, QStringLiteral("BILLING"), values); break;
    case ReportRoutine::ReportsDb: OpenReportReportsDb(p, path, values); break;
    case ReportRoutine::Billing: OpenBillingReport(p, path, values); break;
    }
}

} // namespace

// Registers ReportRoutine with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(ReportRoutine)


class TestReportRoutines : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    // Print jobs and their files caught during a test; capturePrints fills it after init resets
    // it.
    PrintLog prints;

    // Builds the report path the program itself would pass, which can contain backslashes, as
    // aReportFilesPathIsShownWithOneKindOfSeparator shows.
    QString path(const QString& name) { return reportPath(*f->program, name); }

    // Functions whose rows only open reports share one program; the location rewrite needs none.
    static bool sharedAcrossRows(const char* function)
    {
        // For these two functions init keeps one fixture across all rows and cleanup leaves it;
        // every other function gets a new fixture per row.
        return qstrcmp(function, "parametersFillByPosition") == 0 || qstrcmp(function, "tablesArePointedAndLoggedOn") == 0;
    }
    // The test function the current fixture was built for, so a shared fixture is rebuilt once a
    // new function starts.
    QString fixtureFor;


private slots:
    void init()
    {
        const char* function = QTest::currentTestFunction();
        // The location rewrite is a plain function, so no program is started; f may still hold the
        // fixture of the shared function before it.
        if (qstrcmp(function, "theRewriteKeepsTheFirstDotOn") == 0)
            return;
        // Later rows of a shared function reuse the fixture, with the report files and print
        // capture its first row set up.
        if (f && sharedAcrossRows(function) && fixtureFor == QLatin1String(function))
            return;
        fixtureFor = QLatin1String(function);
        f = std::make_unique<Fixture>();
        f->server().freezeAt(QDateTime(QDate(2023, 6, 15), QTime(10, 0)));
        QVERIFY(f->startAsNurse());
        placeReportFiles(*f);
        writeReportFile(*f, QStringLiteral("Params.rpt"), QString::fromUtf8(paramsReport));
        // Emptied before capture is hooked to the new fixture, so no job of an earlier fixture is
        // counted.
        prints = {};
        capturePrints(*f, prints);
    }
    void cleanup()
    {
        // Shared fixtures survive here and are dropped by the next function's init or by
        // cleanupTestCase.
        if (!sharedAcrossRows(QTest::currentTestFunction()))
            f.reset();
    }
    void cleanupTestCase() { f.reset(); }

    // Each row opens Params.rpt with a value list and expects each parameter's value and type,
    // plus how many parameters received a value at all.
    void parametersFillByPosition_data()
    {
        QTest::addColumn<ReportRoutine>("routine");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QVariantList>("expected");
        QTest::addColumn<int>("filled");
        // Dates as mm/dd/yyyy and the datetime with a 12-hour clock; the number and the texts go
        // in unchanged.
        const QVariantList five{QStringLiteral("Ana"), QStringLiteral("06/01/2023"), QStringLiteral("06/01/2023 02:30:00 PM"), 3,
                                QStringLiteral("end")};
        const QVariantList converted{QStringLiteral("Ana"), QDate(2023, 6, 1), QDateTime(QDate(2023, 6, 1), QTime(14, 30)), 3,
                                     QStringLiteral("end")};
        // OpenReport, OpenReportHemo and OpenReportDb turn date texts into QDate or QDateTime by
        // the parameter's type, so 02:30:00 PM becomes 14:30.
        QTest::newRow("OpenReport converts dates") << ReportRoutine::Open << five << converted << 5;
        QTest::newRow("OpenReportHemo converts dates") << ReportRoutine::Hemo << five << converted << 5;
        QTest::newRow("OpenReportDb converts dates") << ReportRoutine::Db << five << converted << 5;
        // OpenReportReportsDb and OpenBillingReport set the texts as given, so the date parameters
        // hold strings.
        QTest::newRow("OpenReportReportsDb passes texts") << ReportRoutine::ReportsDb << five << five << 5;
        QTest::newRow("OpenBillingReport passes texts") << ReportRoutine::Billing << five << five << 5;
        // Entries past the fifth parameter are dropped without error.
        QTest::newRow("more entries than parameters") << ReportRoutine::Open << (QVariantList(five) << QStringLiteral("x") << QStringLiteral("y"))
                                                      << converted << 5;
        // Parameters past the end of the list keep no value, and an entry that is already a QDate
        // is kept as it is.
        QTest::newRow("fewer entries: the rest get nothing") << ReportRoutine::Open << QVariantList{QStringLiteral("Ana"), QDate(2023, 2, 3)}
                                                             << QVariantList{QStringLiteral("Ana"), QDate(2023, 2, 3), QVariant(), QVariant(), QVariant()}
                                                             << 2;
        // Two-digit years land as 23 to 2023 and 99 to 1999, and a date-only text for the datetime
        // parameter gets midnight.
        QTest::newRow("two-digit years") << ReportRoutine::Open << QVariantList{QStringLiteral("Ana"), QStringLiteral("06/01/23"), QStringLiteral("12/31/99")}
                                         << QVariantList{QStringLiteral("Ana"), QDate(2023, 6, 1), QDateTime(QDate(1999, 12, 31), QTime(0, 0)), QVariant(), QVariant()}
                                         << 3;
        // An empty list opens the report with no parameter filled.
        QTest::newRow("an empty list fills nothing") << ReportRoutine::Open << QVariantList{}
                                                     << QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()} << 0;
    }
    void parametersFillByPosition()
    {
        QFETCH(ReportRoutine, routine);
        QFETCH(QVariantList, values);
        QFETCH(QVariantList, expected);
        QFETCH(int, filled);
        // Opening leaves the report in CurrentReport, where the checks read it.
        openWith(*f->program, routine, path(QStringLiteral("Params.rpt")), values);
        reports::ReportPtr report = CurrentReport(*f->program);
        QVERIFY(report);
        int withValue = 0;
        // Value and type are both compared, so each row pins down whether the routine converted
        // the entry or kept the text.
        for (int i = 0; i < int(report->parameterFields().size()); ++i) {
            const reports::ParameterField* p = report->parameterFields()[i];
            withValue += p->hasCurrentValue() ? 1 : 0;
            QCOMPARE(p->currentValue(), expected[i]);
            QCOMPARE(p->currentValue().typeId(), expected[i].typeId());
        }
        QCOMPARE(withValue, filled);
    }

    void anEntryThatIsNoDateRaises()
    {
        // The second entry goes to the date parameter and cannot be read as a date, so the opening
        // throws ReportError.
        QVERIFY_THROWS_EXCEPTION(reports::ReportError,
                                 OpenReport(*f->program, path(QStringLiteral("Params.rpt")), {QStringLiteral("Ana"), QStringLiteral("soon")}));
        // CurrentReport holds the report as far as the opening got: the name was filled.
        reports::ReportPtr report = CurrentReport(*f->program);
        QVERIFY(report);
        QCOMPARE(report->parameterFields()[0]->currentValue(), QVariant(QStringLiteral("Ana")));
        // The failing parameter is left without a value.
        QVERIFY(!report->parameterFields()[1]->hasCurrentValue());
    }

    // Each routine points the report's table at its own database and logs on; OpenReportDb also
    // sets the header to the hospital name and OpenReportReportsDb to the selected patient's
    // number.
    void tablesArePointedAndLoggedOn_data()
    {
        QTest::addColumn<ReportRoutine>("routine");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("header");
        QTest::newRow("OpenReport") << ReportRoutine::Open << QStringLiteral("PATIENT_DATA.dbo.tbPatient") << QStringLiteral("CLINICAL_AREA") << QString();
        // OpenReportHemo rewrites the location to hemodialysis yet logs on to CLINICAL_AREA, as
        // OpenReport does without moving the table.
        QTest::newRow("OpenReportHemo") << ReportRoutine::Hemo << QStringLiteral("hemodialysis.dbo.tbPatient") << QStringLiteral("CLINICAL_AREA") << QString();
        QTest::newRow("OpenReportDb") << ReportRoutine::Db << QStringLiteral("PATIENT_DATA.dbo.tbPatient") << QStringLiteral("BILLING")
                                      << QStringLiteral("TEST GENERAL HOSPITAL");
        QTest::newRow("OpenReportReportsDb") << ReportRoutine::ReportsDb << QStringLiteral("Reports.dbo.tbPatient") << QStringLiteral("Reports")
                                             << QStringLiteral("000777");
        QTest::newRow("OpenBillingReport") << ReportRoutine::Billing << QStringLiteral("PATIENT_DATA.dbo.tbPatient") << QStringLiteral("Billing") << QString();
    }
    void tablesArePointedAndLoggedOn()
    {
        QFETCH(ReportRoutine, routine);
        QFETCH(QString, location);
        QFETCH(QString, database);
        QFETCH(QString, header);
        // The selected hospital number is set so the ReportsDb row can find it in the header.
        program::state<SelectedPatient>(*f->program).SelectedHospNum = QStringLiteral("000777");
        openWith(*f->program, routine, path(QStringLiteral("Params.rpt")), {});
        reports::DatabaseTable* table = CurrentReport(*f->program)->tables().front();
        QCOMPARE(table->Location(), location);
        QVERIFY(table->loggedOn());
        QCOMPARE(table->logOnInfo().database, database);
        // Every routine logs on to the EMBEDDED server here.
        QCOMPARE(table->logOnInfo().server, QStringLiteral("EMBEDDED"));
        // Never a built-in administrator: the signed-in user's login (none on the stand-in).
        QCOMPARE(table->logOnInfo().user, program::session(*f->program).CurrentUser->UserId());
        // Routines that set no header leave it empty.
        QCOMPARE(CurrentReport(*f->program)->headerText(), header);
    }

    // Only the text before the first dot is replaced, in the case given; with two dots the empty
    // owner stays, and a location without a dot throws.
    void theRewriteKeepsTheFirstDotOn_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("expected");
        QTest::newRow("owner and table") << QStringLiteral("PATIENT_DATA.dbo.tbPatient") << QStringLiteral("STATION") << QStringLiteral("STATION.dbo.tbPatient");
        QTest::newRow("two dots") << QStringLiteral("BILLING..spX") << QStringLiteral("billing") << QStringLiteral("billing..spX");
        QTest::newRow("database only") << QStringLiteral("REPORTS.x") << QStringLiteral("hemodialysis") << QStringLiteral("hemodialysis.x");
        // An empty expected value marks the row that must throw instead of returning.
        QTest::newRow("no dot") << QStringLiteral("tbPatient") << QStringLiteral("STATION") << QString();
    }
    void theRewriteKeepsTheFirstDotOn()
    {
        QFETCH(QString, location);
        QFETCH(QString, database);
        QFETCH(QString, expected);
        if (expected.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(reports::ReportError, rewriteLocation(location, database));
            return;
        }
        QCOMPARE(rewriteLocation(location, database), expected);
    }

    // A table with no database prefix: OpenReport keeps it as it is, while the routines that move
    // tables throw ReportError, as does SetTableLogon with a database.
    void aLocationWithoutDotFailsTheRoutinesThatMoveIt()
    {
        // The same report with the table location cut down to the bare table name.
        writeReportFile(*f, QStringLiteral("NoDot.rpt"), QString::fromUtf8(paramsReport).replace(
                                                             QStringLiteral("PATIENT_DATA.dbo.tbPatient"), QStringLiteral("tbPatient")));
        OpenReport(*f->program, path(QStringLiteral("NoDot.rpt")), {});
        QCOMPARE(CurrentReport(*f->program)->tables().front()->Location(), QStringLiteral("tbPatient"));
        QVERIFY_THROWS_EXCEPTION(reports::ReportError, OpenReportHemo(*f->program, path(QStringLiteral("NoDot.rpt")), {}));
        QVERIFY_THROWS_EXCEPTION(reports::ReportError, OpenReportReportsDb(*f->program, path(QStringLiteral("NoDot.rpt")), {}));
        reports::DatabaseTable* table = CurrentReport(*f->program)->tables().front();
        // The table comes from the report in CurrentReport after the failed openings, and moving
        // it to STATION throws as well.
        QVERIFY_THROWS_EXCEPTION(reports::ReportError, SetTableLogon(*f->program, *table, QStringLiteral("STATION")));
        // Opening Nothing.rpt throws too, rather than returning without a report.
        QVERIFY_THROWS_EXCEPTION(reports::ReportError, OpenReport(*f->program, path(QStringLiteral("Nothing.rpt")), {}));
    }

    // Without report settings the subreport logs on as the signed-in user; with Reports/UserId and
    // Reports/Password in the user settings it uses those.
    void subreportsLogOnToBillingWithTheReportLogin_data()
    {
        QTest::addColumn<QString>("settingUser");
        QTest::addColumn<QString>("expectedUser");
        QTest::addColumn<QString>("expectedPassword");
        QTest::newRow("no setting: the signed-in user's login") << QString() << QString() << QString();
        QTest::newRow("a login that the settings name") << QStringLiteral("rptreader") << QStringLiteral("rptreader") << QStringLiteral("s3cret");
    }
    void subreportsLogOnToBillingWithTheReportLogin()
    {
        QFETCH(QString, settingUser);
        QFETCH(QString, expectedUser);
        QFETCH(QString, expectedPassword);
        // Settings are written for the second row only; the first relies on there being none.
        if (!settingUser.isEmpty())
            f->writeUserSettings({{QStringLiteral("Reports/UserId"), settingUser}, {QStringLiteral("Reports/Password"), QStringLiteral("s3cret")}});
        // Main report opened on BILLING with one value.
        OpenReportDb(*f->program, path(QStringLiteral("SOACompleteDetailed.rpt")), QStringLiteral("BILLING"), {QStringLiteral("240001")});
        reports::ReportPtr main = CurrentReport(*f->program);
        // FillSubreport fills the named subreport of the current report by position and leaves
        // CurrentReport on the main one.
        FillSubreport(*f->program, QStringLiteral("HospitalBill"), {QStringLiteral("240001"), QStringLiteral("PHIC")});
        QCOMPARE(CurrentReport(*f->program), main);
        // The main report's tables keep the signed-in user's login whatever the settings say.
        for (reports::DatabaseTable* t : main->tables()) {
            QCOMPARE(t->logOnInfo().database, QStringLiteral("BILLING"));
            QCOMPARE(t->logOnInfo().user, program::session(*f->program).CurrentUser->UserId());
        }
        reports::ReportPtr sub = main->OpenSubreport(QStringLiteral("HospitalBill"));
        reports::DatabaseTable* t = sub->tables().front();
        // The subreport's table is rewritten to a lowercase billing prefix, which is also its
        // log-on database.
        QCOMPARE(t->Location(), QStringLiteral("billing.dbo.spVelmor_SOAHospitalBill"));
        QCOMPARE(t->logOnInfo().database, QStringLiteral("billing"));
        QCOMPARE(t->logOnInfo().user, expectedUser);
        QCOMPARE(t->logOnInfo().password, expectedPassword);
        // In either row the subreport login must not be sa, compared without case.
        QVERIFY(t->logOnInfo().user.compare(QLatin1String("sa"), Qt::CaseInsensitive) != 0);
        // The second value lands in the subreport's second parameter.
        QCOMPARE(sub->parameterFields()[1]->currentValue(), QVariant(QStringLiteral("PHIC")));
        // A subreport name the report lacks throws.
        QVERIFY_THROWS_EXCEPTION(reports::ReportError, FillSubreport(*f->program, QStringLiteral("Nonesuch"), {}));
    }

    // The settings file, changed since the sign-in to one the program cannot read: a report that
    // logs on with the reports' login says so, naming the file and the line, and opens nothing.
    void aSettingsFileItCannotReadLogsNoReportOn()
    {
        QFile ini(program::paths(*f->program).userSettingsFile);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Database]\nBackend=Embedded\n[Reports]\nUserId=rptreader\nUserId=other\n");
        ini.close();
        try {
            reportsDatabaseLogin(*f->program);
            // QFAIL catches a login coming back where the error was expected.
            QFAIL("logged on");
        } catch (const reports::ReportError& e) {
            // The message names the settings file by its full path and both lines.
            QCOMPARE(e.description(), QStringLiteral("The settings file %1 cannot be used: lines 4 and 5 both set UserId in [Reports].\n"
                                                     "The program has changed nothing. Ask the system administrator to correct the "
                                                     "file, then start the program again.")
                                          .arg(ini.fileName()));
        }
    }

    void theViewerPreviewsThenReleasesTheReport()
    {
        OpenReport(*f->program, path(QStringLiteral("CensusAll.rpt")), {QStringLiteral("TEST GENERAL HOSPITAL"), QStringLiteral("1 Test Street")});
        bool checked = false;
        // onceModal hooks the next modal viewer and runs the checks while it shows;
        // ShowReportViewer returns after it closes.
        f->host.onceModal<reporting::frmReportviewer>([&](reporting::frmReportviewer* v) {
            QCOMPARE(v->windowTitle(), QStringLiteral("Census Report all Patient"));
            QVERIFY(v->windowState() & Qt::WindowMaximized);
            // Preview, one page, zoom level 1, no group tree, and the More panel hidden.
            QVERIFY(v->CRViewer1->previewing());
            QCOMPARE(v->CRViewer1->previewPageCount(), 1);
            QCOMPARE(v->CRViewer1->zoomLevel(), 1);
            QVERIFY(!v->CRViewer1->displayGroupTree());
            QVERIFY(v->pctMore->isHidden());
            QVERIFY(CurrentReport(*f->program));
            checked = true;
        });
        // The first flag turns the group tree on and the last prints directly; both off gives a
        // plain preview.
        ShowReportViewer(*f->program, false, QStringLiteral("Census Report all Patient"), false);
        QVERIFY(checked);
        // Closing the viewer releases the report, so CurrentReport is empty afterwards.
        QVERIFY(!CurrentReport(*f->program));
        QVERIFY(prints.jobs.isEmpty());
        // Each call makes a new viewer; without a report it cannot show anything.
        QVERIFY_THROWS_EXCEPTION(reports::ReportError,
                                 ShowReportViewer(*f->program, false, QStringLiteral("Again"), false));
    }

    void directPrintPrintsWithoutPreview()
    {
        OpenReport(*f->program, path(QStringLiteral("CensusStation.rpt")), {QStringLiteral("H"), QStringLiteral("A")});
        bool previewed = true;
        f->host.onceModal<reporting::frmReportviewer>([&](reporting::frmReportviewer* v) {
            previewed = v->CRViewer1->previewing();
            QVERIFY(v->CRViewer1->displayGroupTree());
        });
        // Group tree and direct print both on: the viewer prints without previewing, and the job
        // is named after the report's title rather than the caption passed.
        ShowReportViewer(*f->program, true, QStringLiteral("Radiology Test"), true);
        QVERIFY(!previewed);
        QCOMPARE(prints.jobs, QStringList{QStringLiteral("Inpatient Census By Station")});
        // The captured job wrote a non-empty file.
        QVERIFY(QFileInfo(prints.files.first()).size() > 0);
    }

    void aPreparationCanBeCancelled()
    {
        // Progress shows at once here; Cancel is pressed as soon as it shows.
        reports::ReportViewer::setProgressDelay(0);
        OpenReport(*f->program, path(QStringLiteral("CensusAll.rpt")), {QStringLiteral("H"), QStringLiteral("A")});
        bool offered = false;
        // Queued for when the event loop next runs, which happens during preparation; the progress
        // dialog is found by object name among all widgets.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(w); progress && w->objectName() == QLatin1String("preparing")) {
                    offered = progress->isVisible() && progress->labelText() == QLatin1String("Preparing the report...");
                    // offered records that the dialog showed with the expected label before Cancel
                    // is pressed.
                    progress->cancel();
                }
        });
        ShowReportViewer(*f->program, false, QStringLiteral("Census"), false);
        // The delay is set back for the tests that follow.
        reports::ReportViewer::setProgressDelay(1000);
        QVERIFY(offered);
        // Nothing is shown; the report is released as when a viewer closes.
        QCOMPARE(f->host.modalShown.count(QStringLiteral("frmReportviewer")), 0);
        QVERIFY(!CurrentReport(*f->program));
        QVERIFY(prints.jobs.isEmpty());
    }

    // More reveals the panel with the print-and-stay button: imgPrint prints and keeps viewer and
    // report, while cmdPrint prints, closes the viewer and releases the report.
    void viewerButtons()
    {
        OpenReport(*f->program, path(QStringLiteral("CensusAll.rpt")), {QStringLiteral("H"), QStringLiteral("A")});
        f->host.onceModal<reporting::frmReportviewer>([&](reporting::frmReportviewer* v) {
            v->cmdMore->click();
            QVERIFY(!v->pctMore->isHidden());
            QCOMPARE(v->Label1->text(), QStringLiteral("Print report without closing the report window"));
            v->imgPrint->click();
            QCOMPARE(prints.jobs.size(), 1);
            QVERIFY(v->isVisible());
            QVERIFY(CurrentReport(*f->program));
            v->cmdMore->click();
            QVERIFY(v->pctMore->isHidden());
            v->cmdPrint->click();
            QCOMPARE(prints.jobs.size(), 2);
            QVERIFY(!v->isVisible());
            QVERIFY(!CurrentReport(*f->program));
        });
        ShowReportViewer(*f->program, false, QStringLiteral("Census"), false);
        // Both prints came from one viewer.
        QCOMPARE(f->host.modalShown.count(QStringLiteral("frmReportviewer")), 1);
    }

    void aFailedPrintIsReportedAndTheViewerStays()
    {
        // A job that cannot be written: the message names its file; the viewer stays open.
        const QString target = QDir(f->programFolder()).filePath(QStringLiteral("no/such/folder/job.pdf"));
        // The printer factory is replaced to print a PDF into a folder that does not exist, so the
        // job cannot be written.
        state(*f->program).printer = [&](const QString&) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(target);
            return printer;
        };
        OpenReport(*f->program, path(QStringLiteral("CensusAll.rpt")), {QStringLiteral("H"), QStringLiteral("A")});
        bool stayed = false;
        f->host.onceModal<reporting::frmReportviewer>([&](reporting::frmReportviewer* v) {
            v->cmdPrint->click();
            stayed = v->isVisible() && CurrentReport(*f->program);
        });
        // The box names the file in native separators.
        f->box.expect(QStringLiteral("The report could not be saved as %1.").arg(QDir::toNativeSeparators(target)));
        ShowReportViewer(*f->program, false, QStringLiteral("Census"), false);
        QVERIFY(stayed);
        QCOMPARE(f->box.shown.size(), 1);
        QCOMPARE(f->box.shown[0].text, QStringLiteral("The report could not be saved as %1.").arg(QDir::toNativeSeparators(target)));
        QCOMPARE(f->box.shown[0].icon, ui::Icon::Exclamation);
    }

    // A print without the print module is told in a box naming the module's file, and the viewer
    // stays; a preview without it reaches the caller as a report that cannot be shown does.
    void aPrintWithoutThePrintModuleIsToldInABox()
    {
        // An empty temporary folder, so the module file named inside it is not there.
        QTemporaryDir elsewhere;
        const QString module = QDir(elsewhere.path()).filePath(QStringLiteral("libvelmorprint.so"));
        const QString said = QStringLiteral("the print support of the program is missing: %1").arg(QDir::toNativeSeparators(module));
        // Points print support at that file for the rest of this test.
        reports::setPrintModuleFile(module);
        OpenReport(*f->program, path(QStringLiteral("CensusAll.rpt")), {QStringLiteral("H"), QStringLiteral("A")});
        bool stayed = false;
        f->host.onceModal<reporting::frmReportviewer>([&](reporting::frmReportviewer* v) { stayed = v->isVisible(); });
        f->box.expect(said);
        // Direct print here: the missing module is told in a box and the viewer stays open.
        ShowReportViewer(*f->program, false, QStringLiteral("Census"), true);
        // Opened again for the preview attempt that follows.
        OpenReport(*f->program, path(QStringLiteral("CensusAll.rpt")), {QStringLiteral("H"), QStringLiteral("A")});
        QString previewError;
        try {
            ShowReportViewer(*f->program, false, QStringLiteral("Census"), false);
        } catch (const reports::ReportError& e) {
            previewError = e.description();
        }
        // Cleared before the checks so a failing check cannot leave it set for later tests.
        reports::setPrintModuleFile(QString());
        QVERIFY(stayed);
        QCOMPARE(f->box.shown.size(), 1);
        QCOMPARE(f->box.shown[0].text, said);
        QCOMPARE(f->box.shown[0].icon, ui::Icon::Exclamation);
        QCOMPARE(previewError, said);
    }

    void withoutAPrinterThePrintSaysWhereItsFileWent()
    {
        // Only without any printer does the print fall back to a file.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this computer has a printer");
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        // HOME moves to a temporary folder and XDG_CONFIG_HOME is unset, so the documents folder
        // is looked up under the temporary home.
        qputenv("HOME", home.path().toLocal8Bit());
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        // Without a printer factory, printing falls back to writing a file.
        state(*f->program).printer = nullptr;
        OpenReport(*f->program, path(QStringLiteral("CensusAll.rpt")), {QStringLiteral("H"), QStringLiteral("A")});
        f->host.onceModal<reporting::frmReportviewer>([&](reporting::frmReportviewer* w) { w->cmdPrint->click(); });
        // The file's name carries the time of printing.
        f->box.expectContaining(QStringLiteral("No printer is set up on this computer. The report was saved as "));
        ShowReportViewer(*f->program, false, QStringLiteral("Census"), false);
        qputenv("HOME", oldHome);
        if (!oldConfig.isEmpty())
            qputenv("XDG_CONFIG_HOME", oldConfig);
        QCOMPARE(f->box.shown.size(), 1);
        const QString text = f->box.shown[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("No printer is set up on this computer. The report was saved as ")), qPrintable(text));
        // Adding 10 skips the ten characters of " saved as ", leaving the file path at the end of
        // the message.
        const QString file = text.mid(text.indexOf(QStringLiteral(" saved as ")) + 10);
        // The file must lie under the temporary home and not be empty.
        QVERIFY2(file.startsWith(QDir::toNativeSeparators(home.path())), qPrintable(file));
        QVERIFY(QFileInfo(file).size() > 0);
    }

    // Without a printer, a printout whose folder cannot be made is told with the folder and what
    // stands in its way, as one saved is told with its file; the viewer stays for another try.
    void withoutAPrinterAFolderThatCannotBeMadeIsToldWithItsCause_data()
    {
        QTest::addColumn<bool>("noRights");   // the documents folder closed to its user; else a file in the folder's place
        QTest::addColumn<QString>("cause");   // %1: the documents folder
        QTest::newRow("a file in its place") << false << "a file of that name is in its place";
        QTest::newRow("no rights to make it") << true << "you have no rights to make the folder Velmor Printouts in %1";
    }
    void withoutAPrinterAFolderThatCannotBeMadeIsToldWithItsCause()
    {
        QFETCH(bool, noRights);
        QFETCH(QString, cause);
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this computer has a printer");
        // The superuser can create files in a read-only folder, so the rights row could not fail.
        if (noRights && ::geteuid() == 0)
            QSKIP("rights do not bind the superuser");
        QTemporaryDir home;
        const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));
        const QString folder = QDir(documents).filePath(QStringLiteral("Velmor Printouts"));
        QVERIFY(QDir().mkpath(documents));
        if (noRights) {
            // Mode 0500 lets the owner read and enter the documents folder but not create anything
            // in it.
            QVERIFY(::chmod(QFile::encodeName(documents).constData(), 0500) == 0);
        } else {
            // An empty file takes the printout folder's name, so no folder of that name can be
            // made.
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        // The guard restores mode and environment even when a check fails; declared after home, it
        // runs first, so QTemporaryDir can delete the folder.
        auto restore = qScopeGuard([&] {
            ::chmod(QFile::encodeName(documents).constData(), 0700);
            qputenv("HOME", oldHome);
            if (!oldConfig.isEmpty())
                qputenv("XDG_CONFIG_HOME", oldConfig);
        });
        state(*f->program).printer = nullptr;
        // The cause gets the documents folder only when it holds a %1, as the rights row does.
        const QString said = QStringLiteral("No printer is set up on this computer, and the report could not be saved in the folder %1: %2.")
                                 .arg(QDir::toNativeSeparators(folder),
                                      cause.contains(QLatin1String("%1")) ? cause.arg(QDir::toNativeSeparators(documents)) : cause);
        OpenReport(*f->program, path(QStringLiteral("CensusAll.rpt")), {QStringLiteral("H"), QStringLiteral("A")});
        bool stayed = false;
        f->host.onceModal<reporting::frmReportviewer>([&](reporting::frmReportviewer* w) {
            w->cmdPrint->click();
            stayed = w->isVisible() && CurrentReport(*f->program);
        });
        f->box.expect(said);
        ShowReportViewer(*f->program, false, QStringLiteral("Census"), false);
        QVERIFY(stayed);
        QCOMPARE(f->box.shown.size(), 1);
        QCOMPARE(f->box.shown[0].text, said);
        QCOMPARE(f->box.shown[0].icon, ui::Icon::Exclamation);
        // No printout folder was made.
        QCOMPARE(QFileInfo(folder).isDir(), false);
    }

    // A report file that cannot be opened is named with one kind of separator, whatever the
    // program wrote its path with ("<program folder>\Reports\Chargeslip.RPT").
    void aReportFilesPathIsShownWithOneKindOfSeparator_data()
    {
        QTest::addColumn<int>("how");
        // spoilReportFile returns the words each kind of failure must put in the message.
        QTest::newRow("missing") << int(SpoiltReport::Missing);
        QTest::newRow("damaged") << int(SpoiltReport::Damaged);
    }
    void aReportFilesPathIsShownWithOneKindOfSeparator()
    {
        QFETCH(int, how);
        const QString words = spoilReportFile(*f, QStringLiteral("Chargeslip.RPT"), SpoiltReport(how));
        const QString asCalled = path(QStringLiteral("Chargeslip.RPT"));
        // The path as the program builds it carries backslashes.
        QVERIFY(asCalled.contains(QLatin1Char('\\')));
        QString told;
        try {
            OpenReport(*f->program, asCalled, {});
        } catch (const reports::ReportError& e) {
            told = e.description();
        }
        QVERIFY2(told.contains(words), qPrintable(told));
        // The message names the absolute file path with a space on each side, in native
        // separators.
        const QString file = QDir::toNativeSeparators(QDir(f->programFolder()).absoluteFilePath(QStringLiteral("Reports/Chargeslip.RPT")));
        QVERIFY2(told.contains(QStringLiteral(" %1 ").arg(file)), qPrintable(told));
        // The separator the platform does not use must not appear anywhere in the message.
        const QChar other = QDir::separator() == QLatin1Char('/') ? QLatin1Char('\\') : QLatin1Char('/');
        QVERIFY2(!told.contains(other), qPrintable(told));
    }

    // An exported file holds patients' records, as a printout does: it is the owner's only,
    // whatever the user's file mode mask, and a file it replaces that others could read becomes
    // the owner's only too.
    void exportsWriteTheChosenFile_data()
    {
        QTest::addColumn<bool>("excel");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("replaces");
        QTest::newRow("Excel") << true << false << false;
        QTest::newRow("rich text") << false << false << false;
        QTest::newRow("Excel, over a file others could read") << true << false << true;
        QTest::newRow("rich text, over a file others could read") << false << false << true;
        // Cancelled rows must write no file at all, not even over the file chosen before.
        QTest::newRow("Excel, dialog cancelled") << true << true << false;
        QTest::newRow("rich text, dialog cancelled") << false << true << false;
    }
    void exportsWriteTheChosenFile()
    {
        QFETCH(bool, excel);
        QFETCH(bool, cancel);
        QFETCH(bool, replaces);
        // A mask that leaves new files readable by everyone, as many desktops have it.
        const mode_t mask = ::umask(S_IWGRP | S_IWOTH);
        // The old mask is put back when the test leaves, pass or fail.
        const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
        seedPatient(f->db(), QStringLiteral("H1"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"), QStringLiteral("S"));
        seedAdmission(f->db(), QStringLiteral("240001"), QStringLiteral("H1"), QStringLiteral("301"), QString(),
                      QDateTime(QDate(2023, 6, 10), QTime(8, 0)));
        OpenReport(*f->program, path(QStringLiteral("CensusAll.rpt")), {QStringLiteral("H"), QStringLiteral("A")});
        const QString target = QDir(f->programFolder()).filePath(excel ? QStringLiteral("census.xlsx") : QStringLiteral("census.rtf"));
        // A file the dialog held from an earlier use must not receive a cancelled export.
        const QString stale = QDir(f->programFolder()).filePath(QStringLiteral("stale.out"));
        // Only owner read and write, which every export must end with.
        constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (replaces) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an earlier export");
            old.close();
            // The earlier export stays readable by group and others, so writing over it must
            // narrow it.
            QVERIFY(old.setPermissions(ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        // First dialog: selects stale.out and accepts; it answers the first button click.
        f->host.onceModal<QFileDialog>([&](QFileDialog* d) {
            QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
            d->selectFile(stale);
            static_cast<QDialog*>(d)->accept();
        });
        // Second dialog: checks the filter, selects the target, then accepts or cancels by row.
        f->host.onceModal<QFileDialog>([&](QFileDialog* d) {
            QCOMPARE(d->nameFilters().value(0), excel ? QStringLiteral("Microsoft Excel (*.xlsx)") : QStringLiteral("Rich Text Format (*.rtf)"));
            d->selectFile(target);
            if (cancel)
                d->reject();
            else
                static_cast<QDialog*>(d)->accept();
        });
        // The button is clicked twice: the first export goes to stale.out, which is removed at
        // once, and the second is the export the test checks.
        f->host.onceModal<reporting::frmReportviewer>([&](reporting::frmReportviewer* v) {
            (excel ? v->imgExcel : v->imgRTF)->click();
            QFile::remove(stale);
            (excel ? v->imgExcel : v->imgRTF)->click();
            // Filter keeps the filter as description|pattern, in that order.
            QCOMPARE(v->Filter(), excel ? QStringLiteral("Microsoft Excel (*.xlsx)|*.xlsx") : QStringLiteral("Rich Text Format (*.rtf)|*.rtf"));
            QVERIFY(v->isVisible());
        });
        ShowReportViewer(*f->program, false, QStringLiteral("Census"), false);
        QVERIFY(f->box.shown.isEmpty());
        // A cancelled export must not have recreated stale.out either.
        QVERIFY(!QFile::exists(stale));
        QCOMPARE(QFile::exists(target), !cancel);
        if (cancel)
            return;
        // The current user's bits are masked out, leaving owner read and write set and no group or
        // other bits.
        QCOMPARE(QFile::permissions(target) & ~QFileDevice::Permissions(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 ownerOnly);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (excel) {
            // The spreadsheet file is a zip; its shared strings hold the patient's full name as
            // the report shows it.
            const auto entries = readZip(bytes);
            QVERIFY(entries.value(QStringLiteral("xl/sharedStrings.xml")).contains("DELA CRUZ, MARIA S"));
        } else {
            // Rich text must begin with the RTF header and carry the name.
            QVERIFY(bytes.startsWith("{\\rtf1"));
            QVERIFY(bytes.contains("DELA CRUZ, MARIA S"));
        }
    }

    // An export into a folder that does not exist shows no message and keeps the viewer open.
    void aFailedExportSaysNothing()
    {
        OpenReport(*f->program, path(QStringLiteral("CensusAll.rpt")), {});
        f->host.onceModal<QFileDialog>([&](QFileDialog* d) {
            d->selectFile(QDir(f->programFolder()).filePath(QStringLiteral("no/such/folder/x.rtf")));
            static_cast<QDialog*>(d)->accept();
        });
        f->host.onceModal<reporting::frmReportviewer>([&](reporting::frmReportviewer* v) {
            v->imgRTF->click();
            QVERIFY(v->isVisible());
        });
        ShowReportViewer(*f->program, false, QStringLiteral("Census"), false);
        QVERIFY(f->box.shown.isEmpty());
    }

    void theOlderReportWindowLivesInTheMainWindow()
    {
        shell::frmMain* main = shell::mainWindow(*f->program);
        main->show();
        OpenReport(*f->program, path(QStringLiteral("CensusAll.rpt")), {QStringLiteral("H"), QStringLiteral("A")});
        reports::ReportPtr report = CurrentReport(*f->program);
        // Hands the current report to a report window in the main window's workspace, which
        // releases CurrentReport.
        ShowInReportWindow(*f->program, QStringLiteral("AUDIT REPORT"));
        QVERIFY(!CurrentReport(*f->program));
        // The patient search lives in the workspace too; the report window is the one added.
        QList<reporting::frmReport*> reports;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (auto* r = qobject_cast<reporting::frmReport*>(sub->widget()))
                reports << r;
        QCOMPARE(reports.size(), 1);
        auto* window = reports[0];
        QCOMPARE(window->windowTitle(), QStringLiteral("AUDIT REPORT"));
        // The window shows the very report that was opened, as a preview without group tree.
        QCOMPARE(window->crvReport->report(), report);
        QVERIFY(window->crvReport->previewing());
        QVERIFY(!window->crvReport->displayGroupTree());
        // While the report window is open the ledger entry is disabled; closing its subwindow
        // enables it again.
        QVERIFY(!enabledOnceShown(main->mnuMLedger));
        window->parentWidget()->close();
        QVERIFY(enabledOnceShown(main->mnuMLedger));
    }
};

QTEST_MAIN(TestReportRoutines)
#include "tst_reportroutines.moc"
