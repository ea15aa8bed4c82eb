/*
 * Lists the patients with receivable accounts in a fixed child window of the main window, searched
 * by last name or by ID number, and makes the clicked patient the program's current patient. The
 * constructor builds the controls, has the host adopt the widget into a frame and filters that
 * frame's events. Form_Load places the frame, binds the full list and turns receivable mode on.
 * m_unloading and m_placing gate the filter: a Close passes only once an unload has set
 * m_unloading, and a move passes only while the code itself places the frame.
 */
#include "receivables/frmReceivableEntry.h"
#include "platform/program/CurrentPatient.h"
#include "receivables/rules/ReceivableAccount.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "platform/program/UserRights.h"
#include "platform/program/MainFrame.h"
#include "platform/program/PatientGates.h"
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>

namespace receivables {

namespace {

const QString kFormat = QStringLiteral(
    "  |<Idnum.# |<Hospnum #|< PatientName    |<AdmDate |<DcrDate |<PatientType |<BillingDate |< DoctorID |< DoctorName ");

// Where the window stands in the main window's client area, in twips.
constexpr int kLeft = 1000, kTop = 1000, kWidth = 12660, kHeight = 7410;

} // namespace

// Made without a parent; the host's adopt below gives it its frame.
frmReceivableEntry::frmReceivableEntry(Program& program) : QWidget(nullptr), m_program(program)
{
    setWindowTitle(QStringLiteral("Receivable Entry List"));
    setAutoFillBackground(true);
    const QFont verdana = ui::font(QStringLiteral("Verdana"), 8.25, true);
    lblSearch = ui::make<QLabel>(this, "lblSearch", {30, 210, 2490, 255}, QStringLiteral("Search Patient LastName :"), verdana);
    txtSearch = ui::make<QLineEdit>(this, "txtSearch", {2520, 180, 2700, 315});
    cmdSearch = ui::make<QPushButton>(this, "cmdSearch", {5280, 150, 900, 375}, QStringLiteral("Seach"), ui::Enter::NeverPresses);
    lblSearchbyIdnum = ui::make<QLabel>(this, "lblSearchbyIdnum", {6480, 210, 2200, 255}, QStringLiteral("Search Patient Idnum :"),
                                        verdana);
    txtSearchbyIdnum = ui::make<QLineEdit>(this, "txtSearchbyIdnum", {8700, 180, 2100, 315});
    cmdSearchIdnum = ui::make<QPushButton>(this, "cmdSearchIdnum", {10860, 150, 900, 375}, QStringLiteral("Seach"), ui::Enter::NeverPresses);
    MSHFlexList = ui::make<ui::FlexGrid>(this, "MSHFlexList", {120, 660, 12240, 5460});
    MSHFlexList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {11160, 6240, 1200, 420}, QStringLiteral("&Close"), ui::Enter::NeverPresses);
    ui::tabOrder({txtSearch, cmdSearch, txtSearchbyIdnum, cmdSearchIdnum, MSHFlexList, cmdClose});

    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmReceivableEntry::cmdSearch_Click);
    ui::connect(cmdSearchIdnum, &QPushButton::clicked, this, &frmReceivableEntry::cmdSearchIdnum_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmReceivableEntry::cmdClose_Click);
    // Enter runs the search of its own box only.
    ui::onEnter(txtSearch, [this] { cmdSearch_Click(); });
    ui::onEnter(txtSearchbyIdnum, [this] { cmdSearchIdnum_Click(); });
    // cellClicked fires on a mouse click only, so moving through rows with the keys picks no
    // patient.
    ui::connect(MSHFlexList, &QTableWidget::cellClicked, this, [this] { MSHFlexList_Click(); });

    // A child window of the main window, without a control box, that the user cannot move.
    m_frame = program::host(m_program).adopt(this, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Without a frame the filter is not installed and Form_Load sizes the widget itself.
    if (m_frame) {
        m_frame->setObjectName(QStringLiteral("frmReceivableEntryFrame"));
        m_frame->installEventFilter(this);
    }
    try {
        Form_Load();
    } catch (...) {
        // A list that could not be loaded leaves no empty frame in the main window.
        m_unloading = true;
        program::host(m_program).release(this);
        m_frame = nullptr;
        throw;
    }
}

frmReceivableEntry::~frmReceivableEntry() = default;

void frmReceivableEntry::Form_Load()
{
    // 1. Its place in the main window's client area.
    if (m_frame) {
        // m_placing stays true only for this setGeometry, so the filter does not treat it as a
        // user's move.
        const QScopedValueRollback<bool> placing(m_placing, true);
        m_frame->setGeometry(ui::px(kLeft), ui::px(kTop), ui::px(kWidth), ui::px(kHeight));
    } else {
        resize(ui::px(kWidth), ui::px(kHeight));
    }
    // 2.
    InitGrid();
    MSHFlexList->bind(ReceivablePatients(program::connection(m_program)));
    formatHeaders();   // the format string's headers over the bound rows
    // 3, 4.
    program::state<ChargeContext>(m_program).ReceivableMode = true;
    switchWorkButtonsOff();
}

void frmReceivableEntry::InitGrid()
{
    MSHFlexList->clearCells();
    // A header and one blank row, which is why MSHFlexList_Click skips a row with no numbers.
    MSHFlexList->setRows(2);
    formatHeaders();
}

void frmReceivableEntry::formatHeaders()
{
    MSHFlexList->setFormatString(kFormat);
    MSHFlexList->setCols(10);
    // Column 0 is 0 twips wide, hiding it; the numbers and name follow in columns 1 to 3.
    const int widths[] = {0, 1200, 1300, 4500, 2500, 2500, 2500, 2500, 2500, 2500};
    for (int c = 0; c < 10; ++c)
        MSHFlexList->setColWidthTw(c, widths[c]);
}

void frmReceivableEntry::showFound(const std::function<db::Recordset(db::Connection&)>& search)
{
    InitGrid();
    const db::Recordset rs = search(program::connection(m_program));
    // An empty result leaves the grid as InitGrid left it: header and one blank row.
    if (!rs.isEmpty()) {
        MSHFlexList->bind(rs);
        formatHeaders();
    }
    MSHFlexList->viewport()->update();
}

void frmReceivableEntry::cmdSearch_Click()
{
    const QString text = txtSearch->text();
    // The text is captured by reference; showFound runs the search before returning, while text
    // still lives.
    showFound([&text](db::Connection& c) { return ReceivablePatientsByName(c, text); });
}

void frmReceivableEntry::cmdSearchIdnum_Click()
{
    const QString text = txtSearchbyIdnum->text();
    showFound([&text](db::Connection& c) { return ReceivablePatientsByIdNum(c, text); });
}

void frmReceivableEntry::MSHFlexList_Click()
{
    const int row = MSHFlexList->Row();
    // Row 0 is the header and holds no patient.
    if (row < 1)
        return;
    auto cell = [&](int col) { return MSHFlexList->TextMatrix(row, col); };
    // The blank row of an empty list holds no patient: the banner stays as it is.
    if (cell(1).trimmed().isEmpty() && cell(2).trimmed().isEmpty())
        return;
    // By kFormat's order: column 1 the ID number, 2 the hospital number, 3 the name, 6 the patient
    // kind and 7 the billing date.
    IdNum = cell(1);
    HospNum = cell(2);
    PatientName = cell(3);
    PatientType = cell(6);
    program::MainFrame* main = program::mainFrame(m_program);
    // Without a main frame the fields above are set but no current patient is.
    if (!main)
        return;
    // The billing date goes with the patient: Post Charge judges the account by it.
    program::setCurrentPatient(m_program, {HospNum, IdNum, PatientName, PatientType, cell(7)});
    main->setBannerVisible(true);
    main->setPostChargeCaption(QStringLiteral("Receivable Entry"));
    // The work buttons are switched off again after the banner changes.
    switchWorkButtonsOff();
}

void frmReceivableEntry::switchWorkButtonsOff()
{
    if (program::MainFrame* main = program::mainFrame(m_program))
        main->switchOffForReceivableEntry();
}

void frmReceivableEntry::cmdClose_Click()
{
    program::EndReceivableEntry(m_program);
    // Set before release so the frame's Close passes the filter.
    m_unloading = true;
    program::host(m_program).release(this);
    m_frame = nullptr;
    hide();
    // The unloader is called only when one has been set.
    if (m_unloader)
        m_unloader();
}

void frmReceivableEntry::showInFront()
{
    if (m_frame) {
        m_frame->show();
        m_frame->raise();
        // The frame is also made the active subwindow when it sits in an MDI area.
        if (QMdiArea* area = m_frame->mdiArea())
            area->setActiveSubWindow(m_frame);
    }
    program::host(m_program).showModeless(this);
    raise();
}

bool frmReceivableEntry::eventFilter(QObject* watched, QEvent* event)
try {
    // Only the frame's events are judged; once m_frame is null everything passes through.
    if (watched == m_frame && m_frame) {
        // No control box: only Close unloads the window.
        if (event->type() == QEvent::Close && !m_unloading) {
            event->ignore();
            return true;
        }
        // Not movable: a move by the user is taken back.
        if (event->type() == QEvent::Move && !m_placing && m_frame->pos() != QPoint(ui::px(kLeft), ui::px(kTop))) {
            const QScopedValueRollback<bool> placing(m_placing, true);
            m_frame->move(ui::px(kLeft), ui::px(kTop));
        }
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    // Any exception in the filter ends here, and the filter returns what handlerFailed returns.
    return ui::handlerFailed();
}

} // namespace receivables
