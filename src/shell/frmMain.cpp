/*
 * Provides the program's main window. The constructor only registers it as the main frame.
 * Form_Load takes the single-copy lock and runs the sign-in. The sign-in's session-opening
 * callback, openSession, builds the controls, menus and signal connections once, then creates the
 * shared components, sets connections and codes, reads the hospital row, applies rights and starts
 * the server clock. If any of that throws, the clock stops and the error goes back to the
 * still-open sign-in. After a successful sign-in, Form_Load loads the background, toolbar pictures
 * and character, then shows the patient search. The rest keeps the status-bar clock and serves
 * other windows. Those accessors check controls against null because the controls exist only after
 * the first session opens.
 */
#include "shell/frmMain.h"
#include "platform/agent/Character.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/components/DrugList.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/components/ICDCodeSearch.h"
#include "platform/components/KeyPress.h"
#include "platform/components/LabResultViewer.h"
#include "platform/components/NurseActivity.h"
#include "platform/components/StatementOfAccount.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Connection.h"
#include "platform/ui/CaptionButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include "platform/program/CurrentPatient.h"
#include "platform/program/InstanceLock.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/Session.h"
#include "platform/program/SharedState.h"
#include "platform/program/UserRights.h"
#include "platform/program/ProgramSettings.h"
#include "platform/program/rules/Settings.h"
#include "patients/frmSearchPatient.h"
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {

namespace {

// The one font shared by the toolbar captions and the banner boxes.
QFont verdana()
{
    return ui::font(QStringLiteral("Verdana"), 8.25);
}

// left and width are in twips; every toolbar button sits at the top of the strip and is 855 twips
// tall.
QToolButton* toolbarButton(QWidget* parent, const char* name, const QString& caption, int left, int width,
                           const QString& tip)
{
    // A caption wider than the button ("Receivable Entry") goes on over a second line.
    auto* b = ui::make<ui::CaptionButton>(parent, name, {left, 0, width, 855}, caption, verdana());
    b->setToolTip(tip);
    // Without auto-raise, the button draws its frame all the time, not only under the mouse.
    b->setAutoRaise(false);
    b->setStyleSheet(QStringLiteral("QToolButton { background: white; }"));
    return b;
}

// A banner box: the program fills it, the user reads it from its first character.
QLineEdit* bannerBox(QWidget* parent, const char* name, const QString& tip, int left, int width, bool centred)
{
    // Banner boxes sit 420 twips down in the patient frame, under the "Selected Patient:" label at
    // 60.
    QLineEdit* t = ui::displayBox(parent, name, {left, 420, width, 315}, verdana());
    t->setToolTip(tip);
    if (centred)
        t->setAlignment(Qt::AlignCenter);
    return t;
}

// The toolbar's pictures are read once the user has signed in: reading them loads the picture
// readers, which the sign-in window that comes first does not wait for.
void loadButtonPictures(frmMain& main)
{
    // The two lists are matched by index: pix[i] is the picture for work[i]. A button added to
    // work needs a picture at the same index, or the loop reads past pix.
    const QList<QToolButton*> work{main.cmdCash, main.cmdResultEntry, main.cmdPostCharge, main.cmdCSRRequest, main.cmdPharmacy};
    const QStyle::StandardPixmap pix[] = {QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogContentsView,
                                          QStyle::SP_DialogSaveButton, QStyle::SP_DirIcon, QStyle::SP_DriveHDIcon};
    for (int i = 0; i < work.size(); ++i)
        work[i]->setIcon(main.style()->standardIcon(pix[i]));
    main.cmdDatasheet->setIcon(main.style()->standardIcon(QStyle::SP_FileIcon));
}

} // namespace

// Registering at once lets mainWindow(p) find this window during the sign-in, before any control
// exists.
frmMain::frmMain(Program& program) : QMainWindow(nullptr), m_program(program)
{
    program::setMainFrame(m_program, this);
    // The window's controls, menus and timers are built once the user has signed in (Form_Load):
    // the sign-in window comes first and does not wait for them, nor for the picture readers
    // that the menu bar loads.
}

// The frame is cleared only while it still points at this window, so a newer main frame registered
// later stays registered.
frmMain::~frmMain()
{
    if (program::mainFrame(m_program) == this)
        program::setMainFrame(m_program, nullptr);
}

void frmMain::buildWindow()
{
    // The window's area behind the child windows: a workspace in the window's back colour.
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(QColor(54, 89, 131));
    // A child window keeps its own state when it becomes current: a fixed one (the receivable
    // entry list) opened over the maximised patient search neither maximises itself nor leaves
    // the search restored to nothing behind it.
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // Handing the area to the window host makes child windows opened through it appear inside this
    // workspace.
    program::host(m_program).setWorkspace(m_mdi);

    auto* central = new QWidget(this);
    Picture1 = new QWidget(central);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    // The strip is 885 twips tall, 30 more than the 855-twip buttons and banner.
    Picture1->setFixedHeight(ui::px(885));

    // Lefts step by about 1320 twips: Cash at 0, Nurse Activity at 1320, Post Charge at 2760, CSR
    // at 4080 and Pharmacy at 5400. That leaves the patient banner free to start at 6720.
    cmdCash = toolbarButton(Picture1, "cmdCash", QStringLiteral("Cash &Assess."), 0, 1335, QStringLiteral("Cash Assessment"));
    cmdResultEntry = toolbarButton(Picture1, "cmdResultEntry", QStringLiteral("&Nurse Activity"), 1320, 1455, QString());
    cmdPostCharge = toolbarButton(Picture1, "cmdPostCharge", QStringLiteral("Post &Charge"), 2760, 1335, QStringLiteral("Post Charge"));
    cmdCSRRequest = toolbarButton(Picture1, "cmdCSRRequest", QStringLiteral("CSR Request"), 4080, 1335, QStringLiteral("CSR"));
    cmdPharmacy = toolbarButton(Picture1, "cmdPharmacy", QStringLiteral("Pharmacy "), 5400, 1335, QStringLiteral("Nurse Pending Requests"));
    // Register and Patient List take the same slots as Cash (0) and Nurse Activity (1320), so they
    // must stay hidden while those two show.
    cmdRegister = toolbarButton(Picture1, "cmdRegister", QStringLiteral("&Register"), 0, 1335, QStringLiteral("Patient List"));
    cmdPatientList = toolbarButton(Picture1, "cmdPatientList", QStringLiteral("&Patient List"), 1320, 1335, QStringLiteral("Patient List"));
    cmdRegister->setVisible(false);
    cmdPatientList->setVisible(false);
    // Only these five get a 24-pixel icon size, matching the five pictures loadButtonPictures
    // sets.
    for (QToolButton* button : {cmdCash, cmdResultEntry, cmdPostCharge, cmdCSRRequest, cmdPharmacy})
        button->setIconSize(QSize(24, 24));

    // The patient banner: hidden until a patient is selected.
    fraPat = ui::make<QFrame>(Picture1, "fraPat", {6720, 0, 9600, 855});
    fraPat->setFrameShape(QFrame::NoFrame);
    fraPat->setAutoFillBackground(true);
    fraPat->setStyleSheet(QStringLiteral("QFrame#fraPat { background: white; }"));
    cmdDatasheet = ui::make<QToolButton>(fraPat, "cmdDatasheet", {0, 0, 1095, 855}, QStringLiteral("&Datasheet"), verdana());
    cmdDatasheet->setToolTip(QStringLiteral("Patient List"));
    cmdDatasheet->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Label2 = ui::make<QLabel>(fraPat, "Label2", {1140, 60, 1800, 300}, QStringLiteral("Selected Patient:"),
                              ui::font(QStringLiteral("Verdana"), 8.25, true));
    Label2->setStyleSheet(QStringLiteral("color: grey;"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtPatName = bannerBox(fraPat, "txtPatName", QStringLiteral("Patient Name"), 1140, 4200, false);
    txtHospNum = bannerBox(fraPat, "txtHospNum", QStringLiteral("Hosptial Num / Patient ID"), 5400, 1400, true);
    txtIDNum = bannerBox(fraPat, "txtIDNum", QStringLiteral("ID Num / Reg. Num"), 6860, 1500, true);
    txtPatInOut = bannerBox(fraPat, "txtPatInOut", QStringLiteral("In/Out Patient"), 8420, 450, true);
    cmdClosePatient = new QPushButton(QStringLiteral("Cl&ose Patient"), fraPat);
    cmdClosePatient->setObjectName(QStringLiteral("cmdClosePatient"));
    cmdClosePatient->setFont(ui::font(QStringLiteral("Verdana"), 9.75));
    cmdClosePatient->setVisible(false);
    fraPat->setVisible(false);

    // Beyond the right edge: the selected patient's billing date.
    fraHidden = ui::make<QGroupBox>(Picture1, "fraHidden", {40000, 0, 2000, 800}, QStringLiteral("Hidden"));
    // The billing date has no place on screen. It is held here so showPatient has somewhere to
    // keep it with the rest of the selected patient.
    txtBillingDate = ui::displayBox(fraHidden, "txtBillingDate", {});
    fraHidden->setVisible(false);
    // Fills the banner from whatever patient is already current. Before this point showPatient
    // returns at once because txtPatName is not yet built.
    showPatient(program::currentPatient(m_program));

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Picture1);
    layout->addWidget(m_mdi, 1);
    setCentralWidget(central);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    // Minimum widths in pixels for the four panels. Panel 1, the user's name, also takes the
    // stretch, so it absorbs any spare width.
    const int widths[] = {220, 180, 220, 100};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("sbPanel%1").arg(i + 1));
        m_panels[i]->setTextFormat(Qt::PlainText);   // the employee's name and the server's, as stored
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(m_panels[i], i == 0 ? 1 : 0);
    }
    setStatusBar(bar);

    tmrServerDateTime = new QTimer(this);
    tmrServerDateTime->setObjectName(QStringLiteral("tmrServerDateTime"));
    // One-second ticks; openSession starts this clock only after the server time is first read.
    tmrServerDateTime->setInterval(1000);
    // The notice and character timers are switched through their Enabled flag rather than started
    // here; quietDischargeNotice and resumeDischargeNoticeCheck change that flag.
    tmrNotice = new FlagTimer(this);
    tmrNotice->setObjectName(QStringLiteral("tmrNotice"));
    tmrMerlin = new FlagTimer(this);
    tmrMerlin->setObjectName(QStringLiteral("tmrMerlin"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Timer2 ticks every 200 ms and is started by Form_Load once the patient search is shown.
    Timer2->setInterval(200);
}

void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    // Each action is added to the window too, with an application-wide context. Its key then works
    // while focus is in any child window, as long as the action itself is visible and enabled.
    auto item = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {}) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        a->setShortcutContext(Qt::ApplicationShortcut);
        addAction(a);
        return a;
    };
    // A null parent puts the menu on the menu bar; otherwise it becomes a submenu. The menu and
    // its action share the object name, so a lookup by name finds either.
    auto top = [this](QMenu* parent, QMenuBar* menuBar, const char* name, const QString& caption) {
        QMenu* m = parent ? parent->addMenu(caption) : menuBar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    auto separator = [](QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QLatin1String(name)); };

    QMenu* file = top(nullptr, bar, "mnuFile", QStringLiteral("&File"));
    mnuFile = file->menuAction();
    mnuPatientList = item(file, "mnuPatientList", QStringLiteral("Patients' List"));
    mnuPatientList->setVisible(false);
    mnuCashAssessment = item(file, "mnuCashAssessment", QStringLiteral("Assessment"), Qt::Key_F9);
    mnuPostCharge = item(file, "mnuPostCharge", QStringLiteral("Post Charge"), Qt::Key_F8);
    mnuNurseActivity = item(file, "mnuNurseActivity", QStringLiteral("Nurse Activity"), Qt::Key_F7);
    mnuCsr = item(file, "mnuCsr", QStringLiteral("CSR Request"), Qt::Key_F6);
    mnuPhRequest = item(file, "mnuPhRequest", QStringLiteral("Pharmacy Request"), Qt::Key_F5);
    mnuLedger = item(file, "mnuLedger", QStringLiteral("Patient's Ledger"));
    mnuReceivable = item(file, "mnuReceivable", QStringLiteral("Receivable Entry"));
    // Receivable Entry stays hidden and disabled, so neither the menu nor any shortcut reaches it.
    mnuReceivable->setVisible(false);
    mnuReceivable->setEnabled(false);
    mnuUserSetting = item(file, "mnuUserSetting", QStringLiteral("User Settings"));
    mnuExit2 = item(file, "mnuExit2", QStringLiteral("Exit"));

    QMenu* request = top(nullptr, bar, "mnuRequest", QStringLiteral("Re&quest"));
    mnuRequest = request->menuAction();
    mnuAssessment = item(request, "mnuAssessment", QStringLiteral("&Assessment"), QKeySequence(Qt::CTRL | Qt::Key_A));
    separator(request, "mnuSep3");
    mnuHemoTransac = item(request, "mnuHemoTransac", QStringLiteral("Hemodialysis Transaction"));
    mnuCash = item(request, "mnuCash", QStringLiteral("Cash Patient"));
    separator(request, "mnusep");
    mnuExit = item(request, "mnuExit", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));
    // A hidden menu hides its items too: neither they nor their shortcut keys can be used.
    for (QAction* a : {mnuRequest, mnuAssessment, mnuHemoTransac, mnuCash, mnuExit})
        a->setVisible(false);

    QMenu* result = top(nullptr, bar, "mnuResult", QStringLiteral("&Results"));
    mnuResult = result->menuAction();
    mnuResultEntry = item(result, "mnuResultEntry", QStringLiteral("Result &Entry"), QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuRandomResult = item(result, "mnuRandomResult", QStringLiteral("Random - &Result Entry"));
    separator(result, "mnuSep2");
    mnuResultInquiry = item(result, "mnuResultInquiry", QStringLiteral("Result Inquiry"));
    for (QAction* a : {mnuResult, mnuResultEntry, mnuRandomResult, mnuResultInquiry})
        a->setVisible(false);
    // The Results menu is disabled as well as hidden, so showing it later still leaves it unusable
    // until it is also enabled.
    mnuResult->setEnabled(false);

    QMenu* report = top(nullptr, bar, "mnuReport", QStringLiteral("Re&ports"));
    mnuReport = report->menuAction();
    QMenu* audit = top(report, bar, "mnuA", QStringLiteral("Audit Report"));
    mnuA = audit->menuAction();
    mnuReportAudit = item(audit, "mnuReportAudit", QStringLiteral("Audit Report All"));
    mnuAuditIn = item(audit, "mnuAuditIn", QStringLiteral("Audit Report InPatient"));
    mnuAuditOut = item(audit, "mnuAuditOut", QStringLiteral("Audit Report OutPatient"));
    mnuAuditCash = item(audit, "mnuAuditCash", QStringLiteral("Audit Report Cash"));
    QMenu* month = top(report, bar, "mnuMonth", QStringLiteral("Monthly Report"));
    mnuMonth = month->menuAction();
    mnuReportMonthly = item(month, "mnuReportMonthly", QStringLiteral("Monthly Report All"));
    mnuMonthIn = item(month, "mnuMonthIn", QStringLiteral("Monthly Report InPatient"));
    mnuMonthOut = item(month, "mnuMonthOut", QStringLiteral("Monthly Report OutPatient"));
    mnuMonthCash = item(month, "mnuMonthCash", QStringLiteral("Monthly Report Cash"));
    mnuDaily = item(report, "mnuDaily", QStringLiteral("Daily Transaction Report"));
    mnuReportDailyTrans = item(report, "mnuReportDailyTrans", QStringLiteral("Daily Transaction Report All"));
    mnuMonthTrans = item(report, "mnuMonthTrans", QStringLiteral("Monthly Transaction Report"));
    // These three report entries are hidden and disabled together; showing one later also needs
    // enabling it.
    for (QAction* a : {mnuDaily, mnuReportDailyTrans, mnuMonthTrans}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
    mnuReportAdjustment = item(report, "mnuReportAdjustment", QStringLiteral("Daily Adjustment/Cancellation Report"));
    mnuCensus = item(report, "mnuCensus", QStringLiteral("Census Report"));
    separator(report, "mnuseparators");

    QMenu* mledger = top(nullptr, bar, "mnuMLedger", QStringLiteral("Patient's Ledger"));
    mnuMLedger = mledger->menuAction();
    mnuMLedger->setVisible(false);

    QMenu* maintenance = top(nullptr, bar, "mnuMaintenance", QStringLiteral("Maintenance"));
    mnuMaintenance = maintenance->menuAction();
    mnuBuildPack = item(maintenance, "mnuBuildPack", QStringLiteral("Build Package"));
    mnuBuildPack->setVisible(false);
    mnuDischargeNotice = item(maintenance, "mnuDischargeNotice", QStringLiteral("Discharge Notice"));
    mnuReportStatus = item(maintenance, "mnuReportStatus", QStringLiteral("Assessment Status"));
    mnuViewResults = item(maintenance, "mnuViewResults", QStringLiteral("View Results"));
    mnuViewResults->setVisible(false);
    // F1 is bound to a hidden item, so the key does nothing until mnuChange is shown.
    mnuChange = item(maintenance, "mnuChange", QStringLiteral("Change Charge Slip"), Qt::Key_F1);
    mnuChange->setVisible(false);
    mnuSetup = item(maintenance, "mnuSetup", QStringLiteral("Velmor System Settings"));
    mnuSetup->setVisible(false);
    mnuSetup->setEnabled(false);
    mnuTrail = item(maintenance, "mnuTrail", QStringLiteral("User Audit Trail"));
    mnuLock = item(maintenance, "mnuLock", QStringLiteral("Lock"), QKeySequence(Qt::CTRL | Qt::Key_L));

    QMenu* about = top(nullptr, bar, "mnuAbout", QStringLiteral("&About"));
    mnuAbout = about->menuAction();
    mnuAbout->setVisible(false);
}

void frmMain::connectCommands()
{
    // Each toolbar button and its File menu counterpart go to the same handler, so a click and an
    // F5 to F9 key act alike.
    ui::connect(cmdCash, &QToolButton::clicked, this, &frmMain::cmdCash_Click);
    ui::connect(cmdResultEntry, &QToolButton::clicked, this, &frmMain::cmdResultEntry_Click);
    ui::connect(cmdPostCharge, &QToolButton::clicked, this, &frmMain::cmdPostCharge_Click);
    ui::connect(cmdCSRRequest, &QToolButton::clicked, this, &frmMain::cmdCSRRequest_Click);
    ui::connect(cmdPharmacy, &QToolButton::clicked, this, &frmMain::cmdPharmacy_Click);
    ui::connect(cmdDatasheet, &QToolButton::clicked, this, &frmMain::cmdDatasheet_Click);
    ui::connect(cmdClosePatient, &QPushButton::clicked, this, &frmMain::cmdClosePatient_Click);
    ui::connect(cmdRegister, &QToolButton::clicked, this, &frmMain::cmdRegister_Click);
    ui::connect(cmdPatientList, &QToolButton::clicked, this, &frmMain::cmdPatientList_Click);
    ui::connect(mnuCashAssessment, &QAction::triggered, this, &frmMain::cmdCash_Click);
    ui::connect(mnuNurseActivity, &QAction::triggered, this, &frmMain::cmdResultEntry_Click);
    ui::connect(mnuPostCharge, &QAction::triggered, this, &frmMain::cmdPostCharge_Click);
    ui::connect(mnuCsr, &QAction::triggered, this, &frmMain::cmdCSRRequest_Click);
    ui::connect(mnuPhRequest, &QAction::triggered, this, &frmMain::cmdPharmacy_Click);
    ui::connect(mnuPatientList, &QAction::triggered, this, &frmMain::cmdPatientList_Click);
    ui::connect(mnuLedger, &QAction::triggered, this, &frmMain::mnuLedger_Click);
    ui::connect(mnuAssessment, &QAction::triggered, this, &frmMain::mnuAssessment_Click);
    ui::connect(mnuBuildPack, &QAction::triggered, this, &frmMain::mnuBuildPack_Click);
    ui::connect(mnuCash, &QAction::triggered, this, &frmMain::mnuCash_Click);
    ui::connect(mnuViewResults, &QAction::triggered, this, &frmMain::mnuViewResults_Click);
    ui::connect(mnuUserSetting, &QAction::triggered, this, &frmMain::mnuUserSetting_Click);
    ui::connect(mnuReceivable, &QAction::triggered, this, &frmMain::mnuUserSetting_Click);
    ui::connect(mnuExit2, &QAction::triggered, this, &frmMain::mnuExit2_Click);
    ui::connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    // The twelve report entries share one handler, which is given the triggering action so it can
    // tell which report and patient class was asked for.
    for (QAction* a : {mnuReportAudit, mnuAuditIn, mnuAuditOut, mnuAuditCash, mnuReportMonthly, mnuMonthIn, mnuMonthOut,
                       mnuMonthCash, mnuReportAdjustment, mnuCensus, mnuReportDailyTrans, mnuMonthTrans})
        ui::connect(a, &QAction::triggered, this, [this, a] { mnuReportRange_Click(a); });
    ui::connect(mnuDischargeNotice, &QAction::triggered, this, &frmMain::mnuDischargeNotice_Click);
    ui::connect(mnuChange, &QAction::triggered, this, &frmMain::mnuChange_Click);
    ui::connect(mnuReportStatus, &QAction::triggered, this, &frmMain::mnuReportStatus_Click);
    ui::connect(mnuTrail, &QAction::triggered, this, &frmMain::mnuTrail_Click);
    ui::connect(mnuLock, &QAction::triggered, this, &frmMain::mnuLock_Click);
    ui::connect(mnuSetup, &QAction::triggered, this, &frmMain::mnuSetup_Click);
    ui::connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
    ui::connect(mnuMLedger, &QAction::triggered, this, &frmMain::mnuMLedger_Click);
    ui::connect(tmrServerDateTime, &QTimer::timeout, this, &frmMain::tmrServerDateTime_Timer);
    ui::connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
}

bool frmMain::Form_Load()
{
    Program& p = m_program;
    // 1. One copy of the program at a time.
    if (!program::paths(p).instanceLockFile.isEmpty()) {
        // The lock is held in a member, so it stays taken for the window's whole life.
        m_instanceLock = std::make_unique<program::InstanceLock>();
        if (!m_instanceLock->tryLock(program::paths(p).instanceLockFile)) {
            // A lock that cannot be taken is not a copy already open: said apart, with the file.
            if (m_instanceLock->cannotCreate())
                program::box(p).show(QStringLiteral("The program cannot create its lock file %1 (%2), so it cannot make sure that no "
                                                    "other copy of it is open. Ask the system administrator to check the folder.")
                                         .arg(QDir::toNativeSeparators(program::paths(p).instanceLockFile), m_instanceLock->problem()),
                                     ui::Icon::Critical, ui::Buttons::Ok, QStringLiteral("Message"));
            else
                program::box(p).show(QStringLiteral("Program Already Open"), ui::Icon::Information, ui::Buttons::Ok,
                                     QStringLiteral("Message"));
            // The lock object is dropped before the program ends, since it never took the lock.
            m_instanceLock.reset();
            program::end(p, 0);
            return false;
        }
    }
    // 2.
    program::SetSystemCodes(p, QStringLiteral("8"));
    // 3. Sign-in through the user component.
    auto user = program::factory(p).make<components::UserComponent>(QStringLiteral("TORVIK_User.clsCurrentUser"));
    user->setEnvironment(program::paths(p).userSettingsFile, program::paths(p).programFolder);
    program::session(p).CurrentUser = user;
    user->PasswordDeptCode = program::codes(p).PasswordDeptCode;
    // A failed key step returns false without ending the program here.
    if (!program::settings::giveScrambleKey(p, *user))
        return false;
    // The sign-in dialog is owned by this window, which still has no controls at this point.
    user->hwndParentForm = this;
    // Steps 4 to 14 run once the server has accepted the sign-in, while its dialog is still
    // open: a server that lacks what they read (a right, a table, the hospital's row) is named
    // there, and the user may sign in again or give up.
    components::UserComponent* signingIn = user.get();
    user->setSessionOpening([this, signingIn] { openSession(*signingIn); });
    // Returns once the user has either signed in or given up; Connected() tells the two apart.
    user->ShowMain();
    if (!user->Connected()) {
        program::end(p, 0);
        return false;
    }
    // 15.
    loadBackground();
    loadButtonPictures(*this);
    // 16.
    const QString merlin = QDir::toNativeSeparators(QDir(program::paths(p).programFolder).filePath(QStringLiteral("merlin.acs")));
    // A missing character file ends the program after naming the full path it looked for.
    if (!program::FileExists(merlin)) {
        program::box(p).show(QStringLiteral("Verify ") + merlin, ui::Icon::None, ui::Buttons::Ok);
        program::end(p, 0);
        return false;
    }
    // 17. The character stays hidden until there is something to announce.
    m_agent = agent::Character::load(merlin, this);
    m_agent->Hide();
    ui::connect(m_agent.get(), &agent::Character::DblClick, this, &frmMain::Agent1_DblClick);
    // 18.
    showPatientSearch();
    Timer2->start();
    // Panel 1 gets the name at once, rather than at the clock's next tick.
    m_panels[0]->setText(user->EmployeeName());
    // 19.
    setWindowTitle(QStringLiteral("TORVIK - CHEMOTHERAPY DEPARTMENT. Version: %1.%2.%3")
                       .arg(VELMOR_VERSION_MAJOR).arg(VELMOR_VERSION_MINOR).arg(VELMOR_VERSION_PATCH));
    return true;
}

void frmMain::openSession(components::UserComponent& signedIn)
{
    Program& p = m_program;
    components::UserComponent* user = &signedIn;
    // The sign-in may call this again after a failed attempt. The controls are built only on the
    // first call, while the components below are made afresh each time.
    if (!m_windowBuilt) {
        buildWindow();
        buildMenus();
        connectCommands();
        m_windowBuilt = true;
    }
    // Anything thrown stops the clock started in step 11 and is passed back to the sign-in dialog,
    // which names it.
    try {
        // 4. Components 1 to 9.
        components::SharedComponents& c = program::components(p);
        components::ComponentFactory& f = program::factory(p);
        c.labResultViewer = f.make<components::LabResultViewer>(QStringLiteral("Varnolt.LabResultViewer"));
        c.drug = f.make<components::clsDrug>(QStringLiteral("Brellin.clsDrug"));
        c.patientSearch = f.make<components::clsPatientSearch>(QStringLiteral("Quorvane.clsPatientSearch"));
        c.listDrugs = f.make<components::clsListDrugs>(QStringLiteral("Ostavel.clsListDrugs"));
        c.keyPress = f.make<components::KeyPress>(QStringLiteral("Pirlode.KeyPress"));
        c.codeSearch = f.make<components::clsCodeSearch>(QStringLiteral("Fenwarra.clsCodeSearch"));
        // A second, separate key-press component, so two users of it keep independent state.
        c.keyPress2 = f.make<components::KeyPress>(QStringLiteral("Pirlode.KeyPress"));
        c.soa = f.make<components::clsSOA>(QStringLiteral("Ulvenna.clsSOA"));
        c.icdCodeSearch = f.make<components::ICDCodeSearch>(QStringLiteral("Nolvary.ICDCodeSearch"));
        // 5.
        c.icdCodeSearch->ActiveConnection = user->SQLConnection();
        // The medicine pick list answers every window that asks for it, whichever opens first
        // (Post Charges, the assessments, the older cash windows), on the user's connection.
        c.listDrugs->setConnection(user->SQLConnection());
        program::session(p).SharedConnection = user->SQLConnection();
        // The shared connection defaults to this database; the audit-trail writer and the
        // component at step 9 both use it.
        program::session(p).SharedConnection->setDefaultDatabase(QStringLiteral("CLINICAL_AREA"));
        // 6.
        program::codes(p).StationCode = QStringLiteral("ON");
        TakeUserDepartment();
        program::codes(p).ServiceTitle = program::serviceTitle();
        // 7. The clock has not been read yet: panels 3 and 4 show its initial value.
        writeStatusBar();
        // 8.
        readHospitalRow();
        // 9. Components 10 to 14.
        c.request = f.make<components::clsRequest>(QStringLiteral("Selvaro.clsRequest"));
        c.results = f.make<components::clsResults>(QStringLiteral("Selvaro.clsResults"));
        c.confinementResults = f.make<components::clsConfinementResults>(QStringLiteral("Selvaro.clsConfinementResults"));
        c.confinement = f.make<components::clsConfinement>(QStringLiteral("Selvaro.clsConfinement"));
        c.hemoMain = f.make<components::clshemomain>(QStringLiteral("Drossane.clshemomain"));
        c.hemoMain->Connection = program::session(p).SharedConnection;
        c.hemoMain->setMessageBox(&program::box(p));
        c.labResultViewer->SQLConnection = user->SQLConnection();
        // 10.
        program::codes(p).SlipSuffix = QStringLiteral("C");
        // Example: a hospital row with ByGeneric set gets the generic list component; otherwise
        // the same brand list component as step 4, as a separate instance.
        c.drugList = program::hospital(p).ByGeneric ? f.make<components::clsListDrugs>(QStringLiteral("Tamsoret.clsListGeneric"))
                                          : f.make<components::clsListDrugs>(QStringLiteral("Ostavel.clsListDrugs"));
        user->SQLConnection()->setCommandTimeout(120);
        // 11.
        GetHospitalInfo();
        // The server time is read and m_sinceClockRead restarted together, so elapsed time counts
        // from that read while later reads fail.
        program::RefreshServerDate(p);
        m_sinceClockRead.start();
        // Rights are applied by employee code after the menus exist, since they enable or hide the
        // commands built above.
        program::ApplyUserRights(p, user->EmployeeCode());
        tmrServerDateTime->start();
        // 12.
        c.codeSearch->MTS_Server = QString();
        c.codeSearch->SearchMode = true;
        c.codeSearch->Initialize_Classes();
        c.codeSearch->Connection = user->SQLConnection();
        mnuMLedger->setEnabled(false);
        c.codeSearch->CompanyName = QString();
        // 13. Each link of the chain only after the previous one answered true.
        if (c.patientSearch->InitConnection(user->SQLConnection(), QString())
            && c.drug->InitConnect(user->SQLConnection()->connectionString())
            && c.drugList->InitConnection(user->SQLConnection()->connectionString()))
            c.listDrugs->DrugsORCSR = false;
        // 14.
        program::session(p).SharedConnection = user->SQLConnection();
        c.drug->InitConnect(user->SQLConnection()->connectionString());
        // The patient search that start-up shows last loads here, its list read while the sign-in is
        // open: a database file that cannot give it (damaged behind a sound first page) is named
        // there, and the user may sign in again once it is restored, or give up.
        program::window<patients::frmSearchPatient>(p);
    } catch (...) {
        tmrServerDateTime->stop();
        throw;
    }
}

// Copies the hospital row into the program's HospitalInfo; ByGenericSearch starts equal to
// ByGeneric.
void frmMain::readHospitalRow()
{
    const program::HospitalRow row = program::readHospitalRow(program::connection(m_program));
    HospitalInfo& h = program::hospital(m_program);
    h.Company = row.company;
    h.ClientName = row.clientName;
    h.Address1 = row.address1;
    h.SeniorGetsIpdPrice = row.seniorGetsIpdPrice;
    h.ByGeneric = row.byGeneric;
    h.ByGenericSearch = row.byGeneric;
}

// Returns false and leaves AllowZeroOnHand and PhoneNum unchanged when the extras cannot be read.
bool frmMain::GetHospitalInfo()
{
    const std::optional<program::HospitalExtras> extras = program::readHospitalExtras(program::connection(m_program));
    if (!extras)
        return false;
    program::hospital(m_program).AllowZeroOnHand = extras->allowZeroOnHand;
    program::hospital(m_program).PhoneNum = extras->phoneNum;
    return true;
}

// When the switches cannot be read, every setting and the Assessment item keep their current
// state. mnuAssessment must already exist, so this needs buildMenus first.
void frmMain::LoadDepartmentSettings()
{
    const std::optional<program::DepartmentSwitches> read = program::readDepartmentSwitches(program::connection(m_program));
    if (!read)
        return;
    DepartmentSettings& d = program::state<DepartmentSettings>(m_program);
    d.HemoPackageId = read->hemoPackageId;
    d.ShowPackagedetail = read->showPackagedetail;
    d.EnableAssessment = read->enableAssessment;
    d.AllowEditAmount = read->allowEditAmount;
    d.IsAllowAssessmentRateG = read->isAllowAssessmentRateG;
    d.AllowRegisterPatient = read->allowRegisterPatient;
    d.AllowPrintRequestForm = read->allowPrintRequestForm;
    mnuAssessment->setEnabled(d.EnableAssessment);
}

// Looks in the program folder, then its parent. For example, with the program in a folder X/bin it
// tries X/bin/background.jpg, then X/background.jpg. If neither exists or the file cannot be
// decoded, the workspace keeps its plain colour.
void frmMain::loadBackground()
{
    const QDir here(program::paths(m_program).programFolder);
    BackgroundPath = here.filePath(QStringLiteral("background.jpg"));
    if (!program::FileExists(BackgroundPath)) {
        QDir parent = here;
        parent.cdUp();
        BackgroundPath = parent.filePath(QStringLiteral("background.jpg"));
        if (!program::FileExists(BackgroundPath))
            return;
    }
    const QImage picture(BackgroundPath);
    if (!picture.isNull())
        m_mdi->setBackground(QBrush(picture));
}

void frmMain::writeStatusBar()
{
    const auto& user = program::session(m_program).CurrentUser;
    // While the server cannot be read, the clock goes on from the last server time read.
    const QDateTime read = program::session(m_program).ServerDateTime;
    // Example: last server time read 10:00:00 and the reads failing for 90 seconds since; panels 3
    // and 4 show 10:01:30. While reads succeed, the time read is shown as is.
    const QDateTime now = m_clockRead.failing() && m_sinceClockRead.isValid() ? read.addMSecs(m_sinceClockRead.elapsed()) : read;
    // With no signed-in user, both name panels show empty text rather than failing.
    m_panels[0]->setText(user ? user->EmployeeName() : QString());
    m_panels[1]->setText(QStringLiteral("Server :") + (user ? user->ServerName() : QString()));
    m_panels[2]->setText(program::longDate(now));
    m_panels[3]->setText(program::shortTime(now));
}

QString frmMain::statusPanel(int index) const
{
    // The index is 1-based, matching panel numbering; 0 or 5 gives an empty string.
    return index >= 1 && index <= 4 ? m_panels[index - 1]->text() : QString();
}

void frmMain::tmrServerDateTime_Timer()
{
    // run reports a failed read through the message box and returns true only on success. Only
    // then does the elapsed count restart, so a failure keeps counting from the last good read.
    if (m_clockRead.run(program::box(m_program), [this] { program::RefreshServerDate(m_program); }))
        m_sinceClockRead.start();
    writeStatusBar();
}

void frmMain::closeEvent(QCloseEvent* event)
try {
    // Both Exit items end the program: this close path through closeEvent, and Exit in File
    // directly.
    event->accept();
    program::end(m_program, 0);
} catch (...) {
    ui::handlerFailed();
}

void frmMain::mnuExit2_Click()
{
    program::end(m_program, 0);
}

void frmMain::mnuExit_Click()
{
    close();
}

// ---- What the windows below the shell use of the main window --------------------------------------

frmMain* mainWindow(Program& p)
{
    // Null when no main frame is registered, for instance after this window's destructor, or when
    // the frame is another window type.
    return dynamic_cast<frmMain*>(program::mainFrame(p));
}

// Only the seven toolbar commands map to buttons; every other command gives null here and is
// looked up as a menu action instead.
QToolButton* frmMain::commandButton(program::MainCommand command) const
{
    using program::MainCommand;
    switch (command) {
    case MainCommand::cmdCash:
        return cmdCash;
    case MainCommand::cmdResultEntry:
        return cmdResultEntry;
    case MainCommand::cmdPostCharge:
        return cmdPostCharge;
    case MainCommand::cmdCSRRequest:
        return cmdCSRRequest;
    case MainCommand::cmdPharmacy:
        return cmdPharmacy;
    case MainCommand::cmdRegister:
        return cmdRegister;
    case MainCommand::cmdPatientList:
        return cmdPatientList;
    default:
        return nullptr;
    }
}

QAction* frmMain::commandAction(program::MainCommand command) const
{
    using program::MainCommand;
    switch (command) {
    case MainCommand::mnuCashAssessment:
        return mnuCashAssessment;
    case MainCommand::mnuNurseActivity:
        return mnuNurseActivity;
    case MainCommand::mnuPostCharge:
        return mnuPostCharge;
    case MainCommand::mnuCsr:
        return mnuCsr;
    case MainCommand::mnuPhRequest:
        return mnuPhRequest;
    // Maintenance and Reports map to their menus' own actions, so disabling one greys out the
    // whole menu.
    case MainCommand::mnuMaintenance:
        return mnuMaintenance;
    case MainCommand::mnuReport:
        return mnuReport;
    case MainCommand::mnuLedger:
        return mnuLedger;
    case MainCommand::mnuMLedger:
        return mnuMLedger;
    case MainCommand::mnuViewResults:
        return mnuViewResults;
    default:
        return nullptr;
    }
}

// Fills the text only; whether the banner shows is set separately through setBannerVisible.
void frmMain::showPatient(const program::CurrentPatient& patient)
{
    if (!txtPatName)
        return;   // Form_Load shows it once the banner is built
    txtPatName->setText(patient.Name);
    txtHospNum->setText(patient.HospNum);
    txtIDNum->setText(patient.IdNum);
    txtPatInOut->setText(patient.Kind);
    txtBillingDate->setText(patient.BillingDate);
}

void frmMain::setBannerVisible(bool visible)
{
    if (fraPat)
        fraPat->setVisible(visible);
}

bool frmMain::isCommandEnabled(program::MainCommand command) const
{
    // A command is looked up as a button first; one with neither a button nor an action, or asked
    // for before the controls exist, reads as disabled.
    if (const QToolButton* button = commandButton(command))
        return button->isEnabled();
    const QAction* action = commandAction(command);
    return action && action->isEnabled();
}

void frmMain::setCommandEnabled(program::MainCommand command, bool enabled)
{
    if (QToolButton* button = commandButton(command))
        button->setEnabled(enabled);
    else if (QAction* action = commandAction(command))
        action->setEnabled(enabled);
}

void frmMain::setPostChargeCaption(const QString& caption)
{
    // Does nothing before the toolbar is built, so the caption set here is not kept for later.
    if (cmdPostCharge)
        cmdPostCharge->setText(caption);
}

void frmMain::quietDischargeNotice()
{
    // The character exists only after Form_Load loads it; before that there is nothing to hide.
    if (agent::Character* merlin = Agent1())
        merlin->Hide();
    // tmrNotice and tmrMerlin are created together, so checking one covers both.
    if (tmrNotice) {   // built with the window's controls
        tmrMerlin->Enabled = false;
        tmrNotice->Enabled = false;
    }
}

void frmMain::resumeDischargeNoticeCheck()
{
    // Only the notice check restarts; the character's timer stays off until something else turns
    // it on.
    if (tmrNotice)
        tmrNotice->Enabled = true;
}

} // namespace shell
