/*
 * Builds a fixed-size About dialog, a black panel of centred, word-wrapped labels whose version
 * line comes from the build's version macros, and fades it in and out. Each fade first sets one
 * opacity through program::Flash::SetWindowOpacity and goes on only if that call returns 0. A fade
 * then steps the opacity by 3 and appends every value to fadeSteps: 86 values from 0 up to 255 in
 * fadeIn, then 86 values from 255 down to 0 when the window closes. fadeIn is called by the opener
 * after construction. The closing fade runs inside closeEvent, before the event is accepted.
 */
#include "shell/frmAbout.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include "platform/program/Flash.h"
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace shell {

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("About Velmor Chemotherapy Department"));
    // The size is given in twips; fixing it afterwards stops the user from resizing the dialog.
    ui::sizeTw(this, 7320, 6255);
    setFixedSize(size());
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("picPanel"));
    panel->setStyleSheet(QStringLiteral("background: black; color: white;"));
    auto* layout = new QVBoxLayout(panel);
    // Each label is added to the panel's layout in call order, so the order of the calls below is
    // the top-to-bottom order on screen.
    auto label = [&](const QString& text, const QFont& font) {
        auto* l = new QLabel(text, panel);
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        layout->addWidget(l);
        return l;
    };
    label(QStringLiteral("Development Team"), ui::font(QStringLiteral("Times New Roman"), 18));
    label(QStringLiteral("<span style='color:#ff3030'>T O R</span> <span style='color:white'>V I K</span> \u00AE"),
          ui::font(QStringLiteral("Arial Black"), 15.75, true, true));
    label(QStringLiteral("Velmor Chemotherapy Department"), ui::font(QStringLiteral("Times New Roman"), 14, true));
    label(QStringLiteral("Version %1.%2.%3").arg(VELMOR_VERSION_MAJOR).arg(VELMOR_VERSION_MINOR).arg(VELMOR_VERSION_PATCH),
          ui::font(QStringLiteral("Times New Roman"), 12));
    label(QStringLiteral("Built by the hospital's information systems team."), ui::font(QStringLiteral("Times New Roman"), 9.75));
    label(QStringLiteral("Warning: this program is protected by copyright law. Unauthorised copying or distribution "
                         "of this program, or any part of it, may result in civil and criminal penalties."),
          ui::font(QStringLiteral("Times New Roman"), 9.75));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    // Centres on the owner's screen, not on the owner: rect().center() is half the dialog's size,
    // so subtracting it puts the dialog's middle on the screen's middle. Without an owner,
    // placement is left to the window system.
    if (owner)
        move(owner->screen()->geometry().center() - rect().center());
}

void frmAbout::fadeIn()
{
    int opacity = 0;
    // A nonzero result means opacity cannot be set, and the dialog then appears at once with no
    // fade and nothing recorded.
    if (program::Flash::SetWindowOpacity(this, opacity) != 0)
        return;
    // Input is shut off for the whole ramp, so no click reaches the dialog while it is still
    // fading in.
    setEnabled(false);
    for (opacity = 0; opacity <= 255; opacity += 3) {
        program::Flash::SetWindowOpacity(this, opacity);
        fadeSteps << opacity;
    }
    setEnabled(true);
}

void frmAbout::closeEvent(QCloseEvent* event)
try {
    int opacity = 255;
    if (program::Flash::SetWindowOpacity(this, opacity) == 0) {
        for (opacity = 255; opacity >= 0; opacity -= 3) {
            // Events are processed before and after each step so the window can repaint at every
            // opacity while the close waits.
            QApplication::processEvents();
            program::Flash::SetWindowOpacity(this, opacity);
            fadeSteps << opacity;
            QApplication::processEvents();
        }
    }
    // The close is accepted only after the fade-out finishes; an exception escaping the fade skips
    // this and goes to handlerFailed.
    event->accept();
} catch (...) {
    ui::handlerFailed();
}

} // namespace shell
