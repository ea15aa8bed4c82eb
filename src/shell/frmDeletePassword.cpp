/*
 * Gates the user-rights editor and the System Settings window behind the supervisor password. The
 * caller sets GetForm before showing the modal dialog. Every show or activation clears DeleteOK
 * and puts focus in the masked box. On Enter, the typed text is compared with SupervisorPassword,
 * which is read afresh on each try. A mismatch is counted in the run-wide SupervisorPasswordTries,
 * which may make the user wait, and the text stays selected. A match reports success to that
 * counter, accepts the dialog, sets DeleteOK and opens the window GetForm names as a modal child
 * of this dialog's parent.
 */
#include "shell/frmDeletePassword.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "pricing/frmOPDsettings.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramState.h"
#include "shell/frmUserSetting.h"
#include "platform/program/rules/Settings.h"
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

// The password is read from the database on every call, so a change on the server takes effect on
// the next Enter without reopening the dialog.
QString SupervisorPassword(Program& program)
{
    return program::supervisorPassword(program::connection(program));
}

frmDeletePassword::frmDeletePassword(Program& program, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_program(program)
{
    setWindowTitle(QStringLiteral("Password"));
    setModal(true);
    // Twips again; the frame and button below are placed in twips inside this 5370 by 1095 area.
    ui::sizeTw(this, 5370, 1095);
    setFixedSize(size());

    fraPassword = ui::make<QFrame>(this, "fraPassword", {180, 120, 3495, 735});
    fraPassword->setFrameShape(QFrame::Box);
    fraPassword->setStyleSheet(QStringLiteral("QFrame#fraPassword { background: #C0C0C0; }"));
    txtPassword = new QLineEdit(fraPassword);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    // Each typed character shows as a bullet, drawn in a 12-point font that has one (the
    // workstations' symbol font may not be there, or may draw nothing for it).
    txtPassword->setFont(ui::font(QStringLiteral("Verdana"), 12));
    txtPassword->setEchoMode(QLineEdit::Password);
    ui::placeTw(txtPassword, 120, 240, 3255, 345);
    cmdEnter = ui::make<QPushButton>(this, "cmdEnter", {3720, 180, 1335, 675}, QStringLiteral("&Enter"));
    cmdEnter->setFont(ui::font(QStringLiteral("MS Sans Serif"), 8.25, true));
    // Being the default button, Enter pressed in the password box clicks it.
    cmdEnter->setDefault(true);
    ui::connect(cmdEnter, &QPushButton::clicked, this, &frmDeletePassword::cmdEnter_Click);

    // Centred on the owner window itself, unlike the About dialog, which centres on the owner's
    // screen.
    if (owner)
        move(owner->geometry().center() - rect().center());
}

void frmDeletePassword::showEvent(QShowEvent* event)
try {
    QDialog::showEvent(event);
    Form_Activate();
} catch (...) {
    ui::handlerFailed();
}

// Activation can come back without a new show, for example after the refusal message box closes.
// Form_Activate then clears DeleteOK again and returns focus to the box.
void frmDeletePassword::changeEvent(QEvent* event)
try {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
} catch (...) {
    ui::handlerFailed();
}

void frmDeletePassword::Form_Activate()
{
    DeleteOK = false;
    txtPassword->setFocus();
}

void frmDeletePassword::cmdEnter_Click()
{
    const QString expected = SupervisorPassword(m_program);
    // The counter lives in program state rather than in this dialog, so refusals carry over when
    // the dialog is closed and opened again.
    security::FailedTries& tries = program::state<SupervisorPasswordTries>(m_program).tries;
    // An empty expected password refuses everything, even an empty box. Without this test, an
    // empty typed text would match an unset password.
    if (expected.isEmpty() || txtPassword->text() != expected) {
        // A guess cannot follow while the refusal waits.
        setEnabled(false);
        tries.refused();
        setEnabled(true);
        program::box(m_program).show(QStringLiteral("Password not valid!"), ui::Icon::Information, ui::Buttons::Ok);
        // The refused text stays, selected, so the next try replaces it instead of adding to it.
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }
    // The counter is told of the success before the dialog closes, so the run of refusals it
    // tracks no longer holds.
    tries.accepted();
    accept();
    // DeleteOK is set after accept(), so a caller reading it once the dialog has closed sees true
    // only for a matched password.
    DeleteOK = true;
    // Any GetForm other than 2 or 3, including the default 0, only accepts and sets DeleteOK,
    // leaving the caller to act.
    if (GetForm == 2) {
        // The opened window lives on this stack frame, so showModal must not return before it
        // closes. It takes this dialog's parent as owner because this dialog is already accepted.
        frmUserSetting editor(m_program, parentWidget());
        ui::named(editor);
        program::host(m_program).showModal(&editor);
    } else if (GetForm == 3) {
        pricing::frmOPDsettings settingsWindow(m_program, parentWidget());
        ui::named(settingsWindow);
        program::host(m_program).showModal(&settingsWindow);
    }
}

} // namespace shell
