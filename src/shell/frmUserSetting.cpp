#include "shell/frmUserSetting.h"
#include "platform/components/UserComponent.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "platform/program/EmployeeRights.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "shell/frmUserSearching.h"
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

frmUserSetting::frmUserSetting(Program& program, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_program(program)
{
    setWindowTitle(QStringLiteral("  User Setting"));
    setModal(true);
    ui::sizeTw(this, 8475, 5655);
    setFixedSize(size());
    setStyleSheet(QStringLiteral("frmUserSetting { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                 " stop:0 #f4f7fb, stop:1 #c9d6e6); }"));

    vkLabel1 = ui::make<QLabel>(this, "vkLabel1", {120, 480, 2055, 375}, QStringLiteral("Search Employee "));
    vkLabel1->setFont(ui::font(QStringLiteral("Verdana"), 9.75, true));
    txtSeach = ui::make<QLineEdit>(this, "txtSeach", {2160, 480, 855, 375});
    txtEmpName = ui::displayBox(this, "txtEmpName", {3000, 480, 3975, 375});
    // Outside the visible area: Enter in the search box does the search.
    cmdSearch = ui::make<QPushButton>(this, "cmdSearch", {9720, 1560, 1695, 405}, QStringLiteral("Search"), ui::Enter::NeverPresses);
    txtEmpID = ui::displayBox(this, "txtEmpID", {10320, 2280, 1095, 405});
    ui::outOfReach({cmdSearch, txtEmpID});

    vkFrame1 = ui::make<QGroupBox>(this, "vkFrame1", {240, 1200, 7935, 3135}, QStringLiteral("Options"));
    struct Box { QCheckBox** member; const char* name; const char* caption; };
    const Box boxes[] = {
        {&chkCashAssessment, "chkCashAssessment", "Cash Assessment"}, {&chkNurseActivity, "chkNurseActivity", "Nursing Activity"},
        {&chkPostCharge, "chkPostCharge", "Post Charge"},             {&chkCsr, "chkCsr", "CSR Request"},
        {&chkPh, "chkPh", "Pharmacy Request"},                        {&chkMaintenance, "chkMaintenance", "Maintenance"},
        {&chkReports, "chkReports", "Reports"},                       {&chkReceivable, "chkReceivable", "Receivable Entry"},
        {&chkPatientLedger, "chkPatientLedger", "Patient Ledger"},    {&chkCancelCharges, "chkCancelCharges", "Cancel Charges"},
    };
    for (int i = 0; i < 10; ++i) {
        auto* c = ui::make<QCheckBox>(vkFrame1, boxes[i].name, {i < 5 ? 480 : 4320, 240 + (i % 5) * 360, 3000, 315},
                                      QString::fromLatin1(boxes[i].caption));
        c->setEnabled(false);
        *boxes[i].member = c;
    }
    chkAll = ui::make<QCheckBox>(vkFrame1, "chkAll", {6000, 2520, 1815, 495}, QStringLiteral("Select All"));
    chkAll->setEnabled(false);
    vkFrame1->setEnabled(false);

    cmdSave = ui::make<QPushButton>(this, "cmdSave", {4800, 4680, 1575, 615}, QStringLiteral("&Save"), ui::Enter::NeverPresses);
    cmdSave->setEnabled(false);
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {6480, 4680, 1575, 615}, QStringLiteral("&Close"), ui::Enter::NeverPresses);

    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmUserSetting::cmdSearch_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmUserSetting::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    ui::connect(chkAll, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox* c : rightBoxes())
            c->setChecked(on);
    });
    txtSeach->installEventFilter(this);

    if (owner)
        move(owner->geometry().center() - rect().center());
}

QList<QCheckBox*> frmUserSetting::rightBoxes() const
{
    return {chkCashAssessment, chkNurseActivity, chkPostCharge, chkCsr, chkPh,
            chkMaintenance, chkReports, chkReceivable, chkPatientLedger, chkCancelCharges};
}

UserRights frmUserSetting::ticked() const
{
    UserRights r;
    r.isCashAssessment = chkCashAssessment->isChecked();
    r.isNurseActivity = chkNurseActivity->isChecked();
    r.isPostCharge = chkPostCharge->isChecked();
    r.isCSRReqeust = chkCsr->isChecked();
    r.isPHRequest = chkPh->isChecked();
    r.isMaintenance = chkMaintenance->isChecked();
    r.isReports = chkReports->isChecked();
    r.isReceivableEntry = chkReceivable->isChecked();
    r.isPatientLedger = chkPatientLedger->isChecked();
    r.isCancelCharges = chkCancelCharges->isChecked();
    return r;
}

void frmUserSetting::showRights(const UserRights& r)
{
    const bool flags[] = {r.isCashAssessment, r.isNurseActivity, r.isPostCharge, r.isCSRReqeust, r.isPHRequest,
                          r.isMaintenance, r.isReports, r.isReceivableEntry, r.isPatientLedger, r.isCancelCharges};
    const QList<QCheckBox*> boxes = rightBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(flags[i]);
}

void frmUserSetting::Form_Activate()
{
    // An employee without a rights row shows no ticks (not the previous employee's).
    showRights(program::LoadUserRights(m_program, txtEmpID->text()));
    if (!txtEmpID->text().isEmpty()) {
        cmdSave->setEnabled(true);
        vkFrame1->setEnabled(true);
        for (QCheckBox* c : rightBoxes())
            c->setEnabled(true);
        chkAll->setEnabled(true);
    }
}

// The editor becomes active again when it opens and when the search window closes
// (cmdSearch_Click); a message box or another program taking the focus for a while does not
// count, so the unsaved ticks stay.
void frmUserSetting::showEvent(QShowEvent* event)
try {
    QDialog::showEvent(event);
    Form_Activate();
} catch (...) {
    ui::handlerFailed();
}

bool frmUserSetting::eventFilter(QObject* watched, QEvent* event)
try {
    if (watched == txtSeach) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                cmdSearch_Click();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            txtSeach->setText(txtSeach->text().trimmed());
        }
    }
    return QDialog::eventFilter(watched, event);
} catch (...) {
    return ui::handlerFailed();
}

void frmUserSetting::cmdSearch_Click()
{
    {
        frmUserSearching search(m_program, *this);
        ui::named(search);
        program::host(m_program).showModal(&search);
    }
    // Back from the search window: the editor is active again.
    Form_Activate();
}

void frmUserSetting::cmdSave_Click()
{
    const QString id = txtEmpID->text().trimmed();
    if (id.isEmpty()) {
        program::box(m_program).show(QStringLiteral("Please select an employee."), ui::Icon::Information, ui::Buttons::Ok,
                             QStringLiteral("Message"));
        return;
    }
    // A failure shows the server's description alone.
    if (ui::runSave(program::box(m_program), program::connection(m_program), [&] { program::SaveUserSetting(m_program, txtEmpID->text(), ticked()); }))
        program::box(m_program).show(QStringLiteral("User Settings Successfully Saved! "), ui::Icon::Information, ui::Buttons::Ok,
                             QStringLiteral("Message"));
    // The signed-in employee's rights, so that a change to one's own shows at once.
    if (const auto& user = program::session(m_program).CurrentUser)
        program::ApplyUserRights(m_program, user->EmployeeCode());
}

} // namespace shell
