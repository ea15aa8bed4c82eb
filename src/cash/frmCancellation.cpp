/*
 * Builds the request cancellation window and cancels one paid examination request with it. The
 * constructor lays out the patient, admission and examination boxes and then calls Form_Load.
 * Form_Load reads the request whose number the opener stored in the shared CancellationRequest
 * state, fills in the exam fields, and then fills in the patient's names from the admission search
 * or from the out-patient master record. cmdSave_Click packs the shown fields and the kept revenue
 * and item ids into a Cancellation and runs CancelPaidRequest inside runSave. QueryUnload asks
 * before closing while a last name is shown, and OpenRequestCancellation chains the pick list to
 * this window.
 */
#include "cash/frmCancellation.h"
#include "cash/CashProgram.h"
#include "cash/rules/PaidRequests.h"
#include "cash/frmCashPickList.h"
#include "platform/components/Components.h"
#include "platform/components/PatientSearch.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/text/NumberText.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>

namespace cash {

// The request number is copied from the shared state when the window is built, so the opener must
// store it before the window is fetched; a later change to the state does not reach this window.
frmCancellation::frmCancellation(Program& program)
    : m_program(program), m_requestNum(program::state<CancellationRequest>(program).RequestNum)
{
    setWindowTitle(QStringLiteral("Request Cancellation Entry"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui::sizeTw(this, 7260, 3165);
    setFixedSize(size());

    const QFont arial = ui::font(QStringLiteral("Arial"), 8.25);
    // A positive length builds the box through ui::columnBox with that length, the program's
    // message box and the field name; a length of 0 gives a plain QLineEdit with no limit.
    auto box = [&](QWidget* parent, const char* name, ui::Tw at, int length, const QString& field = QString()) -> QLineEdit* {
        if (length > 0)
            return ui::columnBox(parent, name, at, length, program::box(program), field, arial);
        return ui::make<QLineEdit>(parent, name, at, QString(), arial);
    };
    auto label = [&](QWidget* parent, ui::Tw at, const QString& text) { ui::make<QLabel>(parent, "", at, text, arial); };

    fraName = ui::make<QGroupBox>(this, "fraName", {60, 0, 3540, 1335}, QStringLiteral("Patient's Name"), arial);
    label(fraName, {120, 270, 1080, 255}, QStringLiteral("Last Name "));
    txtSname = box(fraName, "txtSname", {1200, 240, 2220, 315}, 30, QStringLiteral("Last Name"));
    label(fraName, {120, 630, 1080, 255}, QStringLiteral("First Name  "));
    txtFname = box(fraName, "txtFname", {1200, 600, 2220, 315}, 30, QStringLiteral("First Name"));
    label(fraName, {120, 990, 1080, 255}, QStringLiteral("Middle Name "));
    txtMname = box(fraName, "txtMname", {1200, 960, 2220, 315}, 30, QStringLiteral("Middle Name"));

    fraAdmission = ui::make<QGroupBox>(this, "fraAdmission", {3660, 0, 3480, 1335}, QStringLiteral("Admission Information"), arial);
    label(fraAdmission, {120, 270, 1080, 255}, QStringLiteral("Admission No."));
    txtAdmNo = box(fraAdmission, "txtAdmNo", {1260, 240, 2100, 315}, 15, QStringLiteral("Admission No."));
    label(fraAdmission, {120, 630, 1080, 255}, QStringLiteral("Hospital No."));
    txtHospNo = box(fraAdmission, "txtHospNo", {1260, 600, 2100, 315}, 15, QStringLiteral("Hospital No."));
    label(fraAdmission, {120, 990, 1080, 255}, QStringLiteral("Room No."));
    txtRoomNo = box(fraAdmission, "txtRoomNo", {1260, 960, 2100, 315}, 0);
    for (QLineEdit* e : {txtSname, txtFname, txtMname, txtAdmNo, txtHospNo, txtRoomNo})
        ui::showFromStart(e);

    fraExam = ui::make<QGroupBox>(this, "fraExam", {60, 1380, 7080, 1095}, QStringLiteral("Examination"), arial);
    label(fraExam, {120, 300, 1080, 255}, QStringLiteral("Charge Slip:"));
    txtRefNum = box(fraExam, "txtRefNum", {1200, 270, 1800, 315}, 0);
    label(fraExam, {3120, 300, 900, 255}, QStringLiteral("Amount:"));
    txtAmount = box(fraExam, "txtAmount", {4020, 270, 1500, 315}, 0);
    label(fraExam, {120, 660, 1080, 255}, QStringLiteral("Exam:"));
    txtExam = box(fraExam, "txtExam", {1200, 630, 5760, 315}, 0);

    cmdSave = ui::make<QPushButton>(this, "cmdSave", {4560, 2550, 1500, 480}, QStringLiteral("&Cancel Request"), arial);
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {6120, 2550, 1020, 480});
    cmdClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmCancellation::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmCancellation::cmdClose_Click);

    // Form_Load runs inside the constructor, so the boxes are filled before the window is first
    // shown.
    Form_Load();
}

void frmCancellation::Form_Load()
{
    // When the request is not found, every box stays empty and the revenue and item ids stay
    // empty, so Save later refuses with "There is no request to cancel."
    const PaidRequest request = LoadPaidRequest(program::connection(m_program), m_requestNum);
    if (request.Found) {
        m_patientKind = request.PatientType;
        txtAdmNo->setText(request.IdNum);
        txtHospNo->setText(request.HospNum);
        txtRefNum->setText(request.RefNum);
        txtExam->setText(request.Exam);
        m_revenueId = request.RevenueID;
        m_itemId = request.ItemID;
        // The amount is shown with two decimals, so 150 reads "150.00"; the save sends this shown
        // text as AmountBox, not the number that was read.
        txtAmount->setText(text::formatNumber(request.Amount, QStringLiteral("0.00")));
    }
    // The kind is settled from the loaded kind together with the charge slip number, and this
    // happens even when no request was found.
    m_patientKind = CancellationKind(m_patientKind, txtRefNum->text());
    // A numeric admission number goes only to the admission search, and the out-patient master is
    // then never read. The names and room are filled in only if ValidateAdmission accepts the
    // number.
    if (text::isNumeric(txtAdmNo->text())) {
        components::clsPatientSearch* search = program::components(m_program).patientSearch.get();
        QString id = txtAdmNo->text();
        if (search && search->ValidateAdmission(id)) {
            const auto& admission = search->Admission();
            txtSname->setText(admission.Patient.LastName);
            txtFname->setText(admission.Patient.FirstName);
            txtMname->setText(admission.Patient.MiddleName);
            txtRoomNo->setText(admission.RoomID);
        }
        return;
    }
    // Any other number is looked up in the out-patient master under the settled kind, and a
    // patient found there has the room "OPD" shown.
    if (const std::optional<OutMasterPatient> p = LoadOutMaster(program::connection(m_program), m_patientKind, txtAdmNo->text())) {
        txtSname->setText(p->LastName);
        txtFname->setText(p->FirstName);
        txtMname->setText(p->MiddleName);
        txtRoomNo->setText(QStringLiteral("OPD"));
    }
}

void frmCancellation::cmdSave_Click()
{
    // With no request loaded there is nothing to cancel: say so and send nothing.
    if (m_requestNum.trimmed().isEmpty() || (txtRefNum->text().isEmpty() && m_itemId.isEmpty())) {
        program::box(m_program).show(QStringLiteral("There is no request to cancel."), ui::Icon::Information, ui::Buttons::Ok,
                             QStringLiteral("Message"));
        return;
    }
    // The cancellation carries the revenue and item ids kept from the load along with what the
    // boxes show.
    Cancellation c;
    c.RequestNum = m_requestNum;
    c.PatientKind = m_patientKind;
    c.AdmNo = txtAdmNo->text();
    c.HospNo = txtHospNo->text();
    c.RefNum = txtRefNum->text();
    c.RevenueID = m_revenueId;
    c.ItemID = m_itemId;
    c.AmountBox = txtAmount->text();
    c.RoomNo = txtRoomNo->text();
    // The hourglass is held only while CancelPaidRequest runs. When runSave reports a failure, the
    // window stays open with its fields as they were.
    if (!ui::runSave(program::box(m_program), program::connection(m_program), [&] {
            ui::WaitCursor hourglass;
            CancelPaidRequest(m_program, c);
        }, {QStringLiteral("Error While Canceling Request  "), ui::Icon::Critical}))
        return;
    // With the last name empty, QueryUnload answers true without asking, so a finished
    // cancellation closes without the "Abandon current entry?" question.
    txtSname->clear();
    unload();
}

void frmCancellation::cmdClose_Click()
{
    unload();
}

bool frmCancellation::QueryUnload()
{
    // A window with no last name has nothing to lose and closes at once; otherwise only a Yes
    // answer lets it close.
    if (txtSname->text().isEmpty())
        return true;
    return program::box(m_program).show(QStringLiteral("Abandon current entry?"), ui::Icon::Question, ui::Buttons::YesNo)
           == ui::Answer::Yes;
}

// The pick list runs modally first, and leaving it without Select (Valid false) opens nothing. The
// chosen number, which is column 1 of the list row, is written to the shared state before the
// window is obtained, because the window's constructor reads it from there.
void OpenRequestCancellation(Program& program)
{
    frmCancelList list(program);
    program::host(program).showModal(&list);
    if (!list.Valid)
        return;
    program::state<CancellationRequest>(program).RequestNum = list.ResultCode;
    frmCancellation& window = program::window<frmCancellation>(program);
    // The window is shown as a modeless child of the main window.
    program::host(program).showChild(&window);
}

} // namespace cash
