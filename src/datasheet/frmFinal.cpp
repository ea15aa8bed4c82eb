// The nurse work screen: its shell (banner, tabs, side buttons, function keys, Timer1), the
// ordering tab and the request-status tab.
#include "datasheet/frmFinal.h"
#include "platform/program/CurrentPatient.h"
#include "assessment/AssessmentWindows.h"
#include "charges/frmCharge_open.h"
#include "charges/frmCharge.h"
#include "datasheet/DatasheetState.h"
#include "datasheet/ExamCheckList.h"
#include "datasheet/ScreenPages.h"
#include "datasheet/chart/ChartPages.h"
#include "datasheet/orders/frmExamPicker.h"
#include "datasheet/rules/BannerReads.h"
#include "datasheet/rules/DatasheetReports.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/ICDCodeSearch.h"
#include "platform/components/KeyPress.h"
#include "platform/components/NurseActivity.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/Handoffs.h"
#include "platform/text/Dates.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/PatientGates.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "platform/program/UserRights.h"
#include "platform/program/MainFrame.h"
#include <QStyle>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

namespace datasheet {

using namespace orders;

namespace {

bool isNumeric(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok && !text.trimmed().isEmpty();
}

const QColor kLinkBlue(0x00, 0x00, 0xC0);
const QColor kLinkYellow(0xFF, 0xFF, 0x00);

} // namespace

frmFinal::frmFinal(Program& program) : QDialog(program::mainWidget(program)), m_program(program)
{
    setWindowTitle(QStringLiteral("Clinical Procedures"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(ui::font(QStringLiteral("Arial"), 8.25));
    ui::sizeTw(this, 14580, 9330);
    setFixedSize(size());

    buildBanner();
    tabSSTab1 = ui::make<QTabWidget>(this, "tabSSTab1", {120, 1320, 14295, 7575});
    static const char* const captions[7] = {"&Send Requests", "Nurses Activity Request", "&View  Results", "Vita&L Signs",
                                            "Patient &ProFile", "&Clinical Summary", "Summary Of Medicines"};
    static const char* const pageNames[7] = {"tabSendRequests", "tabRequestStatus", "tabViewResults", "tabVitalSigns",
                                             "tabPatientProfile", "tabClinicalSummary", "tabSummaryOfMedicines"};
    for (int i = 0; i < 7; ++i) {
        m_pages[i] = new QWidget;
        m_pages[i]->setObjectName(QString::fromLatin1(pageNames[i]));
        tabSSTab1->addTab(m_pages[i], QString::fromLatin1(captions[i]));
    }
    buildSendRequests(m_pages[SendRequests]);
    buildRequestStatus(m_pages[RequestStatus]);
    tabSSTab2 = ui::make<QTabWidget>(m_pages[ViewResults], "tabSSTab2", {180, 390, 14055, 7360});
    for (int page : {SendRequests, RequestStatus, ViewResults})
        ui::placeTabPage(tabSSTab1, m_pages[page]);
    buildStatusBar();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);
    ui::connect(Timer1, &QTimer::timeout, this, &frmFinal::Timer1_Timer);
    AttachResultsPage(*this);
    // The chart fills tabs 3 to 6; its profile close button and summary grid are the screen's.
    AttachChartPages(*this);
    // The window sees the keys before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    installEventFilter(this);

    // The opening steps.
    const SelectedPatient& selected = program::state<SelectedPatient>(m_program);
    txtId->setText(selected.SelectedIdNum);
    txtPno->setText(selected.SelectedHospNum);
    Initialize();
    armTimer1();
    program::state<ResultTabLoadFlags>(m_program).setAll(true);
    LoadXrayResults(*this);
    Get_VitalSigns(*this);
    LoadPatientProfile(*this);
    LoadPersonalInfo(*this);
    initializetable(*this);
    LoadAccountName(*this, txtId->text());
    tabSSTab1->setCurrentIndex(SendRequests);
}

frmFinal::~frmFinal() = default;

void frmFinal::buildBanner()
{
    // The patient chart's banner: its boxes are built here so that the screen names them too.
    fraBanner = ui::make<QFrame>(this, "fraBanner", {120, 0, 14295, 1275});
    fraBanner->setFrameShape(QFrame::Box);
    fraBanner->setAutoFillBackground(true);
    QPalette white = fraBanner->palette();
    white.setColor(QPalette::Window, Qt::white);
    fraBanner->setPalette(white);
    const chart::ChartBanner banner(fraBanner);
    txtPatient = banner.txtPatient;
    txtPno = banner.txtPno;
    txtId = banner.txtId;
    txtRoom = banner.txtRoom;
    txtStatus = banner.txtStatus;
    txtAge = banner.txtAge;
    txtSex = banner.txtSex;
    txtDoctor1 = banner.txtDoctor1;
    txtPatient->setText(QStringLiteral(" "));

    pctMeter = ui::make<QFrame>(this, "pctMeter", {4320, 4080, 5940, 855});
    pctMeter->setFrameShape(QFrame::Box);
    pctMeter->setAutoFillBackground(true);
    ui::make<QLabel>(pctMeter, "lblMeter", {120, 60, 5700, 255}, QStringLiteral("Loading Patient Records"));
    ProgressBarMeter = ui::make<QProgressBar>(pctMeter, "ProgressBarMeter", {120, 360, 5700, 375});
    ProgressBarMeter->setRange(0, 100);
    pctMeter->setVisible(false);
}

void frmFinal::buildSendRequests(QWidget* page)
{
    fraExams = ui::make<QGroupBox>(page, "fraExams", {60, 390, 14175, 7125}, QStringLiteral("Common Diagnostic Exams"));
    const auto list = [this](const char* name, const char* label, ui::Tw at) {
        ui::make<QLabel>(fraExams, "", {at.left, at.top - 240, at.width, 240}, QString::fromLatin1(label));
        // A narrow face, so that the code at the end of an item's padded text shows within the list.
        auto* l = ui::make<ExamCheckList>(fraExams, name, at, QString(), ui::font(QStringLiteral("Arial Narrow"), 8.25));
        return l;
    };
    lstListLaboratory = list("lstListLaboratory", "Laboratory Exam", {75, 480, 3795, 2760});
    lstListXray = list("lstListXray", "Xray Exam", {3960, 480, 3795, 2760});
    lstListUltra = list("lstListUltra", "Ultrasound Exam", {7845, 480, 3795, 2760});
    lstListOthers = list("lstListOthers", "Other Departments ", {5280, 3600, 6360, 2640});
    ui::make<QLabel>(fraExams, "lblOrders", {75, 3360, 5115, 240}, QStringLiteral("Orders:            Examination's Name"));
    mshflexOrders = ui::make<ui::FlexGrid>(fraExams, "mshflexOrders", {75, 3600, 5115, 2640});

    cmdLabMore = ui::make<QPushButton>(fraExams, QStringLiteral("cmdLabMore"), {75, 6360, 2895, 705}, QStringLiteral("Search Laboratory Exams"), ui::Enter::NeverPresses);
    cmdXrayMore = ui::make<QPushButton>(fraExams, QStringLiteral("cmdXrayMore"), {3045, 6360, 2895, 705}, QStringLiteral("Search Xray Exams"), ui::Enter::NeverPresses);
    cmdUltraMore = ui::make<QPushButton>(fraExams, QStringLiteral("cmdUltraMore"), {6000, 6360, 2895, 705}, QStringLiteral("Search Ultrasound Exams"), ui::Enter::NeverPresses);
    cmdSave = ui::make<QPushButton>(fraExams, QStringLiteral("cmdSave"), {9120, 6240, 1575, 825}, QStringLiteral("&Save"), ui::Enter::NeverPresses);
    cmdDelete = ui::make<QPushButton>(fraExams, QStringLiteral("cmdDelete"), {10800, 6240, 1575, 825}, QStringLiteral("&Delete"), ui::Enter::NeverPresses);
    cmdExit = ui::make<QPushButton>(fraExams, QStringLiteral("cmdExit"), {12480, 6240, 1575, 825}, QStringLiteral("Exit"), ui::Enter::NeverPresses);
    // The side buttons; the five at 14760 lie beyond the frame's edge and are never seen.
    const struct {
        int index;
        const char* caption;
        ui::Tw at;
    } side[7] = {{3, "P&rocessing Sheet", {11820, 360, 2295, 585}},  {6, "Assessment &Status", {11820, 960, 2295, 585}},
                 {5, "Post Charges", {14760, 360, 2655, 585}},        {1, "&Pharmacy", {14760, 960, 2655, 585}},
                 {2, "&Central Supply", {14760, 1560, 2655, 585}},    {0, "P&rocessing Sheet", {14760, 2160, 2655, 585}},
                 {4, "&Assessment", {14760, 2760, 2655, 585}}};
    for (const auto& s : side) {
        cmdNextPatient[s.index] = ui::make<QPushButton>(fraExams, QStringLiteral("cmdNextPatient_%1").arg(s.index), s.at, QString::fromLatin1(s.caption), ui::Enter::NeverPresses);
        ui::connect(cmdNextPatient[s.index], &QPushButton::clicked, this, [this, i = s.index] { cmdNextPatient_Click(i); });
    }
    // Never seen, so never reached: Tab or Alt+R would otherwise land on them unseen.
    ui::outOfReach({cmdNextPatient[5], cmdNextPatient[1], cmdNextPatient[2], cmdNextPatient[0], cmdNextPatient[4]});

    ui::connect(lstListLaboratory, &ExamCheckList::clicked, this, [this](int i, bool t) { ToggleExamOrder(lstListLaboratory, i, t); });
    ui::connect(lstListXray, &ExamCheckList::clicked, this, [this](int i, bool t) { ToggleExamOrder(lstListXray, i, t); });
    ui::connect(lstListUltra, &ExamCheckList::clicked, this, [this](int i, bool t) { ToggleExamOrder(lstListUltra, i, t); });
    ui::connect(lstListOthers, &ExamCheckList::clicked, this, &frmFinal::lstListOthers_Click);
    ui::connect(mshflexOrders, &QTableWidget::cellDoubleClicked, this, [this] { mshflexOrders_DblClick(); });
    ui::connect(cmdLabMore, &QPushButton::clicked, this, [this] { OpenRequestEntry(QStringLiteral("LB")); });
    ui::connect(cmdXrayMore, &QPushButton::clicked, this, [this] { OpenRequestEntry(QStringLiteral("XR")); });
    ui::connect(cmdUltraMore, &QPushButton::clicked, this, [this] { OpenRequestEntry(QStringLiteral("US")); });
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmFinal::cmdSave_Click);
    ui::connect(cmdDelete, &QPushButton::clicked, this, &frmFinal::cmdDelete_Click);
    ui::connect(cmdExit, &QPushButton::clicked, this, &frmFinal::cmdExit_Press);
}

void frmFinal::buildRequestStatus(QWidget* page)
{
    static const char* const titles[3] = {"List of Processed Requests", "List of Pending Requests", "List of Examinations with Results"};
    for (int i = 0; i < 3; ++i) {
        const int top = 420 + i * 2400;
        auto* title = ui::make<QLabel>(page, QStringLiteral("picTitle_%1").arg(i), {60, top, 6915, 300}, QString::fromLatin1(titles[i]));
        title->setFont(ui::font(QStringLiteral("Arial"), 9.75, true));
        mshflexProcessed[i] = ui::make<ui::FlexGrid>(page, QStringLiteral("mshflexProcessed_%1").arg(i), {60, top + 300, 6915, 2025});
        ui::connect(mshflexProcessed[i], &QTableWidget::cellClicked, this, [this, i] { mshflexProcessed_Click(i); });
        ui::connect(mshflexProcessed[i], &QTableWidget::cellDoubleClicked, this, [this, i] { mshflexProcessed_DblClick(i); });
    }
    cmdView[0] = ui::make<QPushButton>(page, QStringLiteral("cmdView_0"), {8160, 360, 1575, 585}, QStringLiteral("Refresh"), ui::Enter::NeverPresses);
    cmdView[1] = ui::make<QPushButton>(page, QStringLiteral("cmdView_1"), {9840, 360, 585, 585}, QString(), ui::Enter::NeverPresses);
    cmdView[1]->setToolTip(QStringLiteral("Exit"));
    cmdView[1]->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdReprintLabRequest = ui::make<QPushButton>(page, QStringLiteral("cmdReprintLabRequest"), {8160, 1080, 2295, 585}, QStringLiteral("Reprint lab Request"), ui::Enter::NeverPresses);
    cmdReprintLabRequest->setVisible(false);
    ui::connect(cmdView[0], &QPushButton::clicked, this, &frmFinal::LoadRequestLists);
    ui::connect(cmdView[1], &QPushButton::clicked, this, &frmFinal::cmdExit_Press);
    ui::connect(cmdReprintLabRequest, &QPushButton::clicked, this, &frmFinal::cmdReprintLabRequest_Click);

    const struct {
        const char* caption;
        ui::Tw at;
    } links[6] = {{"Diet List", {14400, 6810, 2955, 255}},
                  {"Census Report", {8160, 4320, 3075, 255}},
                  {"Discharges for the Day", {8160, 4860, 4395, 315}},
                  {"List of Requests / Orders", {8160, 5460, 4395, 375}},
                  {"List of Medicines Posted", {8160, 6000, 5475, 315}},
                  {"List of Supplies Posted", {8160, 6540, 5475, 315}}};
    for (int i = 0; i < 6; ++i) {
        lblReports[i] = ui::make<QLabel>(page, QStringLiteral("lblReports_%1").arg(i), links[i].at, QString::fromLatin1(links[i].caption),
                                         ui::font(QStringLiteral("Verdana"), 12, true));
        lblReports[i]->setAutoFillBackground(true);
        lblReports[i]->setMouseTracking(true);
        QPalette p = lblReports[i]->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, kLinkBlue);
        lblReports[i]->setPalette(p);
        lblReports[i]->installEventFilter(this);
    }
    lblReports[1]->setVisible(false);
}

void frmFinal::buildStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    ui::placeTw(StatusBar1, 0, 9000, 14580, 330);
    for (const char* text : {"F5 - Next Patient", "F6 - Pharmacy Request", "F7 - CSR Request", "F8 - Discharge/Transfer",
                             "F9 - Processing Sheet", "F10 - ICD 10", "F11 - Statement of Account"}) {
        auto* panel = new QLabel(QString::fromLatin1(text), StatusBar1);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(panel, 1);
    }
}

// ---- The shell ------------------------------------------------------------------------------------------

void frmFinal::armTimer1()
{
    Timer1->start();
}

void frmFinal::Timer1_Timer()
{
    Timer1->stop();
    LoadPatientBanner(*this);
    SelectResultSubTab(*this, 0);
}

bool frmFinal::eventFilter(QObject* watched, QEvent* event)
try {
    if (event->type() == QEvent::KeyPress) {
        // The key also reaches the control that has the focus. A key the control leaves climbs
        // to its parents, each of them watched too: the window acts on it once.
        auto* key = static_cast<QKeyEvent*>(event);
        const auto* widget = qobject_cast<QWidget*>(watched);
        const bool climbing = key == m_lastKey && m_lastKeyWidget && widget && widget->isAncestorOf(m_lastKeyWidget);
        m_lastKey = key;
        m_lastKeyWidget = qobject_cast<QWidget*>(watched);
        if (climbing)
            return false;
        if (key->key() >= Qt::Key_F5 && key->key() <= Qt::Key_F11)
            functionKey(key->key());
        return false;
    }
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        for (int i = 0; i < 6; ++i)
            if (watched == lblReports[i])
                lblReports_MouseMove(i);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 6; ++i)
            if (watched == lblReports[i])
                lblReports_Click(i);
    }
    return QDialog::eventFilter(watched, event);
} catch (...) {
    return ui::handlerFailed();
}

void frmFinal::keyPressEvent(QKeyEvent* event)
try {
    const int key = event->key();
    if (key >= Qt::Key_F5 && key <= Qt::Key_F11) {
        // The window's own filter has acted on it.
        return;
    }
    // Esc does not close the screen: only its exit buttons do.
    if (key == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
} catch (...) {
    ui::handlerFailed();
}

void frmFinal::closeEvent(QCloseEvent* event)
try {
    // The screen has no close box; only cmdExit_Press and OpenPostCharges close it.
    if (!m_closing)
        event->ignore();
    else
        QDialog::closeEvent(event);
} catch (...) {
    ui::handlerFailed();
}

void frmFinal::cmdExit_Press()
{
    if (program::box(m_program).show(QStringLiteral("Do you want to cancel?"), ui::Icon::Question, ui::Buttons::YesNo,
                             QStringLiteral("Message")) != ui::Answer::Yes)
        return;
    UnloadPickers();
    m_closing = true;
    program::unload<frmFinal>(m_program);
}

void frmFinal::cmdDelete_Click()
{
    mshflexOrders_DblClick();
}

bool frmFinal::IsAccountBilled(const QString& idNum)
{
    return orders::IsAccountBilled(*program::session(m_program).SharedConnection, idNum);
}

ChartedAccount frmFinal::account()
{
    return ChartedAccount(*program::session(m_program).SharedConnection, *program::components(m_program).patientSearch, txtId->text(), RoomClassID);
}

void frmFinal::showClosedAccount()
{
    program::box(m_program).show(ClosedAccountText(), ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message"));
}

void frmFinal::showCashBasis()
{
    program::box(m_program).show(PatientRecordCashBasisText(), ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message"));
}

void frmFinal::showPersonalAccount()
{
    program::box(m_program).show(QStringLiteral("This patient is under personal account. Please update account if necessary."),
                         ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Information"));
}

bool frmFinal::accountGate()
{
    ChartedAccount charted = account();
    if (charted.isAccountBilled()) {
        showClosedAccount();
        return false;
    }
    charted.refreshAdmission();
    if (charted.admissionBilled()) {
        showClosedAccount();
        return false;
    }
    return true;
}

bool frmFinal::hasRight(bool UserRights::*right)
{
    const QString employee = program::session(m_program).CurrentUser ? program::session(m_program).CurrentUser->EmployeeCode() : QString();
    if (program::LoadUserRights(m_program, employee).*right)
        return true;
    program::box(m_program).show(QStringLiteral("You don't have enough rights to perform this operation."), ui::Icon::Information,
                         ui::Buttons::Ok, QStringLiteral("Information"));
    return false;
}

void frmFinal::cmdNextPatient_Click(int index)
{
    DatasheetState& state = program::state<DatasheetState>(m_program);
    // The patient record's flag of the department; a patient without a record row is not under
    // cash basis (the flag of an earlier patient never decides).
    const auto recordFlag = [&](const QString& column) {
        state.CashBasisAllowed = PatientRecordAllowsAccount(program::connection(m_program), txtId->text(), column);
    };
    switch (index) {
    case 1:
    case 2: {
        if (!hasRight(index == 1 ? &UserRights::isPHRequest : &UserRights::isCSRReqeust) || !accountGate())
            return;
        recordFlag(index == 1 ? QStringLiteral("OkeyPH") : QStringLiteral("OkeyCS"));
        if (!state.CashBasisAllowed && isNumeric(txtId->text())) {
            showCashBasis();
            return;
        }
        if (index == 1)
            OpenPharmacyRequest();
        else
            OpenCentralSupplyRequest();
        return;
    }
    case 3: {
        ChartedAccount charted = account();
        charted.refreshAdmission();
        if (charted.admissionBilled()) {
            showClosedAccount();
            return;
        }
        ShowProcessingSheet(*this);
        return;
    }
    case 4: {
        if (!hasRight(&UserRights::isCashAssessment))
            return;
        ChargeContext& context = program::state<ChargeContext>(m_program);
        context.ChargeHospNum = txtPno->text();
        context.ChargeIdNum = txtId->text();
        assessment::ShowAssessmentEntry(m_program);
        return;
    }
    case 5: {
        if (!hasRight(&UserRights::isPostCharge))
            return;
        if (!program::CheckPatientAccount(m_program, txtId->text())) {
            showPersonalAccount();
            return;
        }
        if (isNumeric(txtId->text())) {
            recordFlag(QStringLiteral("OkeyDI"));
        } else {
            state.CashBasisAllowed = OutPatientUnbilled(program::connection(m_program), txtId->text());
        }
        if (!state.CashBasisAllowed) {
            showCashBasis();
            return;
        }
        OpenPostCharges();
        return;
    }
    case 6:
        assessment::ShowAssessStatus(m_program);
        return;
    default:
        return;
    }
}

void frmFinal::OpenRequestEntry(const QString& department)
{
    static const QHash<QString, QPair<QString, const ListProfile*>> entries{
        {QStringLiteral("LB"), {QStringLiteral("Laboratory Request Entry"), &ListProfile::laboratoryList()}},
        {QStringLiteral("XR"), {QStringLiteral("Xray Request Entry"), &ListProfile::xrayList()}},
        {QStringLiteral("US"), {QStringLiteral("Ultrasound Request Entry"), &ListProfile::ultrasoundList()}}};
    const auto entry = entries.value(department);
    if (!entry.second || !accountGate())
        return;
    ChartedAccount charted = account();
    const QVariant flag = charted.admissionFlag(entry.second->cashBasisColumn);
    if (flag.isNull() || !flag.toBool()) {
        program::box(m_program).show(AdmissionCashBasisText(entry.second->chargesWords), ui::Icon::Exclamation, ui::Buttons::Ok,
                             QStringLiteral("Message"));
        return;
    }
    program::handoffs().openExamRequest(m_program, entry.first, department);
}

void frmFinal::OpenPharmacyRequest()
{
    program::handoffs().openPharmacyEntry(m_program);
    LoadRequestLists();
}

void frmFinal::OpenCentralSupplyRequest()
{
    program::handoffs().openCentralSupplyEntry(m_program);
    LoadRequestLists();
}

void frmFinal::OpenPostCharges()
{
    ChargeContext& context = program::state<ChargeContext>(m_program);
    context.ChargeHospNum = txtPno->text();
    context.ChargeIdNum = txtId->text();
    if (!program::CheckPatientAccount(m_program, context.ChargeIdNum)) {
        showPersonalAccount();
        return;
    }
    const QString name = txtPatient->text();
    const bool outPatient = program::state<SelectedPatient>(m_program).PatientType == QLatin1String("O");
    Program& program = m_program;
    UnloadPickers();
    m_closing = true;
    program::unload<frmFinal>(program);
    program::host(program).showModeless(&charges::PostChargesFor(program, name, outPatient));
}

void frmFinal::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        armTimer1();
        break;
    case Qt::Key_F6:
        if (hasRight(&UserRights::isPHRequest))
            OpenPharmacyRequest();
        break;
    case Qt::Key_F7:
        if (hasRight(&UserRights::isCSRReqeust))
            OpenCentralSupplyRequest();
        break;
    case Qt::Key_F8: {
        // The charted stay's admission: the validated admission, or the out-patient registration.
        const QDateTime admitted = isNumeric(txtId->text()) ? program::components(m_program).patientSearch->Admission().AdmissionDate
                                                            : chart.AdmissionDate;
        ShowDischargeMenu(*this, admitted.toString(QStringLiteral("MM/dd/yyyy")),
                          ui::usLocale().toString(admitted, QStringLiteral("hh:mm:ss AP")));
        break;
    }
    case Qt::Key_F9:
        ShowProcessingSheet(*this);
        break;
    case Qt::Key_F10:
        if (auto icd = program::components(m_program).icdCodeSearch)
            icd->ValidateICDCode();
        break;
    case Qt::Key_F11:
        if (hasRight(&UserRights::isPatientLedger))
            StatementOfAccount();
        break;
    default:
        break;
    }
}

void frmFinal::StatementOfAccount()
{
    const auto time = [](const QDateTime& when) {
        return when.isValid() ? ui::usLocale().toString(when, QStringLiteral("hh:mmAP")) : QString();
    };
    const auto date = [](const QDateTime& when) { return when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy")) : QString(); };
    reporting::OpenBillingReport(m_program, reporting::reportPath(m_program, QStringLiteral("StatementOfAccountPatientsLedger.rpt")),
                                 {txtId->text(), program::hospital(m_program).Address1, txtPatient->text(), chart.CompleteAddress,
                                  chart.AccountNum, chart.AccountCompany, txtPno->text(), date(chart.AdmissionDate),
                                  date(chart.DischargeDate), txtRoom->text(), QString(), time(chart.AdmissionDate),
                                  time(chart.DischargeDate), program::hospital(m_program).Company});
    reporting::FillSubreport(m_program, QStringLiteral("HospitalBill"), {txtId->text()});
    reporting::FillSubreport(m_program, QStringLiteral("MedicalFee"), {txtId->text(), program::state<DatasheetState>(m_program).HospitalBillTotal});
    reporting::ShowReportViewer(m_program, false, QStringLiteral("StatementOfAccountPatientsLedger"), false);
}

void frmFinal::joinProcessedFamily(ui::FlexGrid* vitalSigns)
{
    mshflexProcessed[3] = vitalSigns;
    if (!vitalSigns)
        return;
    ui::connect(vitalSigns, &QTableWidget::cellClicked, this, [this] { mshflexProcessed_Click(3); });
    ui::connect(vitalSigns, &QTableWidget::cellDoubleClicked, this, [this] { mshflexProcessed_DblClick(3); });
}

// ---- Ordering --------------------------------------------------------------------------------------------

void frmFinal::Initialize()
{
    // The summary grid's look.
    if (flxSummary && flxSummary->Cols() > 1) {
        for (int c = 0; c < flxSummary->columnCount(); ++c)
            for (int r = 0; r < flxSummary->rowCount(); ++r)
                if (QTableWidgetItem* it = flxSummary->item(r, c))
                    it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (flxSummary->Rows() > 1) {
            flxSummary->setRow(1);
            flxSummary->setCol(1);
            if (QTableWidgetItem* it = flxSummary->item(0, 0))
                it->setBackground(QColor(255, 255, 192));
        }
    }
    program::state<DatasheetState>(m_program).HospitalBillTotal = HospitalBillTotal(program::connection(m_program), txtId->text());
    layOutOrders();
    const ExamCatalogues catalogues = LoadExamCatalogues(program::connection(m_program));
    picker(QStringLiteral("AU"))->list->fill(catalogues.audio);
    picker(QStringLiteral("HS"))->list->fill(catalogues.heart);
    picker(QStringLiteral("NU"))->list->fill(catalogues.nuclear);
    picker(QStringLiteral("PT"))->list->fill(catalogues.pt);
    picker(QStringLiteral("PA"))->list->fill(catalogues.rts);
    picker(QStringLiteral("CT"))->list->fill(catalogues.ct);
    lstListLaboratory->fill(catalogues.laboratory);
    lstListXray->fill(catalogues.xray);
    lstListUltra->fill(catalogues.ultrasound);
    lstListOthers->fill(catalogues.others);
}

void frmFinal::layOutOrders()
{
    ui::FlexGrid* g = mshflexOrders;
    g->clearCells();
    g->setRedraw(false);
    g->setRows(2);
    g->setCols(12);
    g->setFormatString(QStringLiteral(" |<DEPT|<CODE|<DESCRIPTION") + QString(38, QLatin1Char(' ')) +
                       QStringLiteral("|QTY|<AMOUNT|<SECTION|STAT|<REMARKS|LIST|STRING"));
    if (g->Cols() < 12)
        g->setCols(12);
    g->setRows(2);
    const int w = qRound(g->width() * double(ui::twipsPerPixel));
    const int narrow = qRound(w / 13.0) + 500;
    g->setColWidthTw(0, 1);
    g->setColWidthTw(3, 1 + 4000);
    for (int c : {1, 2, 4, 5, 6, 7})
        g->setColWidthTw(c, narrow);
    g->setColWidthTw(8, qRound(w / 13.0) + 3000);
    for (int c : {9, 10, 11})
        g->setColWidthTw(c, 0);
    g->setRedraw(true);
}

OrderGrid frmFinal::orders() const
{
    OrderGrid grid;
    for (int r = 1; r < mshflexOrders->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < OrderColumns; ++c)
            cells << mshflexOrders->TextMatrix(r, c);
        if (r == 1)
            for (int c = 0; c < OrderColumns; ++c)
                grid.setCell(1, c, cells.at(c));
        else
            grid.addRow(cells);
    }
    return grid;
}

void frmFinal::setOrders(const OrderGrid& grid)
{
    mshflexOrders->setRows(grid.rowCount() + 1);
    for (int r = 1; r <= grid.rowCount(); ++r)
        for (int c = 0; c < OrderColumns; ++c)
            mshflexOrders->setTextMatrix(r, c, grid.cell(r, c));
}

frmExamPicker* frmFinal::picker(const QString& code)
{
    for (frmExamPicker* p : std::as_const(m_pickers))
        if (p->profile().code == code)
            return p;
    const PickerProfile* profile = PickerProfile::byCode(code);
    if (!profile)
        return nullptr;
    auto* p = new frmExamPicker(*profile, this);
    p->setVisible(false);
    ui::connect(p, &frmExamPicker::examClicked, this, [this, p](int index, bool ticked) { PickerExamClick(p, index, ticked); });
    ui::connect(p, &frmExamPicker::exitPressed, this, [this, p] {
        // Untick the department's entry; the picker keeps its ticks.
        const int n = lstListOthers->count();
        for (int i = 0; i < n; ++i)
            if (lstListOthers->item(i) && lstListOthers->item(i)->text().trimmed() == p->deptBox->text().trimmed())
                lstListOthers->untick(i, p->deptBox->text());
        p->hide();
    });
    m_pickers << p;
    return p;
}

ExamCheckList* frmFinal::listByName(const QString& listName)
{
    if (listName == QLatin1String("lstListLaboratory"))
        return lstListLaboratory;
    if (listName == QLatin1String("lstListXray"))
        return lstListXray;
    if (listName == QLatin1String("lstListUltra"))
        return lstListUltra;
    for (const PickerProfile& p : PickerProfile::all())
        if (p.listName == listName)
            return picker(p.code)->list;
    return nullptr;
}

void frmFinal::unloadPicker(const QString& code)
{
    for (qsizetype i = 0; i < m_pickers.size(); ++i)
        if (m_pickers.at(i)->profile().code == code) {
            frmExamPicker* p = m_pickers.takeAt(i);
            p->hide();
            p->deleteLater();
            return;
        }
}

void frmFinal::UnloadPickers()
{
    // frmPTFile, frmCTfile, frmRTfile, frmAudio, frmHeart, frmNuclear.
    for (const char* code : {"PT", "CT", "PA", "AU", "HS", "NU"})
        unloadPicker(QString::fromLatin1(code));
}

void frmFinal::askRemarks(OrderValues& values)
{
    orders::frmRemarks remarks(m_program, this);
    program::host(m_program).showModal(&remarks);
    const DatasheetState& state = program::state<DatasheetState>(m_program);
    values.statFlag = state.StatFlag;
    values.remarks = state.ExamRemarks;
}

void frmFinal::ToggleExamOrder(ExamCheckList* list, int index, bool ticked)
{
    const ListProfile& profile = list == lstListLaboratory ? ListProfile::laboratoryList()
                               : list == lstListXray      ? ListProfile::xrayList()
                                                          : ListProfile::ultrasoundList();
    const QString item = list->item(index) ? list->item(index)->text() : QString();
    bool tick = ticked;
    DatasheetState& state = program::state<DatasheetState>(m_program);
    OrderGrid grid = orders();
    ChartedAccount charted = account();
    ToggleInput input{profile, item, index, tick, &state.CashBasisAllowed, [this](OrderValues& v) { askRemarks(v); }};
    const bool changed = orders::ToggleExamOrder(m_program, charted, grid, input);
    if (changed)
        setOrders(grid);
    if (ticked && !tick)
        list->untick(index, item);
}

void frmFinal::lstListOthers_Click(int index, bool ticked)
{
    const QString entry = lstListOthers->item(index) ? lstListOthers->item(index)->text() : QString();
    bool tick = ticked;
    ChartedAccount charted = account();
    const PickerProfile* profile = DepartmentEntryClick(m_program, charted, entry, tick);
    if (profile) {
        frmExamPicker* p = picker(profile->code);
        p->deptBox->setText(entry);
        program::host(m_program).showModal(p);
        return;
    }
    if (ticked && !tick) {
        // The cash-basis refusal: the entry returns unticked.
        const PickerProfile* refused = PickerProfile::byCode(EntryDepartment(entry));
        if (refused)
            picker(refused->code)->deptBox->setText(entry);
        lstListOthers->untick(index, entry);
    }
}

void frmFinal::PickerExamClick(frmExamPicker* p, int index, bool ticked)
{
    const QString item = p->list->item(index) ? p->list->item(index)->text() : QString();
    bool tick = ticked;
    OrderGrid grid = orders();
    ChartedAccount charted = account();
    const bool changed = orders::PickerExamClick(m_program, charted, grid, p->profile(), item, index, tick,
                                                 [this](OrderValues& v) { askRemarks(v); });
    if (changed)
        setOrders(grid);
    if (ticked && !tick)
        p->list->untick(index, item);
}

void frmFinal::mshflexOrders_DblClick()
{
    const int row = mshflexOrders->Row();
    if (row < 1)
        return;
    OrderGrid grid = orders();
    const Untick untick = RemoveGridRow(grid, row);
    if (!untick.listName.isEmpty())
        if (ExamCheckList* list = listByName(untick.listName))
            list->untick(untick.index, untick.item);
    setOrders(grid);
}

void frmFinal::cmdSave_Click()
{
    SaveContext context;
    context.hospNum = txtPno->text();
    context.idNum = txtId->text();
    // The main window's in/out box: "I" for an in-patient, "O" for any other.
    if (program::mainFrame(m_program))
        context.patientKind = program::currentPatient(m_program).Kind;
    else
        context.patientKind = program::state<SelectedPatient>(m_program).PatientType;
    context.doctorCode = DoctorCode1;
    context.employeeCode = program::session(m_program).CurrentUser ? program::session(m_program).CurrentUser->EmployeeCode() : QString();
    context.stationCode = program::codes(m_program).StationCode;
    context.requestTime = program::session(m_program).ServerDateTime;
    const SaveOutcome outcome = SaveButton(m_program, orders(), context, txtRoom->text(), [this] { LoadRequestLists(); });
    if (outcome == SaveOutcome::Saved || outcome == SaveOutcome::Dropped) {
        UnloadPickers();
        Initialize();
    }
}

// ---- Request status ----------------------------------------------------------------------------------------

namespace {
const QString kRequestFormat = QStringLiteral(" |<ITEM DESCRIPTION") + QString(37, QLatin1Char(' ')) + QStringLiteral("|QTY|DEPT|<DATE/TIME") +
                               QString(21, QLatin1Char(' ')) + QStringLiteral("|<Code");
const char* const kRequestColumns[10] = {"ITEM DESCRIPTION", "QTY", "DEPT", "REQUEST DATE/TIME", "Code",
                                         "REQUESTED BY", "PROCESS DATE/TIME", "PROCESSED BY", "RESULT DATE/TIME", "RESULT BY"};
} // namespace

void frmFinal::layOutRequestList(ui::FlexGrid* g)
{
    g->clearCells();
    g->setRows(2);
    g->setCols(11);
    g->setFormatString(kRequestFormat);
    g->setCols(11);
    g->setRows(2);
    const int w = 6915;
    g->setColWidthTw(0, 1);
    g->setColWidthTw(1, 1 + 3000);
    for (int c : {2, 3, 5})
        g->setColWidthTw(c, qRound(w / 13.0));
    for (int c : {4, 7, 9})
        g->setColWidthTw(c, 1 + 2000);
    for (int c : {6, 8, 10})
        g->setColWidthTw(c, qRound(w / 5.0));
}

void frmFinal::LoadRequestLists()
{
    for (int i = 0; i < 3; ++i)
        layOutRequestList(mshflexProcessed[i]);
    db::Connection& connection = program::connection(m_program);
    // Pending, processed, with results.
    for (const auto& [member, kind] : {std::pair{1, "2"}, std::pair{0, "1"}, std::pair{2, "3"}}) {
        ui::FlexGrid* g = mshflexProcessed[member];
        db::Recordset rs = components::clsRequest::GetRequests(connection, txtId->text(), QString::fromLatin1(kind));
        if (rs.eof()) {
            g->setFormatString(kRequestFormat);
            g->setCols(11);
            g->setRows(2);
            g->setEnabled(false);
            continue;
        }
        g->setEnabled(true);
        g->setRedraw(false);
        const int count = rs.recordCount();
        g->setRows(count + 1);
        int position = 0;
        while (!rs.eof()) {
            ++position;
            ProgressBarMeter->setValue(count ? position * 100 / count : 100);
            for (int c = 0; c < 10; ++c)
                g->setTextMatrix(position, c + 1, ui::displayText(rs.value(QString::fromLatin1(kRequestColumns[c]))));
            rs.moveNext();
        }
        // A code, name or date longer than its column widens it: none shows cut.
        g->fitColumnsToText();
        g->setRedraw(true);
    }
}

void frmFinal::mshflexProcessed_Click(int)
{
    // The button follows the pending list's selection, whichever list was clicked.
    ui::FlexGrid* pending = mshflexProcessed[1];
    const int row = pending->Row();
    cmdReprintLabRequest->setVisible(row >= 1 && pending->TextMatrix(row, 3) == QLatin1String("LB"));
}

void frmFinal::mshflexProcessed_DblClick(int index)
{
    if (index >= 0 && index < 4 && mshflexProcessed[index] && !mshflexProcessed[index]->isEnabled())
        return;
    if (index != 1) {
        LoadRequestLists();
        return;
    }
    ui::FlexGrid* pending = mshflexProcessed[1];
    const int row = pending->Row();
    if (row < 1)
        return;
    PendingRequest request{pending->TextMatrix(row, 3), pending->TextMatrix(row, 4), pending->TextMatrix(row, 5),
                           pending->TextMatrix(row, 6)};
    CancelNurseRequest(m_program, bannerPatient(), request, [this] { LoadRequestLists(); });
}

BannerPatient frmFinal::bannerPatient() const
{
    return {txtPno->text(), txtId->text(), txtPatient->text(), txtAge->text(), txtSex->text(), txtRoom->text(), txtDoctor1->text()};
}

void frmFinal::cmdReprintLabRequest_Click()
{
    ui::FlexGrid* pending = mshflexProcessed[1];
    const int row = pending->Row();
    if (row < 1 || pending->TextMatrix(row, 3) != QLatin1String("LB"))
        return;
    m_reprintRequest = PendingRequest{pending->TextMatrix(row, 3), pending->TextMatrix(row, 4), pending->TextMatrix(row, 5),
                                      pending->TextMatrix(row, 6)};
    PrintLabRequestForm(pending->TextMatrix(row, 6));
    m_reprintRequest.reset();
}

void frmFinal::PrintLabRequestForm(const QString& requester)
{
    // The form says STAT for a request saved as stat: the reprinted request's own flag; the
    // stat-laboratory print (no request of the list) keeps the last remarks dialog's answer.
    const QString statFlag = m_reprintRequest ? RequestStatFlag(program::connection(m_program), txtId->text(), *m_reprintRequest)
                                              : program::state<DatasheetState>(m_program).StatFlag;
    const QVariantList parameters = LabRequestFormParameters(m_program, bannerPatient(), requester, statFlag,
                                                             program::components(m_program).patientSearch->Admission().RoomAccommodation);
    reporting::OpenReport(m_program, reporting::reportPath(m_program, QStringLiteral("LabRequestForm.RPT")), parameters);
    reporting::ShowReportViewer(m_program, false, QStringLiteral("LABORATORY REQUEST FORM"), false);
}

void frmFinal::lblReports_MouseMove(int index)
{
    for (int i = 0; i < 6; ++i) {
        QPalette p = lblReports[i]->palette();
        p.setColor(QPalette::WindowText, i == index ? kLinkYellow : kLinkBlue);
        lblReports[i]->setPalette(p);
    }
}

void frmFinal::lblReports_Click(int index)
{
    Program& p = m_program;
    db::Connection& connection = program::connection(p);
    const HospitalInfo& h = program::hospital(p);
    const QDateTime server = program::session(p).ServerDateTime;
    const QString station = program::codes(p).StationCode.trimmed();
    const auto path = [&](const QString& file) { return reporting::reportPath(p, file); };
    switch (index) {
    case 0:
        PrepareDietList(connection);
        reporting::OpenReport(p, path(QStringLiteral("Nurse_Report1.RPT")),
                              {h.Company.trimmed(), h.Address1.trimmed(), program::codes(p).ServiceTitle.trimmed()});
        reporting::ShowReportViewer(p, false, QStringLiteral("Diet List"), false);
        break;
    case 1:
        PrepareCensusByStation(connection, server, station);
        reporting::OpenReportReportsDb(p, path(QStringLiteral("NurseCensusByStation.rpt")),
                                       {server.toString(QStringLiteral("MM/dd/yyyy"))});
        reporting::ShowReportViewer(p, false, QStringLiteral("Census Report by Station"), false);
        break;
    case 2:
        PrepareDischargeList(connection, station, server);
        reporting::OpenReport(p, path(QStringLiteral("NurseDischargeReport.rpt")),
                              {program::codes(p).ServiceTitle.trimmed(), h.Company.trimmed(), h.Address1.trimmed()});
        reporting::ShowReportViewer(p, false, QStringLiteral("Discharged List"), false);
        break;
    case 3: {
        // The list's table holds one admission's requests at a time: it is filled and read under
        // a hold that every station waits for, and the list prints what it read.
        reporting::StagingHold hold(program::connectionPtr(p), QStringLiteral("CLINICAL_AREA"), requestStatusLock(),
                                    requestStatusBusyText());
        PrepareRequestStatus(connection, txtId->text());
        reporting::OpenReport(p, path(QStringLiteral("Nurse_Request.RPT")), {});
        hold.read(*reporting::CurrentReport(p));
        reporting::ShowReportViewer(p, false, QString(), false);
        break;
    }
    case 4:
        reporting::OpenReport(p, path(QStringLiteral("Posted Medicines.RPT")), {txtId->text()});
        reporting::ShowReportViewer(p, false, QString(), false);
        break;
    case 5:
        reporting::OpenReport(p, path(QStringLiteral("Posted Supplies.RPT")), {txtId->text()});
        reporting::ShowReportViewer(p, false, QString(), false);
        break;
    default:
        break;
    }
}

} // namespace datasheet

namespace datasheet {

void frmFinal::LoadBasicBanner()
{
    components::clsPatientSearch& search = *program::components(m_program).patientSearch;
    db::Connection& connection = program::connection(m_program);
    SelectedPatient& selected = program::state<SelectedPatient>(m_program);
    QString doctor;
    if (selected.PatientType == QLatin1String("I")) {
        QString id = txtId->text();
        search.ValidateAdmission(id);
        const auto& a = search.Admission();
        RoomClassID = a.RoomClassID;
        txtRoom->setText(a.RoomID);
        txtStatus->setText(a.dischargeDate.isValid() ? QStringLiteral("DISCHARGED") : QStringLiteral("ADMITTED"));
        chart.AccountNum = a.Account.value;
        chart.AccountCompany = a.Account.Company;
        chart.AdmissionDate = a.AdmissionDate;
        chart.DischargeDate = a.dischargeDate;
        doctor = AttendingDoctorOf(connection, txtId->text());
    } else {
        auto& outPatient = search.PatientClass().clsOutPatient;
        outPatient.OpenOutPatient(txtId->text(), txtPno->text());
        RoomClassID = QStringLiteral("A");
        txtRoom->setText(QStringLiteral("OPD"));
        txtStatus->setText(QStringLiteral("OUT-PATIENT"));
        chart.AccountNum = outPatient.AccountNum;
        chart.AccountCompany.clear();
        chart.AdmissionDate = outPatient.AdmissionDate;
        chart.DischargeDate = QDateTime();
        doctor = outPatient.doctor1.Code;
    }
    selected.RoomClassID = RoomClassID;
    DoctorCode1 = doctor;
    if (const std::optional<MasterRecord> master = LoadMasterRecord(connection, txtPno->text())) {
        txtPatient->setText(master->LastName.trimmed() + QStringLiteral(", ") + master->FirstName.trimmed() + QLatin1Char(' ') +
                            master->MiddleName.trimmed());
        txtSex->setText(master->Sex);
        const QDateTime birth = master->BirthDate;
        txtAge->setText(birth.isValid() ? QString::number(text::ageInYears(birth.date(), program::session(m_program).ServerDateTime.date()))
                                        : QString());
        chart.CompleteAddress = master->Address;
    }
    txtDoctor1->setText(DoctorBannerName(connection, doctor));
}

} // namespace datasheet
