// The nurse work screen: its opening and second opening, the banner tick, the ordering tab
// driven through its lists, pickers and remarks dialog, the save, the side buttons and
// function keys with their rights, the request lists and the report links.
#include "platform/program/CurrentPatient.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "datasheet/DatasheetState.h"
#include "datasheet/ExamCheckList.h"
#include "datasheet/frmFinal.h"
#include "datasheet/orders/frmExamPicker.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/ICDCodeSearch.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/core/DbHelpers.h"
#include "datasheet/chart/PatientChart.h"
#include "datasheet/results/ResultsPage.h"
#include "requests/frmRequest.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include "support/OtherStation.h"
#include "datasheet/rules/DatasheetReports.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Backend.h"
#include "reporting/ReportRoutines.h"
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QThread>
#include <QTest>
#include <atomic>
#include <tuple>

using namespace testing;
using datasheet::frmFinal;
using datasheet::DatasheetState;
using datasheet::orders::frmExamPicker;
using datasheet::orders::frmRemarks;

namespace {

// The one admission time used for both admissions, the outpatient registration and the seeded
// charges; the statement of account in functionKeys shows its time of day as "08:30AM".
const QDateTime kAdmitted(QDate(2026, 3, 1), QTime(8, 30));

} // namespace

// Drives the nurse work screen through a real program started by a fresh Fixture for each test,
// with scripted message boxes, modal windows and report viewers in place of the user.
class TestFrmFinal : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    // The main window that startAsNurse returns in init; open and viewResultsMenu set the current
    // patient on it as the program does before the screen opens.
    shell::frmMain* main = nullptr;

    // Adds one active exam to the station's catalogue; PT and Audiometry are seeded with an empty
    // Common while every other exam keeps the default "Y".
    void exam(const char* dept, const char* code, const char* name, const char* section = "", const char* common = "Y")
    {
        insertRow(f->db(), QStringLiteral("STATION..tbNurseExams"),
                  {{QStringLiteral("RevenueID"), dept}, {QStringLiteral("Code"), code}, {QStringLiteral("Description"), name},
                   {QStringLiteral("sectioncode"), section}, {QStringLiteral("Status"), "A"}, {QStringLiteral("Common"), common}});
    }
    // One price per department, exam code and room class; init prices only LB 1 and PT 1, both for
    // class B, because room 301 is seeded as class B.
    void price(const char* dept, const char* code, const char* roomClass, double amount)
    {
        insertRow(f->db(), QStringLiteral("STATION..tbNurseExamPrices"),
                  {{QStringLiteral("RevenueID"), dept}, {QStringLiteral("Code"), code}, {QStringLiteral("RoomClassID"), roomClass},
                   {QStringLiteral("Amount"), amount}});
    }
    // Writes the admission's second patient row with all six listed Okey flags at 1, then lets
    // `values` replace any of them or add other columns.
    void flags(const QString& id, const QVariantMap& values)
    {
        QVariantMap row{{QStringLiteral("IdNum"), id}, {QStringLiteral("Okeylab"), 1}, {QStringLiteral("Okeyxray"), 1},
                        {QStringLiteral("Okeyultra"), 1}, {QStringLiteral("OkeyCS"), 1}, {QStringLiteral("OkeyPH"), 1},
                        {QStringLiteral("OkeyDI"), 1}};
        // Each key in `values` overwrites the default of the same name, so init's 240102 row ends
        // with OkeyPH at 0 and the other five at 1.
        for (auto it = values.begin(); it != values.end(); ++it)
            row[it.key()] = it.value();
        insertRow(f->db(), QStringLiteral("PATIENT_DATA..tbPatient2"), row);
    }
    // Adds one unprocessed request to the log book. HospNum is 000123 even when `id` is 240102,
    // and the description is "Exam " plus the item, which the report checks later search for.
    void pending(const QString& id, const QString& item, const QString& dept, const QString& when)
    {
        insertRow(f->db(), QStringLiteral("CLINICAL_AREA..tbVelmorlogbook"),
                  {{QStringLiteral("HospNum"), QStringLiteral("000123")}, {QStringLiteral("IdNum"), id},
                   {QStringLiteral("ItemID"), item}, {QStringLiteral("RevenueID"), dept},
                   {QStringLiteral("Description"), QStringLiteral("Exam ") + item}, {QStringLiteral("Quantity"), 1},
                   {QStringLiteral("RequestDate"), when}, {QStringLiteral("RequestBy"), QStringLiteral("N0001")},
                   {QStringLiteral("StatFlag"), QStringLiteral("N")}});
    }
    // A pending request of each of two admissions (240101's LB 111, 240102's XR 222), the report
    // files in place and every report shown recorded in `shown`.
    void twoAdmissionsPending(QList<ShownReport>& shown)
    {
        pending(QStringLiteral("240101"), QStringLiteral("111"), QStringLiteral("LB"), QStringLiteral("2026-03-02 09:00:00.000"));
        pending(QStringLiteral("240102"), QStringLiteral("222"), QStringLiteral("XR"), QStringLiteral("2026-03-02 10:00:00.000"));
        // The report files must be in place before a link or key can print, and every viewer
        // opened from then on is recorded in `shown`.
        placeReportFiles(*f);
        recordViewers(*f, shown, true);
    }
    // Selects the patient as the main window does before Nurse Activity, and loads the screen
    // (unshown); `tick` runs the banner's timer tick.
    frmFinal& open(const QString& id = QStringLiteral("240101"), const QString& hosp = QStringLiteral("000123"),
                   const QString& kind = QStringLiteral("I"), bool tick = true)
    {
        // The current patient is set field by field on the main window, then the same three values
        // are copied into SelectedPatient, which the screen also reads.
        testing::setPatient(main, &program::CurrentPatient::IdNum, id);
        testing::setPatient(main, &program::CurrentPatient::HospNum, hosp);
        testing::setPatient(main, &program::CurrentPatient::Kind, kind);
        SelectedPatient& selected = program::state<SelectedPatient>(*f->program);
        selected.PatientType = kind;
        selected.SelectedIdNum = id;
        selected.SelectedHospNum = hosp;
        // Loads the screen when none is loaded, so after Exit unloads it (as in secondOpening) the
        // next call builds a new one.
        frmFinal& w = program::window<frmFinal>(*f->program);
        // The tick is called directly instead of waiting for the QTimer, so the banner and the
        // lists are loaded by the time open returns; with `tick` false the timer stays armed and
        // the banner is still empty.
        if (tick)
            w.Timer1_Timer();
        return w;
    }
    // Every remarks dialog answers with the option and the remark.
    void remarks(bool stat, const QString& text)
    {
        // onModal keeps answering every frmRemarks shown from now on: Option1[1] for a stat
        // request and Option1[0] otherwise, then the text, then Command1 to close it.
        f->host.onModal<frmRemarks>([stat, text](frmRemarks* d) {
            d->Option1[stat ? 1 : 0]->click();
            d->txtRemarks->setText(text);
            d->Command1->click();
        });
    }
    int logBookRows(const QString& id)
    {
        // Counts the log book rows of one admission, whatever their hospital number; count(*) is
        // read from the first column of the only row.
        return f->db()
            .openRecordset(QStringLiteral("select count(*) from CLINICAL_AREA..tbVelmorlogbook where IdNum = ?"), {id})
            .value(0)
            .toInt();
    }

private slots:
    void init()
    {
        // A new fixture for each test, so no test sees another's rows, rights or scripted answers.
        f = std::make_unique<Fixture>();
        main = f->startAsNurse();
        QVERIFY(main);
        seedPatient(f->db(), QStringLiteral("000123"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"), QStringLiteral("SANTOS"),
                    QStringLiteral("12 RIZAL ST."));
        seedPatient(f->db(), QStringLiteral("000456"), QStringLiteral("O'BRIEN"), QStringLiteral("JOHN"), QString());
        // Room 301 is class B at station ON; both admissions are placed in it, so the class B
        // prices and the ON station code apply to every order.
        seedRoom(f->db(), QStringLiteral("301"), QStringLiteral("B"), QStringLiteral("ON"), 2500);
        seedAdmission(f->db(), QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("301"), QStringLiteral("PHIC"), kAdmitted);
        seedAdmission(f->db(), QStringLiteral("240102"), QStringLiteral("000456"), QStringLiteral("301"), QStringLiteral("PHIC"), kAdmitted);
        // An outpatient registration of the second patient next to that patient's admission.
        seedRegistration(f->db(), QStringLiteral("OC24-0001"), QStringLiteral("000456"), QStringLiteral("O"), QStringLiteral("000456"),
                         kAdmitted);
        // This update has no where clause, so it sets the flags on every admission. OkeyAU is the
        // only one at 0, which goes with the Audiometry cash-basis refusal that
        // orderingThroughTheWindow expects.
        f->db().execute(QStringLiteral("update PATIENT_DATA..tbPatient set Okeylab = 1, Okeyxray = 1, Okeyultra = 1, OkeyPT = 1,"
                                       " OkeyCT = 1, OkeyRTS = 1, OkeyAU = 0, OkeyNU = 1, OkeyHS = 1"));
        flags(QStringLiteral("240101"), {});
        // 240102's pharmacy flag is 0; the "pharmacy, cash basis" side-button case opens this
        // admission and expects the cash-basis text.
        flags(QStringLiteral("240102"), {{QStringLiteral("OkeyPH"), 0}});
        // Two LB exams, so the laboratory list holds two entries; XR and US give one each to their
        // own lists.
        exam("LB", "1", "COMPLETE BLOOD COUNT", "HE");
        exam("LB", "45", "CREATININE", "CC");
        exam("XR", "345", "CHEST PA");
        exam("US", "10", "WHOLE ABDOMEN");
        exam("PT", "1", "THERAPEUTIC EXERCISE", "", "");
        exam("AU", "3", "PURE TONE AUDIOMETRY", "", "");
        price("LB", "1", "B", 350);
        price("PT", "1", "B", 400);
        // PT and AU are the two other departments listed, which gives lstListOthers its two
        // entries; PT's one exam then fills the PT picker.
        for (const auto& d : {std::pair{"PT", "Rehabilitation Medicine"}, std::pair{"AU", "Audiometry"}})
            insertRow(f->db(), QStringLiteral("STATION..tbNurseOtherDepartments"),
                      {{QStringLiteral("RevenueID"), d.first}, {QStringLiteral("ItemName"), d.second}});
        // The same charge is written for both admissions, 1250.5 for 240101 and 99 for 240102.
        // opening and secondOpening read these back as HospitalBillTotal.
        Charge c;
        c.ref = QStringLiteral("G1C");
        c.id = QStringLiteral("240101");
        c.hosp = QStringLiteral("000123");
        c.dept = QStringLiteral("LB");
        c.item = QStringLiteral("1");
        c.amount = 1250.5;
        c.when = kAdmitted;
        seedCharge(f->db(), c);
        c.id = QStringLiteral("240102");
        c.amount = 99;
        seedCharge(f->db(), c);
        // A fixed server clock, so the discharge list's date argument and the closed-account
        // billing date used below fall on the same day.
        program::session(*f->program).ServerDateTime = QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9));
    }
    void cleanup()
    {
        // The doubles check their scripted expectations before the fixture is destroyed; the guard
        // skips this when no fixture exists.
        if (f)
            f->verifyDoubles();
        f.reset();
    }

    // The opening steps: the patient's numbers, the set-up (bill total, lists, empty grid), the
    // timer armed, the load-once flags set, tab 0; the tick then loads the banner and the lists.
    void opening()
    {
        // All load-once flags are cleared first, so the xray check further down shows that the
        // opening sets them itself.
        program::state<ResultTabLoadFlags>(*f->program).setAll(false);
        // No tick here, so the state before the banner loads can be checked first.
        frmFinal& w = open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"), false);
        QCOMPARE(w.windowTitle(), QStringLiteral("Clinical Procedures"));
        QCOMPARE(w.txtId->text(), QStringLiteral("240101"));
        QCOMPARE(w.txtPno->text(), QStringLiteral("000123"));
        // Before the tick the patient's name has not been read yet, and the box holds a single
        // space.
        QCOMPARE(w.txtPatient->text(), QStringLiteral(" "));
        QCOMPARE(program::state<DatasheetState>(*f->program).HospitalBillTotal, 1250.5);
        QCOMPARE(w.lstListLaboratory->count(), 2);
        // The list shows the description in title case and padded; only the first 20 characters
        // are compared, which is exactly the length of "Complete blood count".
        QCOMPARE(w.lstListLaboratory->item(0)->text().left(20), QStringLiteral("Complete blood count"));
        QCOMPARE(w.lstListOthers->count(), 2);
        QCOMPARE(w.picker(QStringLiteral("PT"))->list->count(), 1);
        QVERIFY(!w.picker(QStringLiteral("PT"))->isVisible());
        // An empty order grid has one header row and one blank row, so two rows and an empty cell
        // (1, 1).
        QCOMPARE(w.mshflexOrders->Rows(), 2);
        QCOMPARE(w.mshflexOrders->Cols(), 12);
        QVERIFY(w.mshflexOrders->TextMatrix(1, 1).isEmpty());
        QCOMPARE(w.tabSSTab1->count(), 7);
        QCOMPARE(w.tabSSTab1->tabText(2), QStringLiteral("&View  Results"));
        QCOMPARE(w.tabSSTab1->currentIndex(), 0);
        QVERIFY(w.Timer1->isActive());
        QVERIFY(program::state<ResultTabLoadFlags>(*f->program).xray);
        QCOMPARE(w.StatusBar1->findChildren<QLabel*>().size(), 7);
        // Side buttons 0, 1, 2, 4 and 5 sit to the right of the exam frame; button 3 is not
        // checked here.
        for (int i : {0, 1, 2, 4, 5})
            QVERIFY(w.cmdNextPatient[i]->x() >= w.fraExams->width());

        // The request is added after the opening and before the tick, to show that the tick, not
        // the opening, fills the request lists.
        pending(QStringLiteral("240101"), QStringLiteral("45"), QStringLiteral("LB"), QStringLiteral("2026-03-02 09:30:00.000"));
        w.Timer1_Timer();
        // One tick stops the timer, so the banner is loaded only once per arming.
        QVERIFY(!w.Timer1->isActive());
        QCOMPARE(w.txtPatient->text(), QStringLiteral("DELA CRUZ ,MARIA SANTOS"));
        QCOMPARE(w.txtRoom->text(), QStringLiteral("301"));
        QCOMPARE(w.RoomClassID, QStringLiteral("B"));
        QVERIFY(!w.pctMeter->isVisible());
        QCOMPARE(w.ProgressBarMeter->value(), 100);
        // Pending: one request; processed and resulted: none, one blank row, disabled.
        QCOMPARE(w.mshflexProcessed[1]->Rows(), 2);
        QCOMPARE(w.mshflexProcessed[1]->TextMatrix(1, 5), QStringLiteral("45"));
        QVERIFY(w.mshflexProcessed[1]->isEnabled());
        for (int i : {0, 2}) {
            QCOMPARE(w.mshflexProcessed[i]->Rows(), 2);
            QVERIFY(w.mshflexProcessed[i]->TextMatrix(1, 1).isEmpty());
            QVERIFY(!w.mshflexProcessed[i]->isEnabled());
        }
    }

    // Opened a second time in the run: the catalogues rebuilt, an empty grid, the bill total of
    // the admission now shown; CashBasisAllowed kept.
    void secondOpening()
    {
        // Ticking a laboratory exam shows the remarks dialog, so an answer is scripted before
        // anything is ticked.
        remarks(false, QString());
        frmFinal& first = open();
        first.lstListLaboratory->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(first.mshflexOrders->TextMatrix(1, 1), QStringLiteral("LB"));
        // Set on the first screen so the check after reopening shows that the unload leaves it
        // alone.
        program::state<DatasheetState>(*f->program).CashBasisAllowed = true;
        // Yes to the cancel prompt lets Exit unload the screen even though an order is on the
        // grid.
        f->box.answer(QStringLiteral("Do you want to cancel?"), ui::Answer::Yes);
        first.cmdExit->click();
        QVERIFY(!program::isLoaded<frmFinal>(*f->program));

        frmFinal& second = open(QStringLiteral("240102"), QStringLiteral("000456"));
        QCOMPARE(second.txtId->text(), QStringLiteral("240102"));
        // 99 is the charge seeded for 240102, so the total was read again for the new admission
        // and not kept from the first screen.
        QCOMPARE(program::state<DatasheetState>(*f->program).HospitalBillTotal, 99.0);
        QCOMPARE(second.mshflexOrders->Rows(), 2);
        QVERIFY(second.mshflexOrders->TextMatrix(1, 1).isEmpty());
        QCOMPARE(second.lstListLaboratory->count(), 2);
        QVERIFY(!second.lstListLaboratory->isTicked(0) && !second.lstListLaboratory->isTicked(1));
        QVERIFY(program::state<DatasheetState>(*f->program).CashBasisAllowed);
        // The banner name is "LAST ,FIRST MIDDLE"; the second patient has no middle name, which
        // leaves the trailing space.
        QCOMPARE(second.txtPatient->text(), QStringLiteral("O'BRIEN ,JOHN "));
    }

    // The chart fills the banner and tabs 3 to 6, the results viewer tab 2; each reads the
    // screen's patient when its tab is chosen.
    void chartAndResultsAreMounted()
    {
        // An X-ray result of hospital number 000123, which the results page's X-ray grid must show
        // by its TransNo "XR-9".
        insertRow(f->db(), QStringLiteral("RADIOLOGY..tbRadioResult"),
                  {{QStringLiteral("RevenueID"), QStringLiteral("XR")}, {QStringLiteral("TransNo"), QStringLiteral("XR-9")},
                   {QStringLiteral("HospNum"), QStringLiteral("000123")}, {QStringLiteral("IdNum"), QStringLiteral("240101")},
                   {QStringLiteral("ExamName"), QStringLiteral("CHEST PA")}, {QStringLiteral("TransDate"), QStringLiteral("2026-03-01 10:00:00.000")}});
        // A vital-signs entry saved through the station's procedure; once the VitalSigns tab is
        // chosen, its grid, mshflexProcessed[3], must show the blood pressure in column 1 or 2.
        f->db().callProcedure(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
                              {QStringLiteral("240101"), QStringLiteral("2026-03-01 08:00:00"), QStringLiteral("120/80"),
                               QStringLiteral("36.8"), QStringLiteral("78"), QStringLiteral("18"), QStringLiteral("N0001")});
        frmFinal& w = open();
        QVERIFY(w.patientChart && w.resultsPage);
        QCOMPARE(w.tabSSTab2->count(), 8);
        // Each chart tab from VitalSigns to SummaryOfMedicines has the chart's own page inside the
        // screen's page of the same index.
        for (int tab = frmFinal::VitalSigns; tab <= frmFinal::SummaryOfMedicines; ++tab)
            QVERIFY(w.page(tab)->isAncestorOf(w.patientChart->page(tab)));
        QVERIFY(w.fraBanner->findChild<QLineEdit*>(QStringLiteral("txtAdiet")));
        // Exactly one txtPatient in the banner, so the chart's banner fields and the screen's do
        // not both appear.
        QCOMPARE(w.fraBanner->findChildren<QLineEdit*>(QStringLiteral("txtPatient")).size(), 1);
        // The X-ray list was read for the banner's hospital number.
        QCOMPARE(w.resultsPage->mshflexXray->TextMatrix(1, 1), QStringLiteral("XR-9"));
        w.tabSSTab1->setCurrentIndex(frmFinal::VitalSigns);
        QVERIFY(w.mshflexProcessed[3]->Rows() >= 2);
        QVERIFY(w.mshflexProcessed[3]->TextMatrix(1, 1).contains(QStringLiteral("120/80"))
                || w.mshflexProcessed[3]->TextMatrix(1, 2).contains(QStringLiteral("120/80")));
    }

    // The laboratory search button opens the exam request window; the exams chosen there come
    // back as the screen's orders.
    void examRequestFillsTheOrders()
    {
        // The request window reads its rates from this build-file row; RateB is 320, which ends up
        // in the order because room 301 is class B.
        insertRow(f->db(), QStringLiteral("BUILD_FILE..tbcoLabExam"),
                  {{QStringLiteral("LabExamID"), QStringLiteral("1")}, {QStringLiteral("LabExamName"), QStringLiteral("COMPLETE BLOOD COUNT")},
                   {QStringLiteral("LabSectionID"), QStringLiteral("HE")}, {QStringLiteral("RateA"), 350}, {QStringLiteral("RateB"), 320}});
        frmFinal& w = open();
        QString caption;
        // The request window is answered by typing exam code 1, pressing Return and then choosing
        // option 0; the caption is kept so it can be checked after the click.
        f->host.onModal<requests::frmRequest>([&caption](requests::frmRequest* r) {
            caption = r->windowTitle();
            r->txtEntry->setText(QStringLiteral("1"));
            QTest::keyClick(r->txtEntry, Qt::Key_Return);
            r->cmdOption[0]->click();
        });
        w.cmdLabMore->click();
        QCOMPARE(caption, QStringLiteral("Laboratory Request Entry"));
        QCOMPARE(w.mshflexOrders->TextMatrix(1, 1), QStringLiteral("LB"));
        QCOMPARE(w.mshflexOrders->TextMatrix(1, 3), QStringLiteral("COMPLETE BLOOD COUNT"));
        QCOMPARE(w.mshflexOrders->TextMatrix(1, 5), QStringLiteral("320"));   // room 301 is class B
    }

    // The main window's hidden "View Results" shows the banner's patient's datasheet modeless.
    void viewResultsMenu()
    {
        // Only the main window's patient is set here, not SelectedPatient, so the PatientType
        // check below shows that the menu copies it over itself.
        testing::setPatient(main, &program::CurrentPatient::IdNum, QStringLiteral("240101"));
        testing::setPatient(main, &program::CurrentPatient::HospNum, QStringLiteral("000123"));
        testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
        main->mnuViewResults->trigger();
        QVERIFY(program::isLoaded<frmFinal>(*f->program));
        QVERIFY(f->host.modelessShown.contains(QStringLiteral("frmFinal")));
        QCOMPARE(program::window<frmFinal>(*f->program).txtId->text(), QStringLiteral("240101"));
        QCOMPARE(program::state<SelectedPatient>(*f->program).PatientType, QStringLiteral("I"));
    }

    // Exit: No keeps everything; the profile's close button does nothing before a name is loaded.
    void exitAndProfileClose()
    {
        // Needed for the exam ticked at 330, which shows the remarks dialog.
        remarks(false, QString());
        // Without the tick no name is loaded, and the profile's close button then shows no message
        // at all.
        frmFinal& w = open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"), false);
        w.cmdEXitProfile->click();
        QVERIFY(f->box.shown.isEmpty());
        w.Timer1_Timer();
        w.lstListLaboratory->item(0)->setCheckState(Qt::Checked);
        // No to the cancel prompt leaves the screen loaded with its order still on the grid.
        f->box.answer(QStringLiteral("Do you want to cancel?"), ui::Answer::No);
        w.cmdEXitProfile->click();
        QCOMPARE(f->box.shown.size(), 1);
        QCOMPARE(f->box.shown.first().text, QStringLiteral("Do you want to cancel?"));
        QCOMPARE(f->box.shown.first().title, QStringLiteral("Message"));
        QVERIFY(program::isLoaded<frmFinal>(*f->program));
        QCOMPARE(w.mshflexOrders->TextMatrix(1, 1), QStringLiteral("LB"));
    }

    // Ticking, unticking and double-clicking through the window: the grid follows the lists,
    // the remarks dialog's answer goes into the row, a picker's row unticks its hidden item.
    void orderingThroughTheWindow()
    {
        // A stat answer with a remark, which must show as "Y" in column 7 and as the text in
        // column 8.
        remarks(true, QStringLiteral("fasting since 10 PM"));
        frmFinal& w = open();
        w.lstListLaboratory->item(0)->setCheckState(Qt::Checked);
        // The code and the price are right-aligned to four characters: "   1" and " 350" (class
        // B's price for LB 1).
        QCOMPARE(w.mshflexOrders->TextMatrix(1, 2), QStringLiteral("   1"));
        QCOMPARE(w.mshflexOrders->TextMatrix(1, 5), QStringLiteral(" 350"));
        QCOMPARE(w.mshflexOrders->TextMatrix(1, 7), QStringLiteral("Y"));
        QCOMPARE(w.mshflexOrders->TextMatrix(1, 8), QStringLiteral("fasting since 10 PM"));
        // The remarks dialog's stat choice is also left in DatasheetState.
        QCOMPARE(program::state<DatasheetState>(*f->program).StatFlag, QStringLiteral("Y"));

        // The PT entry opens its picker; an exam ticked there, then Exit.
        const int ptEntry = w.lstListOthers->item(0)->text().endsWith(QLatin1String("PT")) ? 0 : 1;
        // Ticking the PT entry shows the PT picker as the modal window frmPTFile; its first exam
        // is ticked and the picker is left by Exit.
        f->host.onceModal(QStringLiteral("frmPTFile"), [](QWidget* window) {
            auto* p = static_cast<frmExamPicker*>(window);
            p->list->item(0)->setCheckState(Qt::Checked);
            p->exitButton->click();
        });
        // The picker's exam becomes row 2 of the grid at PT's class B price " 400". The entry
        // itself is unticked again, while the exam stays ticked in the hidden picker.
        w.lstListOthers->item(ptEntry)->setCheckState(Qt::Checked);
        QCOMPARE(f->host.modalShown.count(QStringLiteral("frmPTFile")), 1);
        QCOMPARE(w.mshflexOrders->Rows(), 3);
        QCOMPARE(w.mshflexOrders->TextMatrix(2, 1), QStringLiteral("PT"));
        QCOMPARE(w.mshflexOrders->TextMatrix(2, 5), QStringLiteral(" 400"));
        QVERIFY(!w.lstListOthers->isTicked(0) && !w.lstListOthers->isTicked(1));
        QVERIFY(w.picker(QStringLiteral("PT"))->list->isTicked(0));

        // Double-click on the picker's row while the picker is hidden unticks its item.
        w.mshflexOrders->setRow(2);
        // The handler is called directly with row 2 selected; removing the row also unticks the
        // exam in the hidden picker.
        w.mshflexOrders_DblClick();
        QCOMPARE(w.mshflexOrders->Rows(), 2);
        QVERIFY(!w.picker(QStringLiteral("PT"))->list->isTicked(0));
        // Unticking the only order blanks row 1.
        w.lstListLaboratory->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(w.mshflexOrders->Rows(), 2);
        QVERIFY(w.mshflexOrders->TextMatrix(1, 1).isEmpty());

        // Audiometry under cash basis: the Credit & Collection message, the entry unticked.
        f->box.expect(QStringLiteral("The patient's account has been placed under cash basis for ( Audiometry Charges ) by the "
                                     "Credit & Collection Officer. Please refer to Credit & Collection Department for further "
                                     "instructions."));
        // The non-PT entry is Audiometry; it is refused with the expected message and left
        // unticked, and the list keeps both entries.
        w.lstListOthers->item(1 - ptEntry)->setCheckState(Qt::Checked);
        QVERIFY(!w.lstListOthers->isTicked(0) && !w.lstListOthers->isTicked(1));
        QCOMPARE(w.lstListOthers->count(), 2);
    }

    // Save: a second user signs in, the log book gets the orders, the lists show them pending
    // and the ordering side starts afresh; a failed save keeps the orders and the ticks.
    void saveFromTheWindow()
    {
        // Saving asks for a sign-in, which this scripts as a second user.
        f->scriptSecondUser();
        // The remark contains an apostrophe, which must reach the log book unchanged.
        remarks(false, QStringLiteral("O'Brien's request"));
        frmFinal& w = open();
        w.lstListLaboratory->item(0)->setCheckState(Qt::Checked);
        w.lstListXray->item(0)->setCheckState(Qt::Checked);
        w.cmdSave->click();
        QVERIFY2(f->box.shown.isEmpty(), qPrintable(f->box.lastText()));
        // One log book row for each of the two ticked exams.
        QCOMPARE(logBookRows(QStringLiteral("240101")), 2);
        QCOMPARE(f->db().openRecordset(QStringLiteral("select Remarks, RequestBy from CLINICAL_AREA..tbVelmorlogbook where ItemID = '1'"))
                     .text(QStringLiteral("Remarks")),
                 QStringLiteral("O'Brien's request"));
        QCOMPARE(w.mshflexOrders->Rows(), 2);
        QVERIFY(w.mshflexOrders->TextMatrix(1, 1).isEmpty());
        QVERIFY(!w.lstListLaboratory->isTicked(0));
        // The pending list now holds the two saved requests below its header.
        QCOMPARE(w.mshflexProcessed[1]->Rows(), 3);

        // The server refuses the second save (a price that is not a number): rolled back,
        // the message, the orders and ticks kept.
        w.lstListLaboratory->item(1)->setCheckState(Qt::Checked);
        // A price with spaces inside makes the server refuse the write.
        w.mshflexOrders->setTextMatrix(1, 5, QStringLiteral("3 5 0"));
        f->box.expectContaining(QStringLiteral("Error While Saving Request  "));
        w.cmdSave->click();
        // The count is still 2, so nothing from the refused save stayed in the log book.
        QCOMPARE(logBookRows(QStringLiteral("240101")), 2);
        QCOMPARE(w.mshflexOrders->TextMatrix(1, 1), QStringLiteral("LB"));
        QVERIFY(w.lstListLaboratory->isTicked(1));
        // The failed save leaves no transaction open on the program's connection.
        QVERIFY(!program::connection(*f->program).inTransaction());
    }

    // Two stations saving at once, each on its own connection: every save lands whole.
    void twoStationsSaveAtOnce()
    {
        using namespace datasheet::orders;
        // Each thread opens its own connection from this string, so the two stations save through
        // separate connections at the same time.
        const QString cs = f->connectionString();
        std::atomic<int> failures{0};
        QList<QThread*> threads;
        for (int station = 0; station < 2; ++station)
            threads << QThread::create([&, station] {
                auto connection = db::Connection::open(cs);
                connection->setCommandTimeout(30);
                SaveContext c;
                // Station 0 orders for 240101 and station 1 for 240102, so each admission's count
                // shows only its own station's saves.
                c.hospNum = station ? QStringLiteral("000456") : QStringLiteral("000123");
                c.idNum = station ? QStringLiteral("240102") : QStringLiteral("240101");
                c.patientKind = QStringLiteral("I");
                c.validatedUserId = c.employeeCode = QStringLiteral("ST%1").arg(station);
                c.stationCode = QStringLiteral("ON");
                c.requestTime = QDateTime(QDate(2026, 3, 4), QTime(9, 0));
                // Ten saves of five rows each gives the 50 rows per admission checked at the end.
                for (int save = 0; save < 10; ++save) {
                    OrderGrid grid;
                    for (int row = 0; row < 5; ++row)
                        AddOrderRow(grid, ListProfile::laboratoryList(),
                                    ExamItemText(QStringLiteral("EXAM %1").arg(row), LabDepartmentText(QStringLiteral("HE")),
                                                 QString::number(save * 10 + row), true),
                                    row, {QStringLiteral(" 350"), QStringLiteral("N"), QStringLiteral("station %1").arg(station)});
                    // Each save commits as one transaction; a DbError is counted as a failure, and
                    // the test expects none.
                    try {
                        db::Transaction t(*connection);
                        WriteOrders(*connection, grid, c);
                        t.commit();
                    } catch (const db::DbError&) {
                        ++failures;
                    }
                }
            });
        // Both threads are started before either is waited on, so their saves overlap.
        for (QThread* t : threads)
            t->start();
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
        QCOMPARE(failures.load(), 0);
        QCOMPARE(logBookRows(QStringLiteral("240101")), 50);
        QCOMPARE(logBookRows(QStringLiteral("240102")), 50);
    }

    // An empty grid: the message, no sign-in asked.
    void saveNothing()
    {
        // Nothing is ticked, so the grid has only its blank row.
        frmFinal& w = open();
        f->box.expect(QStringLiteral("No data to be saved!"));
        w.cmdSave->click();
        // With nothing to save, the user-validation window is never shown.
        QVERIFY(!f->host.modalShown.contains(QStringLiteral("frmUserValidation")));
    }

    // The function keys: F5 re-arms the tick, F6/F7/F11 need the rights the main window checks
    // for the same windows, F11 prints the statement of account.
    void functionKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("rightColumn");    // the rights flag taken away (-1: none)
        QTest::addColumn<QString>("message");
        QTest::newRow("F5") << int(Qt::Key_F5) << -1 << QString();
        QTest::newRow("F6") << int(Qt::Key_F6) << -1 << QString();
        // Rights column 4 is taken away for the F6 case, column 3 for F7 and column 8 for F11.
        QTest::newRow("F6 without the pharmacy right") << int(Qt::Key_F6) << 4 << "You don't have enough rights to perform this operation.";
        QTest::newRow("F7") << int(Qt::Key_F7) << -1 << QString();
        QTest::newRow("F7 without the supply right") << int(Qt::Key_F7) << 3 << "You don't have enough rights to perform this operation.";
        QTest::newRow("F8") << int(Qt::Key_F8) << -1 << QString();
        QTest::newRow("F9") << int(Qt::Key_F9) << -1 << QString();
        QTest::newRow("F10") << int(Qt::Key_F10) << -1 << QString();
        QTest::newRow("F11") << int(Qt::Key_F11) << -1 << QString();
        QTest::newRow("F11 without the ledger right") << int(Qt::Key_F11) << 8 << "You don't have enough rights to perform this operation.";
        QTest::newRow("F12 does nothing") << int(Qt::Key_F12) << -1 << QString();
    }
    void functionKeys()
    {
        QFETCH(int, key);
        QFETCH(int, rightColumn);
        QFETCH(QString, message);
        // F11 prints, so the report files and the viewer recording are set up for every row.
        placeReportFiles(*f);
        QList<ShownReport> shown;
        recordViewers(*f, shown);
        if (rightColumn >= 0) {
            // Ten rights, all granted, with the one named by the row taken away from the test
            // user.
            QVariantList rights(10, true);
            rights[rightColumn] = false;
            f->setRights(QStringLiteral("TEST01"), rights);
        }
        frmFinal& w = open();
        // A request saved elsewhere meanwhile: a reload of the lists shows it.
        pending(QStringLiteral("240101"), QStringLiteral("45"), QStringLiteral("LB"), QStringLiteral("2026-03-02 09:30:00.000"));
        if (!message.isEmpty())
            f->box.expect(message);
        // F10 opens the ICD code search, which is closed at once.
        if (key == Qt::Key_F10)
            f->host.onceModal(QStringLiteral("frmICDCodeSearch"), [](QWidget* list) { list->close(); });
        // The pharmacy and supply entry windows are closed as soon as they show, whichever key
        // opens them.
        for (const char* entry : {"frmPHEntry", "frmCSREntry"})
            f->host.onModal(QString::fromLatin1(entry), [](QWidget* window) { window->close(); });
        // The discharge windows (their own tests drive them).
        const QString discharge = key == Qt::Key_F8 ? QStringLiteral("frmDischargeMenu")
                                  : key == Qt::Key_F9 ? QStringLiteral("frmHBPS") : QString();
        // F8 and F9 open windows with no script here; they are only expected to be shown.
        if (!discharge.isEmpty())
            f->host.expectUnscripted(discharge);
        // The key goes to the laboratory list, a child of the screen, with no special handling in
        // the test.
        QTest::keyClick(w.lstListLaboratory, Qt::Key(key));
        if ((key == Qt::Key_F6 || key == Qt::Key_F7) && message.isEmpty())
            QCOMPARE(f->host.modalShown.count(QString::fromLatin1(key == Qt::Key_F6 ? "frmPHEntry" : "frmCSREntry")), 1);
        if (!discharge.isEmpty())
            QCOMPARE(f->host.modalShown.count(discharge), 1);
        if (key == Qt::Key_F10)
            QCOMPARE(f->host.modalShown.count(QStringLiteral("frmICDCodeSearch")), 1);
        // The list is enabled only once it holds the request added at 507, so an enabled list
        // means the key reloaded the lists.
        const bool reloaded = w.mshflexProcessed[1]->isEnabled();
        switch (key) {
        case Qt::Key_F5:
            // F5 re-arms the timer; it is not ticked here, so it stays active.
            QVERIFY(w.Timer1->isActive());
            break;
        case Qt::Key_F6:
        case Qt::Key_F7:
            // F6 and F7 reload the lists only when their window was allowed to open, and not when
            // the rights message was shown.
            QCOMPARE(reloaded, message.isEmpty());
            break;
        case Qt::Key_F11:
            if (message.isEmpty()) {
                QCOMPARE(shown.size(), 1);
                QCOMPARE(shown.first().caption, QStringLiteral("StatementOfAccountPatientsLedger"));
                // The statement's values: admission number at 0, banner name at 2, hospital number
                // at 6, room at 9 and the admission time at 11.
                QCOMPARE(shown.first().values.value(0), QVariant(QStringLiteral("240101")));
                QCOMPARE(shown.first().values.value(2), QVariant(QStringLiteral("DELA CRUZ ,MARIA SANTOS")));
                QCOMPARE(shown.first().values.value(6), QVariant(QStringLiteral("000123")));
                QCOMPARE(shown.first().values.value(9), QVariant(QStringLiteral("301")));
                QCOMPARE(shown.first().values.value(11).toString(), QStringLiteral("08:30AM"));
            } else {
                QVERIFY(shown.isEmpty());
            }
            break;
        // F8, F9, F10 and F12 leave the timer stopped and the lists unreloaded.
        default:
            QVERIFY(!w.Timer1->isActive());
            QVERIFY(!reloaded);
            break;
        }
        // Only F11 prints a report.
        if (key != Qt::Key_F11)
            QVERIFY(shown.isEmpty());
    }

    // The side buttons: the right each needs, the account gate, the cash-basis and
    // personal-account refusals; Post Charges closes the screen before its window shows.
    void sideButtons_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        const QString rights = QStringLiteral("You don't have enough rights to perform this operation.");
        // The closed-account and cash-basis texts are taken from the code under test, so these
        // rows follow its wording.
        const QString closed = datasheet::orders::ClosedAccountText();
        const QString cash = datasheet::orders::PatientRecordCashBasisText();
        QTest::newRow("pharmacy") << 1 << "240101" << "" << QString();
        QTest::newRow("pharmacy without the right") << 1 << "240101" << "right" << rights;
        QTest::newRow("pharmacy, closed account") << 1 << "240101" << "closed" << closed;
        QTest::newRow("pharmacy, cash basis") << 1 << "240102" << "" << cash;
        QTest::newRow("supply") << 2 << "240101" << "" << QString();
        QTest::newRow("processing sheet, closed") << 3 << "240101" << "closed" << closed;
        QTest::newRow("assessment without the right") << 4 << "240101" << "right" << rights;
        QTest::newRow("post charges without the right") << 5 << "240101" << "right" << rights;
        QTest::newRow("post charges, personal account") << 5 << "240101" << "personal"
                                                       << "This patient is under personal account. Please update account if necessary.";
        QTest::newRow("post charges") << 5 << "240101" << "" << QString();
        QTest::newRow("index 0 does nothing") << 0 << "240101" << "" << QString();
    }
    void sideButtons()
    {
        QFETCH(int, index);
        QFETCH(QString, id);
        QFETCH(QString, situation);
        QFETCH(QString, message);
        if (situation == QLatin1String("right")) {
            QVariantList rights(10, true);
            // The right taken away depends on the button: column 4 for the pharmacy button (1),
            // column 0 for assessment (4) and column 2 for post charges (5).
            rights[index == 1 ? 4 : index == 4 ? 0 : 2] = false;
            f->setRights(QStringLiteral("TEST01"), rights);
        }
        frmFinal& w = open(id, id == QLatin1String("240101") ? QStringLiteral("000123") : QStringLiteral("000456"));
        // Every admission's billing date is set after the screen has opened, so the closed-account
        // check happens at the click.
        if (situation == QLatin1String("closed"))
            f->db().execute(QStringLiteral("update PATIENT_DATA..tbPatient set BillingDate = '2026-03-04 10:00:00.000'"));
        // With the admission's patient row gone, post charges refuses with the personal-account
        // message.
        if (situation == QLatin1String("personal"))
            f->db().execute(QStringLiteral("delete from PATIENT_DATA..tbPatient where IdNum = '240101'"));
        if (!message.isEmpty())
            f->box.expect(message);
        for (const char* entry : {"frmPHEntry", "frmCSREntry"})
            f->host.onModal(QString::fromLatin1(entry), [](QWidget* window) { window->close(); });
        // The handler is called with the button index; index 0 is expected to show nothing and
        // leave the screen loaded.
        w.cmdNextPatient_Click(index);
        // Exactly the expected message, or no message at all.
        QCOMPARE(f->box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // A successful post charges unloads the screen and shows frmCharge modeless for 240101.
        if (index == 5 && message.isEmpty()) {
            QVERIFY(!program::isLoaded<frmFinal>(*f->program));
            QVERIFY(f->host.modelessShown.contains(QStringLiteral("frmCharge")));
            QCOMPARE(program::state<ChargeContext>(*f->program).ChargeIdNum, QStringLiteral("240101"));
        } else {
            QVERIFY(program::isLoaded<frmFinal>(*f->program));
        }
    }

    // The request lists' family: the reprint button follows the pending list's selection.
    void reprintButtonFollowsPendingList()
    {
        // Two pending requests, one LB and one XR, to give the pending list two rows to select.
        pending(QStringLiteral("240101"), QStringLiteral("45"), QStringLiteral("LB"), QStringLiteral("2026-03-02 09:30:00.000"));
        pending(QStringLiteral("240101"), QStringLiteral("345"), QStringLiteral("XR"), QStringLiteral("2026-03-02 09:40:00.000"));
        frmFinal& w = open();
        ui::FlexGrid* list = w.mshflexProcessed[1];
        // The row order is not assumed: `lab` is the LB row, and 3 - lab is the other row (1 gives
        // 2, 2 gives 1).
        const int lab = list->TextMatrix(1, 3) == QLatin1String("LB") ? 1 : 2;
        list->setRow(lab);
        // A laboratory request selected in the pending list shows the reprint button.
        w.mshflexProcessed_Click(1);
        QVERIFY(!w.cmdReprintLabRequest->isHidden());
        w.mshflexProcessed_Click(0);      // another list: the pending list's selection decides
        QVERIFY(!w.cmdReprintLabRequest->isHidden());
        list->setRow(3 - lab);
        // With the X-ray row selected in the pending list, a click on list 2 hides the button.
        w.mshflexProcessed_Click(2);
        QVERIFY(w.cmdReprintLabRequest->isHidden());
    }

    // The links: 2 to 5 prepare and print with their parameters and captions; the hover moves.
    void links_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("parameters");
        QTest::addColumn<QString>("caption");
        // The discharge list is prepared for station ON at midnight of the server's day; its first
        // parameter is the ward title without the trailing space set at 658.
        QTest::newRow("discharges") << 2 << "STATION..Nurse_dischargeList" << QVariantList{"ON", QDateTime(QDate(2026, 3, 4), QTime(0, 0))}
                                    << "NurseDischargeReport.rpt" << QVariantList{"ONCOLOGY WARD", "TEST HOSPITAL", "1 MAIN ST."}
                                    << "Discharged List";
        // The request list's procedure gets "240101" while the screen was opened with " 240101 ",
        // so the admission number is trimmed on the way.
        QTest::newRow("requests") << 3 << "Clinical_Area..spVelmor_RequestStatus" << QVariantList{"240101"} << "Nurse_Request.RPT"
                                  << QVariantList{} << "";
        // The posted lists prepare nothing and pass the admission number untrimmed, spaces kept,
        // as their first parameter.
        QTest::newRow("medicines") << 4 << "" << QVariantList{} << "Posted Medicines.RPT" << QVariantList{" 240101 "} << "";
        QTest::newRow("supplies") << 5 << "" << QVariantList{} << "Posted Supplies.RPT" << QVariantList{" 240101 "} << "";
    }
    void links()
    {
        QFETCH(int, index);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, file);
        QFETCH(QVariantList, parameters);
        QFETCH(QString, caption);
        placeReportFiles(*f);
        QList<ShownReport> shown;
        recordViewers(*f, shown);
        program::codes(*f->program).ServiceTitle = QStringLiteral("ONCOLOGY WARD ");
        program::hospital(*f->program).Company = QStringLiteral("TEST HOSPITAL");
        program::hospital(*f->program).Address1 = QStringLiteral("1 MAIN ST.");
        // The admission number is given with spaces on both sides, to show which links trim it.
        frmFinal& w = open(QStringLiteral(" 240101 "), QStringLiteral("000123"), QStringLiteral("I"), false);
        // The banner's load is not the link's: a preparation that shows its progress box (past a
        // second, on a busy machine) lets the program's pending events run meanwhile.
        w.Timer1->stop();
        // Calls made while the screen opened are cleared, so only the link's own calls are
        // counted.
        f->server().clearCalls();
        w.lblReports_Click(index);
        const auto calls = f->server().calls();
        // With no preparation, every call is the posted-stock-lines procedure.
        if (procedure.isEmpty()) {
            // Nothing is prepared: the only call is the report reading its own rows.
            for (const auto& call : calls)
                QCOMPARE(call.name.toLower(), QStringLiteral("billing.dbo.spvelmor_postedstocklines"));
        } else {
            // The first call is the preparation, with exactly the row's arguments.
            QCOMPARE(calls.value(0).name.toLower(), procedure.toLower());
            QCOMPARE(calls.value(0).args, arguments);
        }
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().file, file);
        QCOMPARE(shown.first().caption, caption);
        for (int i = 0; i < parameters.size(); ++i)
            QCOMPARE(shown.first().values.value(i).toString(), parameters.at(i).toString());
    }

    // The list of requests prints the admission's own requests alone: what the list of an earlier
    // patient prepared is not listed on the next patient's.
    void theRequestListListsOnlyItsAdmission()
    {
        QList<ShownReport> shown;
        twoAdmissionsPending(shown);
        // Prints 240101's list, then unloads the screen so the next open builds a new one for
        // 240102.
        open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"), false).lblReports_Click(3);
        program::unload<frmFinal>(*f->program);
        open(QStringLiteral("240102"), QStringLiteral("000456"), QStringLiteral("I"), false).lblReports_Click(3);
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].text.contains(QStringLiteral("Exam 111")), qPrintable(shown[0].text));
        QVERIFY2(shown[1].text.contains(QStringLiteral("Exam 222")), qPrintable(shown[1].text));
        // The second list mentions neither the first admission's exam nor its number.
        QVERIFY2(!shown[1].text.contains(QStringLiteral("Exam 111")) && !shown[1].text.contains(QStringLiteral("240101")),
                 qPrintable(shown[1].text));
    }

    // Two stations print the list of requests at once (the list's table holds one admission's
    // requests for every station): the other station has filled it with its admission's requests
    // and not read them yet. This station's list waits for it (told as any wait is) and, at its
    // time-out, shows nothing and leaves the table as it was; the other station's list lists its
    // admission alone, and keeps doing so after this station's list, tried again, lists its own.
    void twoStationsEachListTheirOwnRequests()
    {
        QList<ShownReport> shown;
        twoAdmissionsPending(shown);
        // A second program on the same paths, signed in as the same test user, plays the other
        // station.
        testing::OtherStation other(program::paths(*f->program), QStringLiteral("TEST01"), QStringLiteral("secret"), 1);
        const db::ConnectionPtr elsewhere = other.user->SQLConnection();
        // The other station holds the request list's lock and fills the table with 240102's
        // requests, but does not read them yet.
        auto hold = std::make_unique<reporting::StagingHold>(elsewhere, QStringLiteral("CLINICAL_AREA"), datasheet::requestStatusLock(),
                                                                 datasheet::requestStatusBusyText());
        datasheet::PrepareRequestStatus(*elsewhere, QStringLiteral("240102"));

        // The listener records that this station was told it is waiting on a lock; the timeout of
        // 1 ends the wait quickly.
        auto heard = std::make_shared<WaitHeard>();
        program::connection(*f->program).setLockWaitListener(heard);
        program::connection(*f->program).setCommandTimeout(1);
        frmFinal& w = open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"), false);
        w.Timer1->stop();
        bool waited = false;
        QString told;
        try {
            // Called directly, the click's DbError reaches the test, which checks that it is a
            // lock conflict and keeps the text it would show the user.
            w.lblReports_Click(3);
        } catch (const db::DbError& e) {
            waited = e.isLockConflict();
            told = e.userText();
        }
        QVERIFY(waited);
        QVERIFY(heard->told);
        QVERIFY(shown.isEmpty());
        // Told what kept it from printing, in the hold's own words.
        QCOMPARE(told, QStringLiteral("The list of requests was not printed: another station is printing its list of requests."
                                      " Print it again once that station's list has printed."));

        // The other station opens its own report and reads the rows it filled through its hold;
        // they are still only 240102's.
        reporting::OpenReport(other.program, reporting::reportPath(other.program, QStringLiteral("Nurse_Request.RPT")), {});
        const reports::ReportPtr its = reporting::CurrentReport(other.program);
        hold->read(*its);
        const QString first = its->renderText();
        QVERIFY2(first.contains(QStringLiteral("Exam 222")) && !first.contains(QStringLiteral("Exam 111")), qPrintable(first));

        // Tried again after the other station has read its rows, this station's list prints its
        // own admission's request alone.
        w.lblReports_Click(3);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(QStringLiteral("Exam 111")), qPrintable(shown[0].text));
        QVERIFY2(!shown[0].text.contains(QStringLiteral("Exam 222")), qPrintable(shown[0].text));
        // Rendered again, the other station's report still lists only its own admission.
        const QString again = its->renderText();
        QVERIFY2(again.contains(QStringLiteral("Exam 222")) && !again.contains(QStringLiteral("Exam 111")), qPrintable(again));
        // The other program's current report is released before `other` goes out of scope.
        reporting::CurrentReport(other.program).reset();
    }

    // The files of the data folder beside the databases removed (a clean-up) or replaced (a sync)
    // while another station holds its list of requests between the filling and the read: this
    // station's list still waits for it and shows nothing, and the other station's list lists its
    // admission's requests alone.
    void aListOfRequestsListsItsOwnWhateverHappensToTheFolder_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("removed") << false;
        QTest::newRow("replaced") << true;
    }
    void aListOfRequestsListsItsOwnWhateverHappensToTheFolder()
    {
        QFETCH(bool, replaced);
        QList<ShownReport> shown;
        twoAdmissionsPending(shown);
        testing::OtherStation other(program::paths(*f->program), QStringLiteral("TEST01"), QStringLiteral("secret"), 1);
        const db::ConnectionPtr elsewhere = other.user->SQLConnection();
        reporting::StagingHold hold(elsewhere, QStringLiteral("CLINICAL_AREA"), datasheet::requestStatusLock(),
                                    datasheet::requestStatusBusyText());
        datasheet::PrepareRequestStatus(*elsewhere, QStringLiteral("240102"));
        // Removes or replaces the data folder's files while the hold is kept; an empty result
        // means nothing was left behind.
        const QString left = testing::tidyAsideTheDatabases(f->dataFolder(), replaced);
        QVERIFY2(left.isEmpty(), qPrintable(left));

        // With the timeout of 1, this station's wait on the other station's hold ends quickly.
        program::connection(*f->program).setCommandTimeout(1);
        frmFinal& w = open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"), false);
        w.Timer1->stop();
        QString told;
        try {
            w.lblReports_Click(3);
        } catch (const db::DbError& e) {
            told = e.userText();
        }
        QCOMPARE(told, QStringLiteral("The list of requests was not printed: another station is printing its list of requests."
                                      " Print it again once that station's list has printed."));
        QVERIFY(shown.isEmpty());

        reporting::OpenReport(other.program, reporting::reportPath(other.program, QStringLiteral("Nurse_Request.RPT")), {});
        const reports::ReportPtr its = reporting::CurrentReport(other.program);
        // The hold outlives the folder change, and its read still gives the other station 240102's
        // requests alone.
        hold.read(*its);
        const QString text = its->renderText();
        reporting::CurrentReport(other.program).reset();
        QVERIFY2(text.contains(QStringLiteral("Exam 222")) && !text.contains(QStringLiteral("Exam 111")), qPrintable(text));
    }

    // A list of requests that fails as it is prepared (the database refuses its table) is told,
    // at the click's boundary, with its hold let go: another station prints its own list while
    // the message waits for the user.
    void aFailedListHoldsNothingWhileItIsTold()
    {
        pending(QStringLiteral("240101"), QStringLiteral("111"), QStringLiteral("LB"), QStringLiteral("2026-03-02 09:00:00.000"));
        placeReportFiles(*f);
        // Every insert into the request status table now aborts with "disk full", so preparing the
        // list fails.
        f->db().execute(QStringLiteral("CREATE TRIGGER CLINICAL_AREA.failList BEFORE INSERT ON tbNurseRequestStatus"
                                       " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        frmFinal& w = open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"), false);
        w.Timer1->stop();
        bool freeWhileTold = false;
        // While the "disk full" message is up, the handler checks that the application lock is
        // already free, then answers Ok.
        f->box.respond(QStringLiteral("disk full"), [&](const ScriptedMessageBox::Shown&) {
            freeWhileTold = applicationLockFree(*f, QStringLiteral("CLINICAL_AREA"), datasheet::requestStatusLock());
            return ui::Answer::Ok;
        });
        // A real mouse release is sent to link 3, so the failure goes through the click's own
        // boundary instead of reaching the test as the direct calls above let it.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.lblReports[3], &release);
        QVERIFY(freeWhileTold);
        // The error is told, and the program keeps running.
        QVERIFY(!f->program->ended());
    }

    // "List of Medicines Posted" and "List of Supplies Posted" sort a stock line by its
    // department's own kind, wherever the department keeps its stock (a location the inventory's
    // list of locations may not hold): the hemodialysis supplies (KU, location 200) with the
    // supplies, its medicines (KM, 199) with the medicines.
    void postedListsSortByTheDepartmentsKind_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("left");
        QTest::newRow("supplies") << 5 << "Hemo IV Set (KU)" << "Hemo Cisplatin (KM)";
        QTest::newRow("medicines") << 4 << "Hemo Cisplatin (KM)" << "Hemo IV Set (KU)";
    }
    void postedListsSortByTheDepartmentsKind()
    {
        QFETCH(int, index);
        QFETCH(QString, listed);
        QFETCH(QString, left);
        // Two departments whose stock is kept at locations 199 and 200: KM's stock card department
        // is PH, KU's is CS.
        f->db().execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID)"
                                       " values ('KM', 'HEMO MEDICINES', '199', 'PH'), ('KU', 'HEMO MEDICAL SUPPLIES', '200', 'CS')"));
        // One posted line for each department, both on 240101, so each list must keep one line and
        // leave out the other.
        for (const auto& [department, item, description] : {std::tuple{"KU", "CS0101", "Hemo IV Set (KU)"},
                                                            std::tuple{"KM", "PH5120", "Hemo Cisplatin (KM)"}})
            f->db().execute(QStringLiteral("insert into BILLING..tbBillCharges (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID,"
                                           " Description, Quantity, Amount, ChargeType, UserID) values ('G1700C', getdate(), '000123',"
                                           " '240101', ?, ?, ?, 1, 100, 'D', 'N0001')"),
                            {QString::fromLatin1(department), QString::fromLatin1(item), QString::fromLatin1(description)});
        placeReportFiles(*f);
        QList<ShownReport> shown;
        recordViewers(*f, shown, true);
        frmFinal& w = open(QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"), false);
        w.lblReports_Click(index);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(listed), qPrintable(shown.first().text));
        QVERIFY2(!shown.first().text.contains(left), qPrintable(shown.first().text));
    }

    void linkHover()
    {
        frmFinal& w = open();
        // Reads the text colour of one link label.
        const auto colour = [&](int i) { return w.lblReports[i]->palette().color(QPalette::WindowText); };
        w.lblReports_MouseMove(3);
        // The hovered link turns yellow, 255, 255, 0.
        QCOMPARE(colour(3), QColor(255, 255, 0));
        w.lblReports_MouseMove(4);
        QCOMPARE(colour(4), QColor(255, 255, 0));
        // The move to link 4 returns link 3 to the dark blue that links 0, 1, 2 and 5 show.
        for (int i : {0, 1, 2, 3, 5})
            QCOMPARE(colour(i), QColor(0, 0, 0xC0));
        // Link 1 is hidden on this screen.
        QVERIFY(w.lblReports[1]->isHidden());
    }
};

// Builds the test application and runs every private slot, each wrapped in init and cleanup; the
// moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFrmFinal)
#include "tst_frmfinal.moc"
