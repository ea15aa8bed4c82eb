/*
 * Lists the windows that tests open one at a time and lets the rows of a test share one signed-in
 * program. Each list entry pairs a name with a builder: `shared` returns the program's own
 * instance of a class, `owned` and `plain` make a new window that `keep` holds, and the other
 * lambdas first pick a patient or click through the program so the window shows records.
 * `openProgramWindow` finds a name in the list, builds the window and shows it off screen.
 * `SharedProgram::beginRow` and `endRow` bracket each row: the first starts a nurse's program when
 * one is needed and records the windows loaded at sign-in, and the second either drops the program
 * or unloads every other window it finds loaded.
 */
#include "support/ProgramWindows.h"
#include <QCoreApplication>
#include <QWidget>
#include "assessment/frmAssessStatus.h"
#include "assessment/frmAssessmentEntry.h"
#include "assessment/frmChargeSlipNo.h"
#include "assessment/frmSpecimenEntry.h"
#include "cash/CashWindows.h"
#include "cash/frmAssessment.h"
#include "cash/frmCancellation.h"
#include "cash/frmCashPickList.h"
#include "cash/frmOutpatient.h"
#include "cash/frmPendingList.h"
#include "cash/frmRates.h"
#include "charges/frmCharge.h"
#include "charges/frmChargeSlipVerification.h"
#include "datasheet/chart/ChartPages.h"
#include "datasheet/chart/PatientChart.h"
#include "datasheet/chart/frmClinicalInfo.h"
#include "datasheet/frmFinal.h"
#include "datasheet/orders/ExamPickers.h"
#include "datasheet/orders/frmExamPicker.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmDischargeNotice.h"
#include "discharge/frmHBPS.h"
#include "hemodialysis/frmCycle.h"
#include "packages/PackagePickers.h"
#include "packages/frmBuild_Package.h"
#include "packages/frmListPackageCharges.h"
#include "patients/frmBalanceCheck.h"
#include "patients/frmRegisteredOPD.h"
#include "patients/frmSearchPatient.h"
#include "patients/frmWalkIn.h"
#include "patients/frmWalkInUpdate.h"
#include "platform/components/CodeList.h"
#include "platform/components/LabResultWindow.h"
#include "platform/components/UserComponent.h"
#include "pricing/frmOPDsettings.h"
#include "receivables/frmARPatients.h"
#include "receivables/frmListReceivable.h"
#include "receivables/frmReceivable.h"
#include "receivables/frmReceivableEntry.h"
#include "reporting/frmCensus.h"
#include "reporting/frmLedger.h"
#include "reporting/frmReport.h"
#include "reporting/frmReportRange.h"
#include "reporting/frmReportviewer.h"
#include "reporting/frmReprint.h"
#include "requests/frmPostDiet.h"
#include "requests/frmReprintRequestForm.h"
#include "requests/frmRequest.h"
#include "requests/frmRequestEntry.h"
#include "platform/program/CurrentPatient.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramState.h"
#include "platform/program/SharedState.h"
#include "shell/frmAbout.h"
#include "shell/frmDeletePassword.h"
#include "shell/frmMain.h"
#include "platform/program/frmSearch.h"
#include "platform/program/frmSearcher.h"
#include "shell/frmSplash.h"
#include "shell/frmStandBy.h"
#include "shell/frmTrails.h"
#include "shell/frmUserSearching.h"
#include "shell/frmUserSetting.h"
#include "platform/program/frmUserValidation.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "support/Fixture.h"
#include <QTest>
#include <algorithm>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace testing {

namespace {

using Keep = std::vector<std::unique_ptr<QWidget>>;

// The builder ignores `keep`, since the program owns the window; each call returns the program's
// one instance of W, made on first use.
template <class W> WindowBuild shared()
{
    return [](Fixture& f, Keep&) -> QWidget* { return &program::window<W>(*f.program); };
}

// The arguments are captured by value, so each build makes a new W from the program and the same
// arguments, owned by the pointer pushed onto `keep`. The builder returns the reference that
// `ui::named` gives back.
template <class W, class... Args> WindowBuild owned(Args... args)
{
    return [args...](Fixture& f, Keep& keep) -> QWidget* {
        keep.push_back(std::make_unique<W>(*f.program, args...));
        return &ui::named(static_cast<W&>(*keep.back()));
    };
}

// For windows made without the program; like `owned`, each build makes a new one held by `keep`.
template <class W> WindowBuild plain()
{
    return [](Fixture&, Keep& keep) -> QWidget* {
        keep.push_back(std::make_unique<W>());
        return &ui::named(static_cast<W&>(*keep.back()));
    };
}

// A fixed chart patient, copied into the discharge windows' builders. Its id and hospital number
// are those given to `selectPatient` below.
discharge::ChartPatient chartPatient()
{
    discharge::ChartPatient chart;
    chart.txtId = QStringLiteral("240101");
    chart.txtPno = QStringLiteral("000123");
    chart.txtPatient = QStringLiteral("DELA CRUZ, MARIA");
    chart.txtRoom = QStringLiteral("301");
    return chart;
}

// Makes a patient of the demo department the current one, as the patient search does (its
// patient-kind option included), for the windows that show a patient's records.
void selectPatient(Fixture& f, const QString& id, const QString& hosp, const QString& kind)
{
    // Each field of the main window's current patient is set, and the billing date is set to an
    // empty string.
    shell::frmMain* main = shell::mainWindow(*f.program);
    setPatient(main, &program::CurrentPatient::HospNum, hosp);
    setPatient(main, &program::CurrentPatient::IdNum, id);
    setPatient(main, &program::CurrentPatient::Kind, kind);
    setPatient(main, &program::CurrentPatient::Name, QStringLiteral("PATIENT"));
    setPatient(main, &program::CurrentPatient::BillingDate, QString());
    // Kind "I" checks the search's first patient-type option; any other kind checks the second.
    program::window<patients::frmSearchPatient>(*f.program).optPatientType[kind == QLatin1String("I") ? 0 : 1]->setChecked(true);
}

// The nurse datasheet as Nurse Activity opens it for the patient, its banner loaded; `then` runs
// on the shown window.
QWidget* datasheetFor(Fixture& f, const QString& id, const QString& hosp, const QString& kind,
                      const std::function<void(datasheet::frmFinal&)>& then)
{
    selectPatient(f, id, hosp, kind);
    shell::frmMain* main = shell::mainWindow(*f.program);
    // The button is enabled before its click handler is called directly.
    main->cmdResultEntry->setEnabled(true);
    // Registered before the click, because the datasheet opens modally inside
    // `cmdResultEntry_Click`; the handler calls `Timer1_Timer` by hand so the banner is loaded
    // before `then` acts on the window.
    f.host.onceModal(QStringLiteral("frmFinal"), [then](QWidget* w) {
        auto& datasheet = *static_cast<datasheet::frmFinal*>(w);
        datasheet.Timer1_Timer();
        then(datasheet);
    });
    main->cmdResultEntry_Click();
    // By the time the modal call returns, the datasheet may no longer be loaded; the builder then
    // returns null, as `openProgramWindow` does for an unknown name.
    return program::isLoaded<datasheet::frmFinal>(*f.program) ? &program::window<datasheet::frmFinal>(*f.program) : nullptr;
}

// Entries are kept in this order. The picker loop adds one entry for each exam-picker profile,
// named by the profile's window.
QList<ProgramWindow> buildList()
{
    using Build = WindowBuild;
    QList<ProgramWindow> all;
    // The main window comes from `shell::mainWindow`, not from `program::window`.
    all.push_back({QStringLiteral("frmMain"), Build([](Fixture& f, auto&) -> QWidget* { return shell::mainWindow(*f.program); })});
    all.push_back({QStringLiteral("frmCharge"), shared<charges::frmCharge>()});
    all.push_back({QStringLiteral("frmChargeSlipVerification"), owned<charges::frmChargeSlipVerification>()});
    all.push_back({QStringLiteral("frmUserValidation"), owned<program::frmUserValidation>()});
    // The second sign-in as a cancellation shows it, with the reason box.
    all.push_back({QStringLiteral("frmUserValidation asking a reason"), Build([](Fixture& f, auto& keep) -> QWidget* {
        keep.push_back(std::make_unique<program::frmUserValidation>(*f.program));
        auto& window = static_cast<program::frmUserValidation&>(ui::named(static_cast<program::frmUserValidation&>(*keep.back())));
        window.prepare(shell::mainWindow(*f.program), true);
        return &window;
    })});
    all.push_back({QStringLiteral("frmDeletePassword"), owned<shell::frmDeletePassword>()});
    all.push_back({QStringLiteral("frmUserSetting"), owned<shell::frmUserSetting>()});
    all.push_back({QStringLiteral("frmUserSearching"), Build([](Fixture& f, auto& keep) -> QWidget* {
        keep.push_back(std::make_unique<shell::frmUserSetting>(*f.program));
        auto& editor = static_cast<shell::frmUserSetting&>(*keep.back());
        // Destroyed before its editor, which may own it.
        keep.insert(keep.begin(), std::make_unique<shell::frmUserSearching>(*f.program, editor));
        // The searcher was inserted at the front, so `keep.front()` is the searcher, while the
        // editor it was given stays behind it.
        return &ui::named(static_cast<shell::frmUserSearching&>(*keep.front()));
    })});
    all.push_back({QStringLiteral("frmCodeList"), Build([](Fixture& f, auto& keep) -> QWidget* {
        // The connection is captured by reference. The list's loader ignores its text argument and
        // runs the same doctor query each time it is called.
        db::Connection& c = program::connection(*f.program);
        keep.push_back(std::make_unique<components::frmCodeList>(
            QStringLiteral("Doctors"), QString(),
            [&c](const QString&) { return c.openRecordset(QStringLiteral("select DoctorID, LastName from BUILD_FILE..tbCoDoctor")); }));
        return &ui::named(static_cast<components::frmCodeList&>(*keep.back()));
    })});
    all.push_back({QStringLiteral("frmSearch"), shared<program::frmSearch>()});
    all.push_back({QStringLiteral("frmSearcher"), shared<program::frmSearcher>()});
    all.push_back({QStringLiteral("frmTrails"), shared<shell::frmTrails>()});
    all.push_back({QStringLiteral("frmAbout"), plain<shell::frmAbout>()});
    all.push_back({QStringLiteral("frmSplash"), plain<shell::frmSplash>()});
    all.push_back({QStringLiteral("frmStandBy"), Build([](Fixture& f, auto& keep) -> QWidget* {
        keep.push_back(std::make_unique<shell::frmStandBy>(*f.program, shell::mainWindow(*f.program)));
        return &ui::named(static_cast<shell::frmStandBy&>(*keep.back()));
    })});
    all.push_back({QStringLiteral("frmSignIn"), Build([](Fixture& f, auto& keep) -> QWidget* {
        // Built on the program's message box, and returned without passing through `ui::named`.
        keep.push_back(std::make_unique<components::frmSignIn>(program::box(*f.program)));
        return keep.back().get();
    })});
    all.push_back({QStringLiteral("frmLabResult"), plain<components::frmLabResult>()});
    all.push_back({QStringLiteral("frmSearchPatient"), shared<patients::frmSearchPatient>()});
    all.push_back({QStringLiteral("frmWalkIn"), shared<patients::frmWalkIn>()});
    all.push_back({QStringLiteral("frmWalkInUpdate"), shared<patients::frmWalkInUpdate>()});
    all.push_back({QStringLiteral("frmRegisteredOPD"), shared<patients::frmRegisteredOPD>()});
    all.push_back({QStringLiteral("frmBalanceCheck"), owned<patients::frmBalanceCheck>()});
    all.push_back({QStringLiteral("frmFinal"), shared<datasheet::frmFinal>()});
    all.push_back({QStringLiteral("frmRemarks"), owned<datasheet::orders::frmRemarks>()});
    for (const datasheet::orders::PickerProfile& profile : datasheet::orders::PickerProfile::all())
        all.push_back({profile.window, Build([profile](Fixture&, auto& keep) -> QWidget* {
            keep.push_back(std::make_unique<datasheet::orders::frmExamPicker>(profile, nullptr));
            return keep.back().get();
        })});
    all.push_back({QStringLiteral("frmAssessmentEntry"), shared<assessment::frmAssessmentEntry>()});
    all.push_back({QStringLiteral("frmAssessStatus"), shared<assessment::frmAssessStatus>()});
    all.push_back({QStringLiteral("frmChargeSlipNo"), shared<assessment::frmChargeSlipNo>()});
    all.push_back({QStringLiteral("frmSpecimenEntry"), shared<assessment::frmSpecimenEntry>()});
    all.push_back({QStringLiteral("frmAssessment"), shared<cash::frmAssessment>()});
    all.push_back({QStringLiteral("frmCashCom"), shared<cash::frmCashCom>()});
    all.push_back({QStringLiteral("frmCashList"), shared<cash::frmCashList>()});
    all.push_back({QStringLiteral("frmCash"), shared<cash::frmCash>()});
    all.push_back({QStringLiteral("frmCashWalkIn"), shared<cash::frmCashWalkIn>()});
    all.push_back({QStringLiteral("frmCashWalkInPatient"), shared<cash::frmCashWalkInPatient>()});
    all.push_back({QStringLiteral("frmOutpatient"), shared<cash::frmOutpatient>()});
    all.push_back({QStringLiteral("frmRates"), shared<cash::frmRates>()});
    all.push_back({QStringLiteral("frmCancelList"), shared<cash::frmCancelList>()});
    all.push_back({QStringLiteral("frmCancellation"), shared<cash::frmCancellation>()});
    all.push_back({QStringLiteral("frmPendingList"), shared<cash::frmPendingList>()});
    all.push_back({QStringLiteral("frmBuild_Package"), shared<packages::frmBuild_Package>()});
    all.push_back({QStringLiteral("frmListPackageCharges"), shared<packages::frmListPackageCharges>()});
    all.push_back({QStringLiteral("frmListPackage"), shared<packages::frmListPackage>()});
    all.push_back({QStringLiteral("frmOPDPackage"), shared<packages::frmOPDPackage>()});
    // The pickers as the user sees them after clicking each package in turn: the last one's items listed.
    all.push_back({QStringLiteral("frmListPackage showing its packages"), Build([](Fixture& f, auto&) -> QWidget* {
        auto& picker = program::window<packages::frmListPackage>(*f.program);
        // Row 0 is the heading row, so the loop starts at 1: a grid of 4 rows has rows 1, 2 and 3
        // clicked, in that order, leaving the last package's items listed.
        for (int r = 1; r < picker.mshflexPackage->Rows(); ++r)
            picker.mshflexPackage_Click(r);
        return &picker;
    })});
    all.push_back({QStringLiteral("frmOPDPackage showing its packages"), Build([](Fixture& f, auto&) -> QWidget* {
        auto& picker = program::window<packages::frmOPDPackage>(*f.program);
        for (int r = 1; r < picker.mshflexPackage->Rows(); ++r)
            picker.mshflexPackage_Click(r);
        return &picker;
    })});
    all.push_back({QStringLiteral("frmCycle"), shared<hemodialysis::frmCycle>()});
    // `chartPatient()` runs once, while the list is built; each build then passes its captured
    // copy of the chart.
    all.push_back({QStringLiteral("frmDischargeMenu"), owned<discharge::frmDischargeMenu>(chartPatient())});
    all.push_back({QStringLiteral("frmHBPS"), owned<discharge::frmHBPS>(chartPatient())});
    all.push_back({QStringLiteral("frmDischargeNotice"), owned<discharge::frmDischargeNotice>()});
    all.push_back({QStringLiteral("frmClearPatient"), owned<discharge::frmClearPatient>(QStringLiteral("240101"))});
    all.push_back({QStringLiteral("frmReceivable"), shared<receivables::frmReceivable>()});
    all.push_back({QStringLiteral("frmReceivableEntry"), shared<receivables::frmReceivableEntry>()});
    all.push_back({QStringLiteral("frmListReceivable"), Build([](Fixture& f, auto& keep) -> QWidget* {
        keep.push_back(std::make_unique<receivables::frmListReceivable>(*f.program,
                                                                        program::window<receivables::frmReceivable>(*f.program)));
        return &ui::named(static_cast<receivables::frmListReceivable&>(*keep.back()));
    })});
    all.push_back({QStringLiteral("frmARPatients"), owned<receivables::frmARPatients>(QStringLiteral("DELA"), QStringLiteral("I"))});
    all.push_back({QStringLiteral("frmLedger"), shared<reporting::frmLedger>()});
    all.push_back({QStringLiteral("frmReportRange"), shared<reporting::frmReportRange>()});
    all.push_back({QStringLiteral("frmCensus"), owned<reporting::frmCensus>()});
    all.push_back({QStringLiteral("frmReport"), owned<reporting::frmReport>()});
    all.push_back({QStringLiteral("frmReprint"), owned<reporting::frmReprint>()});
    all.push_back({QStringLiteral("frmRequest"), owned<requests::frmRequest>()});
    all.push_back({QStringLiteral("frmCSREntry"), shared<requests::frmCSREntry>()});
    all.push_back({QStringLiteral("frmPHEntry"), shared<requests::frmPHEntry>()});
    all.push_back({QStringLiteral("frmPostDiet"), owned<requests::frmPostDiet>()});
    all.push_back({QStringLiteral("frmReprintRequestForm"), owned<requests::frmReprintRequestForm>(QStringLiteral("LB"))});
    all.push_back({QStringLiteral("frmOPDsettings"), owned<pricing::frmOPDsettings>()});
    all.push_back({QStringLiteral("frmClinicalInfo"), owned<datasheet::chart::frmClinicalInfo>()});
    all.push_back({QStringLiteral("frmReportviewer"), owned<reporting::frmReportviewer>()});

    // The windows as they show a patient's records, filled from the demo department's.
    // Post Charge, then "List of Charges Entered".
    all.push_back({QStringLiteral("frmCharge listing the charges posted"), Build([](Fixture& f, auto&) -> QWidget* {
        // The patient is made current first, since Post Charge opens its window for the current
        // patient.
        selectPatient(f, QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        shell::frmMain* main = shell::mainWindow(*f.program);
        main->cmdPostCharge->setEnabled(true);
        // Button 3 of `vkCommand1` is "List of Charges Entered"; the handler clicks it while the
        // charge window is shown modally.
        f.host.onceModal(QStringLiteral("frmCharge"), [](QWidget* w) { static_cast<charges::frmCharge*>(w)->vkCommand1[3]->click(); });
        main->cmdPostCharge_Click();
        return program::isLoaded<charges::frmCharge>(*f.program) ? &program::window<charges::frmCharge>(*f.program) : nullptr;
    })});
    // Every results sub-tab chosen once, so that each list is read.
    all.push_back({QStringLiteral("frmFinal showing an in-patient's results"), Build([](Fixture& f, auto&) -> QWidget* {
        return datasheetFor(f, QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"), [](datasheet::frmFinal& w) {
            w.tabSSTab1->setCurrentIndex(datasheet::frmFinal::ViewResults);
            // The sub-tabs are chosen from the last down to index 0, so for three tabs the order
            // is 2, 1, 0 and the datasheet ends on the first.
            for (int i = w.tabSSTab2->count() - 1; i >= 0; --i)
                w.tabSSTab2->setCurrentIndex(i);
        });
    })});
    // Clinical Summary > View on an out-patient's confinement rewrites the banner's room.
    all.push_back({QStringLiteral("frmFinal after an out-patient's clinical summary"), Build([](Fixture& f, auto&) -> QWidget* {
        return datasheetFor(f, QStringLiteral("OC24-0003"), QStringLiteral("000123"), QStringLiteral("O"), [](datasheet::frmFinal& w) {
            w.tabSSTab1->setCurrentIndex(datasheet::frmFinal::ClinicalSummary);
            datasheet::chart::ClinicalSummaryPage* page = w.patientChart->clinicalSummary();
            // Row 1 is the first data row of the clinical summary grid; button 0 of `cmdClinical`
            // is then clicked on it.
            page->mshflexClin->setRow(1);
            page->cmdClinical[0]->click();
        });
    })});
    all.push_back({QStringLiteral("frmClinicalInfo of a patient with consultations"), Build([](Fixture& f, auto& keep) -> QWidget* {
        selectPatient(f, QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"));
        // The selected hospital number is set as well as the current patient, before the window is
        // constructed.
        program::state<SelectedPatient>(*f.program).SelectedHospNum = QStringLiteral("000123");
        keep.push_back(std::make_unique<datasheet::chart::frmClinicalInfo>(*f.program));
        return &ui::named(static_cast<datasheet::chart::frmClinicalInfo&>(*keep.back()));
    })});
    return all;
}

} // namespace

const QList<ProgramWindow>& programWindows()
{
    // A function-local static, so the list is built once, on the first call, and the same builders
    // serve every later test; none of them captures a fixture.
    static const QList<ProgramWindow> all = buildList();
    return all;
}

QWidget* openProgramWindow(Fixture& f, const QString& name, std::vector<std::unique_ptr<QWidget>>& keep)
{
    QWidget* window = nullptr;
    for (const ProgramWindow& w : programWindows())
        if (w.name == name)
            window = w.build(f, keep);
    // Null when no entry has this name, or when the matching builder returned null.
    if (!window)
        return nullptr;
    // The attribute is set before `show`, so the window is shown without appearing on screen;
    // `processEvents` lets the events of showing it run before the caller sees it.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    if (name != QLatin1String("frmReportviewer"))
        window->show();
    QCoreApplication::processEvents();
    return window;
}

bool SharedProgram::signedIn(const QWidget* w) const
{
    // A `QPointer` turns null once its window is destroyed, so a destroyed sign-in window matches
    // no live widget.
    return std::any_of(m_signedIn.begin(), m_signedIn.end(), [w](const QPointer<QWidget>& s) { return s.data() == w; });
}

void SharedProgram::beginRow(bool share, bool changes)
{
    // A new program when there is none yet, when the last row left it changed, or when this row
    // may not share. The old fixture is reset before the new one is made, so two programs never
    // exist at once.
    if (!m_f || m_changed || !share) {
        m_f.reset();
        m_f = std::make_unique<Fixture>(true);
        // Every modal window on the new program is closed as soon as it is shown.
        m_f->host.onModal<QWidget>([](QWidget* w) { w->close(); });
        m_signedIn.clear();
        // Set before `QVERIFY`, which returns from this function when the sign-in fails; the flag
        // then stays true and the next row builds its own program again.
        m_changed = true;
        QVERIFY(m_f->startAsNurse());
        // The windows loaded by the sign-in are recorded, so that `endRow` unloads only the
        // windows a row loaded after it.
        for (QWidget* loaded : program::loadedWindows(*m_f->program))
            m_signedIn << loaded;
    }
    // From here the row's own flag holds: a shared program stays reusable unless the row declares
    // it changes it.
    m_changed = changes;
}

void SharedProgram::endRow(const QWidget* window, bool dropMessages)
{
    // A failed row, or a row whose window was loaded at sign-in, leaves the program changed even
    // when the row declared no changes.
    if (!m_f || QTest::currentTestFailed() || (window && signedIn(window)))
        m_changed = true;
    if (!m_f)
        return;
    // Messages the row showed unasked are dropped here; messages shown while the windows are
    // unloaded are dropped after `processEvents` below.
    if (dropMessages)
        m_f->box.takeUnexpected();
    // A changed program is dropped whole; `beginRow` makes the next one.
    if (m_changed) {
        m_f.reset();
        return;
    }
    // Each window loaded after sign-in is unloaded by its dynamic class, the key
    // `program::unloadWindow` is given.
    for (QWidget* loaded : program::loadedWindows(*m_f->program))
        if (!signedIn(loaded))
            program::unloadWindow(*m_f->program, std::type_index(typeid(*loaded)));
    // Lets the events of the unloading run before the next row begins.
    QCoreApplication::processEvents();
    if (dropMessages)
        m_f->box.takeUnexpected();
}

} // namespace testing
