// What the nurse work screen carries that no control reaches: the diet-list and census links,
// the close operations, Enter as Tab, the older Post Charges opener, the hemodialysis readers,
// the stat-laboratory save and form. And the hand-offs the subsystems below open the screen by.
#include "platform/program/CurrentPatient.h"
#include "charges/frmCharge.h"
#include "datasheet/DatasheetState.h"
#include "datasheet/frmFinal.h"
#include "datasheet/orders/ExamOrders.h"
#include "platform/components/Components.h"
#include "platform/components/KeyPress.h"
#include "platform/db/Recordset.h"
#include "platform/program/Handoffs.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

using namespace testing;
using datasheet::frmFinal;
using namespace datasheet::orders;

// Drives frmFinal members and the program's hand-offs directly, each test on a fresh fixture and
// the admission init seeds.
class TestDatasheetUnreached : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    shell::frmMain* main = nullptr;

    // Makes an in-patient current, selects the given admission and hospital number, then returns
    // the frmFinal window; the defaults are the admission and patient that init seeds.
    frmFinal& open(const QString& id = QStringLiteral("240101"), const QString& hosp = QStringLiteral("000123"))
    {
        testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
        SelectedPatient& selected = program::state<SelectedPatient>(*f->program);
        selected.PatientType = QStringLiteral("I");
        selected.SelectedIdNum = id;
        selected.SelectedHospNum = hosp;
        return program::window<frmFinal>(*f->program);
    }

private slots:
    // Seeds patient 000123, room 301 with class B, room 410 with no class, and admission 240101 in
    // room 301. The server time is fixed at 2026-03-04 14:05:09 so the census date and the stat
    // request time below are known values, and the station code is ON.
    void init()
    {
        f = std::make_unique<Fixture>();
        main = f->startAsNurse();
        QVERIFY(main);
        seedPatient(f->db(), QStringLiteral("000123"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"), QStringLiteral("SANTOS"));
        seedRoom(f->db(), QStringLiteral("301"), QStringLiteral("B"), QStringLiteral("ON"), 2500);
        seedRoom(f->db(), QStringLiteral("410"), QString(), QStringLiteral("ON"), 2500);
        seedAdmission(f->db(), QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("301"), QStringLiteral("PHIC"),
                      QDateTime(QDate(2026, 3, 1), QTime(8, 30)));
        program::session(*f->program).ServerDateTime = QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9));
        program::codes(*f->program).StationCode = QStringLiteral("ON");
    }
    // The doubles are verified before the fixture is destroyed; the reset tears the fixture down
    // before the next init.
    void cleanup()
    {
        f->verifyDoubles();
        f.reset();
    }

    // Links 0 and 1: their preparing statements and reports.
    void hiddenLinks_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::newRow("diet list") << 0 << "Clinical_Area..spVelmor_DietList" << QVariantList{} << "Nurse_Report1.RPT" << "Diet List";
        // The census statement receives the server date at midnight and the station code; the diet
        // list takes no arguments.
        QTest::newRow("census") << 1 << "PATIENT_DATA..sp_Adm_CensusByStation" << QVariantList{QDateTime(QDate(2026, 3, 4), QTime(0, 0)), "ON"}
                                << "NurseCensusByStation.rpt" << "Census Report by Station";
    }
    void hiddenLinks()
    {
        QFETCH(int, index);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        placeReportFiles(*f);
        QList<ShownReport> shown;
        // Reports shown while the link runs are recorded into shown instead of being displayed.
        recordViewers(*f, shown, true);
        frmFinal& w = open();
        // Calls made while the screen loaded are cleared, so call 0 is the link's preparing
        // statement.
        f->server().clearCalls();
        w.lblReports_Click(index);
        // Procedure names are compared in lower case.
        QCOMPARE(f->server().calls().value(0).name.toLower(), procedure.toLower());
        QCOMPARE(f->server().calls().value(0).args, arguments);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().file, file);
        QCOMPARE(shown.first().caption, caption);
        // The report text holds the seeded surname, so it was filled from the patient's data.
        QVERIFY2(shown.first().text.contains(QStringLiteral("DELA CRUZ")), qPrintable(shown.first().text));
    }

    // The close operations: nothing while the name holds its blank; then the screen goes
    // without a question, frmAudio staying loaded with it until the screen itself goes.
    void closeOperations()
    {
        frmFinal& w = open();
        // The first close leaves the screen loaded.
        w.CloseScreen(true);
        QVERIFY(program::isLoaded<frmFinal>(*f->program));
        w.Timer1_Timer();
        w.armTimer1();
        // After the timer handler and armTimer1 have run, this close unloads the screen and shows
        // no message box.
        w.CloseScreen(true);
        QVERIFY(f->box.shown.isEmpty());
        QVERIFY(!program::isLoaded<frmFinal>(*f->program));
    }

    void enterAsTab()
    {
        frmFinal& w = open();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        // EnterAsTab returns true for Return and false for any other key, such as A.
        QVERIFY(w.EnterAsTab(&enter));
        QVERIFY(!w.EnterAsTab(&other));
    }

    // The older Post Charges opener: closed account, incomplete room, or the window modeless.
    void olderPostChargesOpener_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        // An empty message means the opener passes both checks and shows frmCharge modeless.
        QTest::newRow("open") << "" << QString();
        QTest::newRow("closed") << "closed" << ClosedAccountText();
        QTest::newRow("no room class") << "room"
                                       << "Patient Has Incomplete Admission Records! Please Refer to the Admission Dept. To Check His/Her "
                                          "Record Especially the Room.";
    }
    void olderPostChargesOpener()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        frmFinal& w = open();
        w.Timer1_Timer();
        // A billing date on the admission makes the account closed; the update has no where
        // clause.
        if (situation == QLatin1String("closed"))
            f->db().execute(QStringLiteral("update PATIENT_DATA..tbPatient set BillingDate = '2026-03-04 09:00:00.000'"));
        // Room 410 was seeded with no class; this case expects the incomplete-records message.
        if (situation == QLatin1String("room"))
            f->db().execute(QStringLiteral("update PATIENT_DATA..tbPatient set RoomID = '410'"));
        if (!message.isEmpty())
            f->box.expect(message);
        w.OpenPostChargesOlder(true);
        // Exactly the expected message is shown, or none at all.
        QCOMPARE(f->box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f->host.modelessShown.contains(QStringLiteral("frmCharge")), message.isEmpty());
        if (message.isEmpty()) {
            auto& charge = program::window<charges::frmCharge>(*f->program);
            QCOMPARE(charge.windowTitle(), QStringLiteral("POST CHARGES"));
            // The charge window's department code is the station code set in init.
            QCOMPARE(charge.lblDeptCode->text(), QStringLiteral("ON"));
        }
    }

    void hemodialysisReaders()
    {
        frmFinal& w = open();
        // With no hemodialysis rows, both readers return an empty string.
        QCOMPARE(w.HemoPatientType(QStringLiteral("240101")), QString());
        QCOMPARE(w.NextNurseSlipNumber(), QString());
        f->db().execute(QStringLiteral("insert into HEMODIALYSIS..tbHemoMaster (IDnum, PatientType) values ('240101', 'I')"));
        f->db().execute(QStringLiteral("insert into HEMODIALYSIS..tbNurseHemoSlip (RequestNum) values (41)"));
        QCOMPARE(w.HemoPatientType(QStringLiteral("240101")), QStringLiteral("I"));
        // The next slip number is one more than the stored 41.
        QCOMPARE(w.NextNurseSlipNumber(), QStringLiteral("42"));
    }

    // The stat-laboratory save: 19 values per log-book call and a stat request per laboratory
    // row in one transaction, then the numbers read; the stat form lists them and prints.
    void statLaboratorySaveAndForm()
    {
        // The grid gets one laboratory row, stat and priced " 350", and one x-ray row, neither
        // stat nor priced.
        OrderGrid grid;
        AddOrderRow(grid, ListProfile::laboratoryList(),
                    ExamItemText(QStringLiteral("COMPLETE BLOOD COUNT"), LabDepartmentText(QStringLiteral("HE")), QStringLiteral("1"), true), 4,
                    {QStringLiteral(" 350"), QStringLiteral("Y"), QString()});
        AddOrderRow(grid, ListProfile::xrayList(), ExamItemText(QStringLiteral("CHEST PA"), QStringLiteral("XR "), QStringLiteral("345")), 0,
                    {QString(), QStringLiteral("N"), QString()});
        SaveContext c;
        c.hospNum = QStringLiteral("000123");
        c.idNum = QStringLiteral("240101");
        c.patientKind = QStringLiteral("I");
        c.validatedUserId = QStringLiteral("V001");
        c.employeeCode = QStringLiteral("TEST01");
        c.stationCode = QStringLiteral("ON");
        c.requestTime = program::session(*f->program).ServerDateTime;
        f->server().clearCalls();
        // The save uses the fixed server time as its request time.
        const StatLaboratorySave saved = SaveOrdersStatLaboratory(*f->program, grid, c, c.requestTime);
        QVERIFY(saved.saved);
        QVERIFY(!saved.referenceNum.isEmpty());
        QStringList names;
        // Only the part after the last dot is kept, in lower case, so database prefixes and letter
        // case do not affect the comparison.
        for (const auto& call : f->server().calls())
            names << call.name.section(QLatin1Char('.'), -1).toLower();
        // The log book is appended for each row, with the stat request only after the laboratory
        // row. Then the numbers are read, the printing procedures run, and the numbers are read
        // again.
        QCOMPARE(names, (QStringList{"spvelmor_appendvelmorlogbook", "sp_nurse_savestatrequest", "spvelmor_appendvelmorlogbook",
                                     "sp_nurse_get_requestnum_referencenum", "spnurse_printtoward", "lab_nursecharging2",
                                     "sp_nurse_get_requestnum_referencenum"}));
        QCOMPARE(f->server().calls().at(0).args.size(), 19);
        // The stat request receives the item code trimmed to "1", the row's list index 4, section
        // HE, the validated user, the stat flag, the station and the request time.
        QCOMPARE(f->server().calls().at(1).args,
                 (QVariantList{"1", "4", "HE", "V001", "Y", "ON", QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9))}));

        placeReportFiles(*f);
        QList<ShownReport> shown;
        recordViewers(*f, shown);
        // The screen is opened afresh after the save, and the saved reference number is handed
        // over through the datasheet state.
        frmFinal& w = open();
        w.Timer1_Timer();
        program::state<datasheet::DatasheetState>(*f->program).LabStatReferenceNum = saved.referenceNum;
        // With TransplantSetting "1", TransplantType is expected to become "Transplant".
        w.TransplantSetting = QStringLiteral("1");
        f->server().clearCalls();
        w.PrintStatLabRequestForm();
        const auto calls = f->server().calls();
        // The first call takes the admission, the employee code and the reference number.
        QCOMPARE(calls.value(0).args, (QVariantList{"240101", "TEST01", saved.referenceNum}));
        QCOMPARE(calls.value(1).name.section(QLatin1Char('.'), -1), QStringLiteral("Lab_CleanUp_tbLabRequestForm"));
        QCOMPARE(calls.value(2).args.value(6), QVariant(QStringLiteral("STAT")));
        // The request form table ends with a single row.
        QCOMPARE(f->db().openRecordset(QStringLiteral("select count(*) from LABORATORY..tbLabRequestForm")).value(0).toInt(), 1);
        QCOMPARE(program::state<datasheet::DatasheetState>(*f->program).TransplantType, QStringLiteral("Transplant"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().caption, QStringLiteral("LABORATORY REQUEST FORM"));
        // Value 17 of the shown report is the employee code.
        QCOMPARE(shown.first().values.value(17), QVariant(QStringLiteral("TEST01")));
    }

    // The patient search's links set the tab, then show the screen modeless; the ledger's read
    // of txtId loads the screen unshown.
    void neighboursOpenTheScreen()
    {
        // The screen is loaded and then unloaded, so openDatasheet must load it again.
        open();
        program::unload<frmFinal>(*f->program);
        program::handoffs().openDatasheet(*f->program, 3);
        // The tab index passed to openDatasheet is the current tab when the screen appears.
        QCOMPARE(program::window<frmFinal>(*f->program).tabSSTab1->currentIndex(), 3);
        QVERIFY(f->host.modelessShown.contains(QStringLiteral("frmFinal")));
        program::unload<frmFinal>(*f->program);
        // Reading the admission number loads the screen with the selected admission but does not
        // show it.
        QCOMPARE(program::handoffs().datasheetAdmissionNumber(*f->program), QStringLiteral("240101"));
        QVERIFY(program::isLoaded<frmFinal>(*f->program));
        QVERIFY(!program::window<frmFinal>(*f->program).isVisible());
    }
};

// Generates main(), which runs every private slot of the class, each one between init and cleanup.
QTEST_MAIN(TestDatasheetUnreached)
#include "tst_datasheet_unreached.moc"
