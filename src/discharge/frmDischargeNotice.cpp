// The discharge-notice list and the clearing of one notice.
#include "discharge/frmDischargeNotice.h"
#include "discharge/rules/DischargeNotices.h"
#include "platform/components/UserComponent.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/MainFrame.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace discharge {

QIcon NoticeStatusIcon(const QString& key)
{
    // A green tick for a cleared notice, a red flag for one still open.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("clear")) {
        p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 2.5));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else {
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
        p.drawLine(QPointF(4, 2), QPointF(4, 14));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc6, 0x28, 0x28));
        p.drawPolygon(QPolygonF({QPointF(4.5, 2.5), QPointF(13, 5.5), QPointF(4.5, 8.5)}));
    }
    return QIcon(picture);
}

namespace {

// The main window's character and notice timers, while the list is up.
void quietAnnouncement(Program& program)
{
    if (program::MainFrame* main = program::mainFrame(program))
        main->quietDischargeNotice();
}

QString general(const QVariant& value) { return value.isValid() ? ui::displayText(value) : QString(); }

} // namespace

// ---- frmDischargeNotice --------------------------------------------------------------------------------

frmDischargeNotice::frmDischargeNotice(Program& program, QWidget* owner) : ui::FixedDialog(owner), m_program(program)
{
    setWindowTitle(QStringLiteral("Discharge Notice"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSizeTw(10155, 6195);
    lvwRequest = ui::make<QTreeWidget>(this, "lvwRequest", {120, 120, 9915, 4875});
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setUniformRowHeights(true);
    lvwRequest->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwRequest->setAllColumnsShowFocus(true);
    ui::make<QLabel>(this, "lblLegend", {120, 5190, 735, 255}, QStringLiteral("Legend:"));
    imgClear = ui::make<QLabel>(this, "imgClear", {900, 5160, 255, 255});
    ui::make<QLabel>(this, "lblCleared", {1200, 5190, 855, 255}, QStringLiteral("Cleared"));
    imgOpen = ui::make<QLabel>(this, "imgOpen", {2160, 5160, 255, 255});
    ui::make<QLabel>(this, "lblNotCleared", {2460, 5190, 1095, 255}, QStringLiteral("Not Cleared"));
    cmdPrint = ui::make<QPushButton>(this, "cmdPrint", {5760, 5160, 1335, 420}, QStringLiteral("&Print"), ui::Enter::NeverPresses);
    cmdPrint->setVisible(false);
    cmdSelect = ui::make<QPushButton>(this, "cmdSelect", {7260, 5160, 1335, 420}, QStringLiteral("&Select"), ui::Enter::NeverPresses);
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {8700, 5160, 1335, 420}, QStringLiteral("&Close"), ui::Enter::NeverPresses);
    setCancelButton(cmdClose);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmDischargeNotice::cmdSelect_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmDischargeNotice::cmdClose_Click);
    ui::tabOrder({lvwRequest, cmdSelect, cmdClose});
    Form_Load();
}

frmDischargeNotice::~frmDischargeNotice() = default;

QString frmDischargeNotice::IdNum() const { return program::state<NoticeListResult>(m_program).IdNum; }
bool frmDischargeNotice::Valid() const { return program::state<NoticeListResult>(m_program).Valid; }

void frmDischargeNotice::Form_Load()
{
    quietAnnouncement(m_program);
    NoticeListResult& result = program::state<NoticeListResult>(m_program);
    result.IdNum.clear();
    result.Valid = false;

    ui::WaitCursor wait;
    const QList<NoticeListRow> notices = LoadDischargeNotices(program::connection(m_program));
    lvwRequest->clear();
    lvwRequest->setColumnCount(5);
    lvwRequest->setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"), QStringLiteral("Adm. #"),
                                 QStringLiteral("Discharge Nurse"), QStringLiteral("Notice Time")});
    lvwRequest->header()->resizeSection(0, ui::px(3000));
    lvwRequest->header()->resizeSection(4, ui::px(2100));
    const QIcon clear = NoticeStatusIcon(QStringLiteral("clear"));
    const QIcon open = NoticeStatusIcon(QStringLiteral("open"));
    QList<QTreeWidgetItem*> items;
    items.reserve(notices.size());
    for (const NoticeListRow& notice : notices) {
        auto* item = new QTreeWidgetItem(
            QStringList{notice.PatientName, notice.RoomID, notice.IdNum, notice.DischargeNurse, general(notice.noticedate)});
        item->setIcon(0, notice.cleared ? clear : open);
        items << item;
    }
    lvwRequest->addTopLevelItems(items);
    imgClear->setPixmap(clear.pixmap(16, 16));
    imgOpen->setPixmap(open.pixmap(16, 16));
}

void frmDischargeNotice::cmdSelect_Click()
{
    QTreeWidgetItem* row = lvwRequest->currentItem();
    if (!row || !row->isSelected())
        return;
    NoticeListResult& result = program::state<NoticeListResult>(m_program);
    result.IdNum = row->text(2);
    result.Valid = true;
    Form_Unload();
}

void frmDischargeNotice::cmdClose_Click()
{
    NoticeListResult& result = program::state<NoticeListResult>(m_program);
    result.IdNum.clear();
    result.Valid = false;
    Form_Unload();
}

void frmDischargeNotice::closeEvent(QCloseEvent* event)
try {
    event->accept();
    Form_Unload();
} catch (...) {
    ui::handlerFailed();
}

void frmDischargeNotice::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // However the list closes, the main window's notice check may run again.
    if (program::MainFrame* main = program::mainFrame(m_program))
        main->resumeDischargeNoticeCheck();
    unload();
}

// ---- frmClearPatient ---------------------------------------------------------------------------------------

frmClearPatient::frmClearPatient(Program& program, const QString& idNum, QWidget* owner)
    : ui::FixedDialog(owner), m_program(program), m_idNum(idNum)
{
    build();
    Form_Load();
}

frmClearPatient::~frmClearPatient() = default;

void frmClearPatient::build()
{
    setWindowTitle(QStringLiteral("Clear Patient"));
    // A fixed tool window without a control box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSizeTw(9015, 7275);
    auto* banner = ui::make<QLabel>(this, "lblBanner", {120, 60, 8775, 495}, QStringLiteral("Clear Patient for Discharge"));
    banner->setFont(ui::font(QStringLiteral("Arial"), 14, true));
    const auto box = [](QWidget* parent, const char* name, const char* label, ui::Tw at, int labelWidth) {
        if (*label)
            ui::make<QLabel>(parent, "", {at.left - labelWidth, at.top + 30, labelWidth - 60, 255}, QString::fromLatin1(label));
        return ui::displayBox(parent, name, at);
    };

    auto* fraName = ui::make<QGroupBox>(this, "fraName", {120, 600, 8775, 735}, QStringLiteral("Patient's Name"));
    // The last-name box is not locked; what is typed there is not used.
    txtSname = ui::make<QLineEdit>(fraName, "txtSname", {120, 300, 2820, 315});
    txtFname = box(fraName, "txtFname", "", {3000, 300, 2820, 315}, 0);
    txtMname = box(fraName, "txtMname", "", {5880, 300, 2775, 315}, 0);

    auto* fraHospital = ui::make<QGroupBox>(this, "fraHospital", {120, 1380, 8775, 1215}, QStringLiteral("Hospital Information"));
    txtHospNo = box(fraHospital, "txtHospNo", "Hospital No.", {1440, 300, 1455, 315}, 1320);
    txtAdmNo = box(fraHospital, "txtAdmNo", "Admission No.", {4200, 300, 1455, 315}, 1260);
    txtRoomNo = box(fraHospital, "txtRoomNo", "Room No.", {7200, 300, 1455, 315}, 1020);
    txtAdmDate = box(fraHospital, "txtAdmDate", "Admission Date", {1440, 720, 2535, 315}, 1320);
    txtDoctor = box(fraHospital, "txtDoctor", "Attending Doctor", {5520, 720, 3135, 315}, 1500);

    auto* fraNotice = ui::make<QGroupBox>(this, "fraNotice", {120, 2640, 8775, 1935}, QStringLiteral("Notice Information"));
    txtNoticeDate = box(fraNotice, "txtNoticeDate", "Notice Date/Time ", {1560, 300, 2535, 315}, 1440);
    txtOrderDate = box(fraNotice, "txtOrderDate", "Order Date/Time ", {5880, 300, 2775, 315}, 1560);
    txtDischargeNurse = box(fraNotice, "txtDischargeNurse", "Discharge Nurse", {1560, 720, 3855, 315}, 1440);
    ui::make<QLabel>(fraNotice, "", {120, 1170, 1380, 255}, QStringLiteral("Remarks"));
    txtRemarks = ui::make<QPlainTextEdit>(fraNotice, "txtRemarks", {1560, 1140, 7095, 675});
    txtRemarks->setReadOnly(true);

    auto* fraClearing = ui::make<QGroupBox>(this, "fraClearing", {120, 4620, 8775, 1935}, QStringLiteral("Clearing Information"));
    txtClearedBy = box(fraClearing, "txtClearedBy", "Cleared by:", {1560, 300, 3855, 315}, 1440);
    txtClearDate = box(fraClearing, "txtClearDate", "Cleared Date:", {6600, 300, 2055, 315}, 1140);
    ui::make<QLabel>(fraClearing, "", {120, 750, 1380, 255}, QStringLiteral("Remarks"));
    txtClearRemarks = ui::columnMemo(fraClearing, "txtClearRemarks", {1560, 720, 7095, 1095}, kClearRemarksLength,
                                     program::box(m_program), QStringLiteral("Remarks"));
    txtClearRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtClearRemarks->setTabChangesFocus(true);

    cmdSave = ui::make<QPushButton>(this, "cmdSave", {6000, 6660, 1335, 420}, QStringLiteral("&Save"), ui::Enter::NeverPresses);
    cmdIgnore = ui::make<QPushButton>(this, "cmdIgnore", {7440, 6660, 1335, 420}, QStringLiteral("&Ignore"), ui::Enter::NeverPresses);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmClearPatient::cmdSave_Click);
    ui::connect(cmdIgnore, &QPushButton::clicked, this, &frmClearPatient::cmdIgnore_Click);
    ui::tabOrder({txtSname, txtClearRemarks, cmdSave, cmdIgnore});
}

void frmClearPatient::Form_Load()
{
    const std::optional<NoticePatient> notice = LoadNoticePatient(program::connection(m_program), m_idNum);
    if (!notice) {
        // Nothing to clear: Save has no notice to act on.
        cmdSave->setEnabled(false);
        return;
    }
    txtSname->setText(notice->LastName);
    txtFname->setText(notice->FirstName);
    txtMname->setText(notice->MiddleName);
    txtHospNo->setText(notice->HospNum);
    txtAdmNo->setText(notice->IdNum);
    txtAdmDate->setText(general(notice->AdmDate));
    txtDoctor->setText(notice->Doctor);
    txtRoomNo->setText(notice->RoomID);
    txtNoticeDate->setText(general(notice->noticedate));
    txtOrderDate->setText(general(notice->OrderedDate));
    txtDischargeNurse->setText(notice->DischargeNurse);
    txtRemarks->setPlainText(notice->remarks);
    for (QLineEdit* b : {txtFname, txtMname, txtHospNo, txtAdmNo, txtAdmDate, txtDoctor, txtRoomNo, txtNoticeDate, txtOrderDate,
                         txtDischargeNurse})
        b->setCursorPosition(0);
    const auto* user = program::session(m_program).CurrentUser.get();
    if (!notice->clearedBy)
        txtClearedBy->setText(QStringLiteral("(") + (user ? user->EmployeeCode() : QString()) + QStringLiteral(") ")
                              + (user ? user->EmployeeName() : QString()));
    else
        txtClearedBy->setText(*notice->clearedBy);
    if (!notice->cleared()) {
        txtClearDate->setText(QStringLiteral("For clearing"));
        return;
    }
    txtClearDate->setText(general(notice->ClearDate));
    txtClearRemarks->setText(notice->ClearRemarks);
    txtClearRemarks->setReadOnly(true);
    cmdSave->setEnabled(false);
    cmdIgnore->setText(QStringLiteral("&Close"));
}

void frmClearPatient::cmdSave_Click()
{
    const QString employee = program::session(m_program).CurrentUser ? program::session(m_program).CurrentUser->EmployeeCode() : QString();
    db::Connection& connection = program::connection(m_program);
    // A failure keeps the window and the remarks typed.
    if (!ui::runSave(program::box(m_program), connection, [&] {
            ui::WaitCursor wait;
            ClearPatientForDischarge(connection, txtAdmNo->text(), employee, txtClearRemarks->text());
        }, {QStringLiteral("The patient was not cleared for discharge: "), ui::Icon::Critical}))
        return;
    program::box(m_program).show(QStringLiteral("Patient has been cleared for discharge."), ui::Icon::Information, ui::Buttons::Ok);
    finish();
}

void frmClearPatient::cmdIgnore_Click() { finish(); }

void frmClearPatient::finish()
{
    m_unloaded = true;
    unload();
}

} // namespace discharge
