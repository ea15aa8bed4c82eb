#include "platform/program/frmUserValidation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SecondUserCheck.h"
#include "platform/program/SharedState.h"
#include "platform/text/SettingsFile.h"
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>

namespace program {

namespace {

constexpr int kDesignedWidthTw = 5400;
constexpr int kDesignedHeightTw = 2130;
// Caption and borders of a fixed dialog, for windows whose frame the platform does not report.
constexpr int kFrameTw = 510;

const QString kTitle = QStringLiteral("Message");

// The dialog is shown for every line a nurse confirms: it is coloured through palettes, which
// cost nothing to apply, rather than style sheets.
void colour(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

QFrame* panel(QWidget* parent, const char* name, ui::Tw at)
{
    auto* f = ui::make<QFrame>(parent, name, at);
    f->setFrameShape(QFrame::NoFrame);
    f->setAutoFillBackground(true);
    colour(f, QPalette::Window, QColor(0xE5, 0xE5, 0xE5));
    return f;
}

QLabel* heading(QWidget* parent, int index, const QString& text, ui::Tw at, double points, Qt::GlobalColor textColour)
{
    auto* label = ui::make<QLabel>(parent, QStringLiteral("lblHeading(%1)").arg(index), at, text, ui::font(QStringLiteral("Verdana"), points));
    colour(label, QPalette::WindowText, textColour);
    return label;
}

// Typed access codes show as asterisks, whatever the platform's own mask character.
class AsteriskMask : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

QStyle* asteriskMask()
{
    static QPointer<AsteriskMask> style;
    if (!style) {
        style = new AsteriskMask;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

frmUserValidation::frmUserValidation(Program& program, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_program(program)
{
    setWindowTitle(QStringLiteral("User Validation"));
    setModal(true);
    setAutoFillBackground(true);
    colour(this, QPalette::Window, Qt::white);
    ui::sizeTw(this, kDesignedWidthTw, kDesignedHeightTw);

    shpLogin = panel(this, "shpLogin", {240, 120, 4965, 1875});
    Shape1 = panel(this, "Shape1", {240, 2160, 4965, 1275});
    lblHeading[1] = heading(this, 1, QStringLiteral("Please sign in to validate user..."), {360, 300, 4935, 375}, 9.75, Qt::black);
    lblHeading[1]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblHeading[2] = heading(this, 2, QStringLiteral("User Code / ID"), {900, 870, 1785, 375}, 9, Qt::blue);
    lblHeading[3] = heading(this, 3, QStringLiteral("User Password"), {900, 1380, 1785, 375}, 9, Qt::blue);
    // It ends where the reason box begins, which would otherwise cover its lower half.
    lblHeading[0] = heading(this, 0, QStringLiteral("Reason :"), {480, 2280, 1785, 240}, 9, Qt::blue);

    txtUserID = ui::make<QLineEdit>(this, "txtUserID", {2580, 810, 1695, 375}, QString(), ui::font(QStringLiteral("Arial"), 14.25));
    colour(txtUserID, QPalette::Text, Qt::blue);
    txtAccessCode = ui::make<QLineEdit>(this, "txtAccessCode", {2580, 1320, 1695, 360});
    txtAccessCode->setEchoMode(QLineEdit::Password);
    txtAccessCode->setStyle(asteriskMask());
    // The reason is stored with the revoked charge, in a column of 200 characters.
    txtReason = ui::columnBox(this, "txtReason", {600, 2520, 4335, 570}, 200, program::box(program), QStringLiteral("Reason"),
                              ui::font(QStringLiteral("Arial"), 14.25));
    colour(txtReason, QPalette::Text, Qt::blue);

    // Below the visible area at both heights; the keyboard does their work.
    cmdOK = ui::make<QPushButton>(this, "cmdOK", {2520, 4320, 1335, 735});
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {3960, 4320, 1335, 735});
    for (QPushButton* b : {cmdOK, cmdClose}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    ui::connect(cmdOK, &QPushButton::clicked, this, &frmUserValidation::txtReason_Enter);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmUserValidation::escape);

    setTabOrder(txtUserID, txtAccessCode);
    setTabOrder(txtAccessCode, txtReason);
    for (QLineEdit* box : {txtUserID, txtAccessCode, txtReason})
        box->installEventFilter(this);
    prepare(owner, false);
}

void frmUserValidation::prepare(QWidget* owner, bool askReason)
{
    if (parentWidget() != owner)
        setParent(owner, windowFlags());
    txtUserID->clear();
    txtAccessCode->clear();
    txtReason->clear();
    ui::sizeTw(this, kDesignedWidthTw, kDesignedHeightTw);
    if (askReason)
        setOuterHeightTw(4020);
    // Below the designed height unless a reason is asked: Tab must not reach it unseen.
    txtReason->setVisible(askReason);
    txtUserID->setFocus();

    // Each showing starts without an approval, so that no caller acts on an earlier one.
    UserValidation& v = program::state<UserValidation>(m_program);
    v.ValidationOK = false;
    v.ValidatedUserId.clear();
    v.ValidationReason.clear();

    if (owner)
        move(owner->geometry().center() - rect().center());
}

bool frmUserValidation::Ask(Program& program, bool askReason)
{
    UserValidation& v = program::state<UserValidation>(program);
    v.AskReason = askReason;
    // The window is made once and shown afresh for every confirmation: a nurse cancelling a
    // slip line by line confirms each line.
    frmUserValidation& window = program::window<frmUserValidation>(program);
    window.prepare(program::mainWidget(program), askReason);
    program::host(program).showModal(&window);
    v.AskReason = false;
    return v.ValidationOK;
}

void frmUserValidation::setOuterHeightTw(int twips)
{
    int frame = frameGeometry().height() - height();
    if (frame <= 0)
        frame = ui::px(kFrameTw);
    resize(width(), qMax(0, ui::px(twips) - frame));
}

bool frmUserValidation::eventFilter(QObject* watched, QEvent* event)
try {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        escape();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (watched == txtAccessCode)
        txtAccessCode_Enter();
    else if (watched == txtReason)
        txtReason_Enter();
    // Enter in the user ID box does nothing.
    return true;
} catch (...) {
    return ui::handlerFailed();
}

void frmUserValidation::keyPressEvent(QKeyEvent* event)
try {
    if (event->key() == Qt::Key_Escape)
        escape();
    // Enter outside the boxes presses nothing.
} catch (...) {
    ui::handlerFailed();
}

bool frmUserValidation::CheckUserAccess()
{
    m_settingsRefused = false;
    try {
        return program::CheckUserAccess(m_program, txtUserID->text(), txtAccessCode->text());
    } catch (const text::SettingsFileError& e) {
        program::state<UserValidation>(m_program).ValidationOK = false;
        program::box(m_program).show(e.message(), ui::Icon::Critical, ui::Buttons::Ok);
        m_settingsRefused = true;
        return false;
    }
}

void frmUserValidation::txtAccessCode_Enter()
{
    const UserValidation& v = program::state<UserValidation>(m_program);
    if (!CheckUserAccess()) {
        refused();
        return;
    }
    if (!v.AskReason || !txtReason->text().trimmed().isEmpty()) {
        acceptSignIn();
        return;
    }
    program::box(m_program).show(QStringLiteral("Please Enter Reason for Cancellation"), ui::Icon::Information, ui::Buttons::Ok, kTitle);
}

void frmUserValidation::txtReason_Enter()
{
    const UserValidation& v = program::state<UserValidation>(m_program);
    if (v.AskReason && txtReason->text().trimmed().isEmpty()) {
        program::box(m_program).show(QStringLiteral("Please Enter Reason for Cancellation"), ui::Icon::Information, ui::Buttons::Ok, kTitle);
        focusNextChild();
        return;
    }
    if (CheckUserAccess())
        acceptSignIn();
    else
        refused();
}

void frmUserValidation::refused()
{
    UserValidation& v = program::state<UserValidation>(m_program);
    if (!m_settingsRefused)
        program::box(m_program).show(QStringLiteral("Unauthorized User for this department"), ui::Icon::Information, ui::Buttons::Ok, kTitle);
    v.ValidatedUserId.clear();
    v.ValidationReason.clear();
}

void frmUserValidation::acceptSignIn()
{
    UserValidation& v = program::state<UserValidation>(m_program);
    v.ValidatedUserId = txtUserID->text().trimmed();
    v.ValidationReason = txtReason->text().trimmed();
    accept();
}

void frmUserValidation::escape()
{
    program::state<UserValidation>(m_program).ValidationOK = false;
    reject();
}

void frmUserValidation::done(int result)
try {
    // Closed any way but an accepted sign-in: nothing was approved, even after a check that
    // passed while the reason was still missing.
    if (result != QDialog::Accepted)
        program::state<UserValidation>(m_program).ValidationOK = false;
    QDialog::done(result);
} catch (...) {
    ui::handlerFailed();
}

} // namespace program
