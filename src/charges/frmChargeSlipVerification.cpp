/*
 * A small modal dialog that shows the signed-in employee's proposed charge-slip number and lets
 * the user replace it and save it. Each window activation refills the number box, the employee
 * code and the name from the session user. Keys typed into the number box go through
 * txtChargeSlip_KeyPress. Digits, the point, the slash and Backspace reach the box, and any other
 * key, Enter included, is swallowed and starts a check and then a save. Save closes the dialog
 * only when the save succeeds, while Exit, the corner picture and Esc close it without saving.
 */
#include "charges/frmChargeSlipVerification.h"
#include "charges/rules/ChargeSlipSequence.h"
#include "platform/components/UserComponent.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace charges {

frmChargeSlipVerification::frmChargeSlipVerification(Program& program, QWidget* owner)
    : ui::FixedDialog(owner), m_program(program)
{
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setFixedSizeTw(6225, 2175);
    setFont(ui::font(QStringLiteral("Arial"), 9.75));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("frmChargeSlipVerification { background: white; }"));
    // Tracking must be on for mouseMoveEvent to arrive with no button held, and that event is what
    // clears the button highlight once the pointer leaves a label.
    setMouseTracking(true);

    Image1 = ui::make<QLabel>(this, "Image1", {0, 0, 9390, 495});
    Image1->setScaledContents(true);
    lblheading = ui::make<QLabel>(this, "lblheading", {60, 120, 3600, 285}, QStringLiteral("Charge Slip Sequence Number"));
    lblheading->setStyleSheet(QStringLiteral("color: red;"));
    imgLegend[1] = ui::make<QLabel>(this, "imgLegend(1)", {5820, 60, 360, 360});
    imgLegend[1]->setToolTip(QStringLiteral("Exit"));
    lblInfo[0] = ui::make<QLabel>(this, "lblInfo(0)", {60, 660, 1300, 285}, QStringLiteral("Charge Slip #"));
    lblInfo[1] = ui::make<QLabel>(this, "lblInfo(1)", {60, 1140, 1300, 285}, QStringLiteral("Current User"));
    for (QLabel* l : lblInfo)
        l->setStyleSheet(QStringLiteral("color: #800000;"));
    txtChargeSlip = ui::columnBox(this, "txtChargeSlip", {1365, 540, 3345, 375}, 8, program::box(program), QStringLiteral("Charge Slip #"));
    // What is pasted or dropped passes the keys typing passes: the point, the slash and digits.
    ui::keepKeyRule(txtChargeSlip, [](QChar c) {
        return c.unicode() >= 46 && c.unicode() <= 57 ? std::optional<QChar>(c) : std::nullopt;
    }, &program::box(program), {});
    txtEmployeeID = ui::make<QLineEdit>(this, "txtEmployeeID", {1410, 1020, 945, 390});
    lblEmployeeName[1] = ui::make<QLabel>(this, "lblEmployeeName(1)", {2385, 1020, 3375, 375});
    lblEmployeeName[1]->setFrameShape(QFrame::Box);
    lblEmployeeName[1]->setStyleSheet(QStringLiteral("background: white;"));
    lblStation[0] = ui::make<QLabel>(this, "lblStation(0)", {1410, 1050, 945, 285});
    lblStation[0]->setVisible(false);
    imgSearch = ui::make<QLabel>(this, "imgSearch", {5820, 1050, 360, 360});
    imgSearch->setVisible(false);
    imgSearch->setEnabled(false);
    Line1 = ui::make<QFrame>(this, "Line1", {60, 1500, 6090, 15});
    Line1->setFrameShape(QFrame::HLine);
    imgOption[1] = ui::make<QLabel>(this, "imgOption(1)", {4110, 1620, 960, 465});
    imgOption[0] = ui::make<QLabel>(this, "imgOption(0)", {5190, 1620, 960, 465});
    lblExit[1] = ui::make<QLabel>(this, "lblExit(1)", {4170, 1740, 840, 285}, QStringLiteral("Save"));
    lblExit[0] = ui::make<QLabel>(this, "lblExit(0)", {5250, 1740, 840, 285}, QStringLiteral("Exit"));
    // Index 0 is Exit and index 1 is Save; each label is raised above its picture so that clicks
    // and hover reach the label, and both pictures start at the normal picture 4.
    for (int i = 0; i < 2; ++i) {
        imgOption[i]->setProperty("image", 4);
        lblExit[i]->setAlignment(Qt::AlignCenter);
        lblExit[i]->raise();
        ui::onClick(lblExit[i], [this, i] { lblExit_Click(i); });
        // Only entering a label highlights it; leaving is handled by the dialog's own
        // mouseMoveEvent, which calls Highlight(-1).
        ui::onHover(lblExit[i], [this, i](bool entered) {
            if (entered)
                Highlight(i);
        });
    }
    ui::onClick(imgLegend[1], [this] { imgLegend_Click(); });
    // A handler result of true swallows the key, and txtChargeSlip_KeyPress answers true when the
    // box takes it, hence the negations: typing 5 gives code 53, which is accepted, so the box
    // receives it; typing A gives 65, which runs the check and the save and is then dropped.
    ui::onKeyPress(txtChargeSlip, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            unload();
            return true;
        }
        const QString text = e->text();
        // Backspace and Enter are passed as ASCII 8 and 13; 8 is accepted, while 13 falls into the
        // save path.
        if (e->key() == Qt::Key_Backspace)
            return !txtChargeSlip_KeyPress(8);
        if (ui::isEnter(e))
            return !txtChargeSlip_KeyPress(13);
        if (text.size() != 1)
            return false;   // arrows, Home, End and the like move in the box
        return !txtChargeSlip_KeyPress(text[0].unicode());
    });
    ui::onEnter(txtEmployeeID, [this] { txtEmployeeID_Enter(); });
    // Esc in the employee box does nothing.
    ui::onKeyPress(txtEmployeeID, [](QKeyEvent* e) { return e->key() == Qt::Key_Escape; });
}

// Runs Form_Activate on each activation, so coming back to the dialog from another window
// overwrites an edited employee code and name. Exceptions go to handlerFailed so that none leaves
// Qt's event dispatch.
bool frmChargeSlipVerification::event(QEvent* e)
try {
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return ui::FixedDialog::event(e);
} catch (...) {
    return ui::handlerFailed();
}

// Reached while the pointer is over the dialog's own area, so both button pictures go back to
// normal.
void frmChargeSlipVerification::mouseMoveEvent(QMouseEvent* e)
try {
    Highlight(-1);
    ui::FixedDialog::mouseMoveEvent(e);
} catch (...) {
    ui::handlerFailed();
}

void frmChargeSlipVerification::Form_Activate()
{
    // With no signed-in user the code and the name are empty, and the proposal is asked for an
    // empty employee code.
    const auto& user = program::session(m_program).CurrentUser;
    const QString employee = user ? user->EmployeeCode() : QString();
    const QString proposed = ProposedChargeSlip(program::connection(m_program), employee);
    // An empty proposal leaves whatever the box already held.
    if (!proposed.isEmpty())
        txtChargeSlip->setText(proposed);
    txtEmployeeID->setText(employee);
    lblEmployeeName[1]->setText(user ? user->EmployeeName() : QString());
    lblStation[0]->clear();
    const QString dept = user ? user->PasswordDeptCode : QString();
    // The search picture is enabled only for department code 00 or 3; any other code, or no user,
    // disables it.
    imgSearch->setEnabled(dept == QLatin1String("00") || dept == QLatin1String("3"));
}

bool frmChargeSlipVerification::txtChargeSlip_KeyPress(int keyAscii)
{
    if (keyAscii == 27) {
        unload();
        return false;
    }
    // Codes 46 to 57 are the point, the slash and the digits 0 to 9, and 8 is Backspace.
    if ((keyAscii >= 46 && keyAscii <= 57) || keyAscii == 8)
        return true;
    // Any other key is dropped and saves what the box holds; the dialog stays open.
    if (!refuseInvalidNumber())
        SaveChargeSlipSequence();
    return false;
}

bool frmChargeSlipVerification::refuseInvalidNumber()
{
    // ChargeSlipBoxNumber judges the box's text alone; when it rejects the text, the message is
    // shown, focus returns to the box and the method answers true.
    if (ChargeSlipBoxNumber(txtChargeSlip->text()))
        return false;
    program::box(m_program).show(QStringLiteral("Invalid Chargeslip Number!"), ui::Icon::None, ui::Buttons::Ok);
    txtChargeSlip->setFocus();
    return true;
}

bool frmChargeSlipVerification::SaveChargeSlipSequence()
{
    std::optional<qint64> free;
    // runSave runs the write on the connection and, on failure, shows the given prefix with a
    // critical icon and answers false; a write that completes but yields no number also counts as
    // not saved.
    if (!ui::runSave(program::box(m_program), program::connection(m_program),
                     [&] { free = charges::SaveChargeSlipSequence(program::connection(m_program), txtChargeSlip->text(), txtEmployeeID->text()); },
                     {QStringLiteral("The charge slip number was not saved: "), ui::Icon::Critical})
        || !free)
        return false;
    // The box then holds the free number the save answered, not what was typed: typing 1040 and
    // getting 1043 back leaves 1043 in the box and in the message.
    txtChargeSlip->setText(QString::number(*free));
    program::box(m_program).show(QStringLiteral("Available Charge Slip Number : ") + QString::number(*free), ui::Icon::Information,
                         ui::Buttons::Ok, QStringLiteral("Message"));
    return true;
}

void frmChargeSlipVerification::txtEmployeeID_Enter()
{
    // An unknown code leaves the previous name in the label; only a found name replaces it.
    const std::optional<QString> name = EmployeeName(program::connection(m_program), txtEmployeeID->text());
    if (!name) {
        program::box(m_program).show(QStringLiteral("There is no employee number record that matched the code entered.\n"
                                            "Please check your code and try again. "),
                             ui::Icon::Information, ui::Buttons::Ok);
        return;
    }
    lblEmployeeName[1]->setText(*name);
}

void frmChargeSlipVerification::lblExit_Click(int index)
{
    // A refused or failed save keeps the dialog open.
    if (index == 1 && (refuseInvalidNumber() || !SaveChargeSlipSequence()))
        return;
    unload();
}

void frmChargeSlipVerification::imgLegend_Click()
{
    unload();
}

void frmChargeSlipVerification::Highlight(int index)
{
    for (int i = 0; i < 2; ++i)
        imgOption[i]->setProperty("image", i == index ? 5 : 4);
}

int frmChargeSlipVerification::buttonPicture(int index) const
{
    // index must be 0 or 1, the bounds of the array.
    return imgOption[index]->property("image").toInt();
}

} // namespace charges
