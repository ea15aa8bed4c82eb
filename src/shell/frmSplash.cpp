/*
 * Builds a frameless, fixed-size splash dialog from single-letter labels placed in twips, and
 * centres it on its owner's screen. On its first show it fades in through
 * program::Flash::SetWindowOpacity and then starts a 5 ms timer. That timer's tick closes the
 * dialog as accepted, which ends the modal show that frmMain::Timer1_Timer began before it opens
 * the patient search.
 */
#include "shell/frmSplash.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include "platform/program/Flash.h"
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace shell {

frmSplash::frmSplash(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool)
{
    // The size is given in twips and then fixed, so the twip coordinates of the labels below stay
    // inside the dialog.
    ui::sizeTw(this, 9240, 3495);
    setFixedSize(size());
    setStyleSheet(QStringLiteral("frmSplash { background: #f0f0f0; border: 2px solid #365983; }"));
    // The product title in large single letters on two lines.
    const QString lines[] = {QStringLiteral("VELMOR"), QStringLiteral("CHEMO")};
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < lines[row].size(); ++i) {
            // Each letter gets a 960-twip cell, so the third letter of the first line starts at x
            // = 2400 + 2 * 960 = 4320, and the second line sits 1080 twips lower, at y = 1320.
            auto* l = ui::make<QLabel>(this, "", {2400 + i * 960, 240 + row * 1080, 960, 1080}, lines[row].mid(i, 1));
            l->setFont(ui::font(QStringLiteral("Arial"), 48, true));
            l->setStyleSheet(QStringLiteral("color: #1f3fbf;"));
        }
    }
    // The suite's name in small single letters: the first three red, the last three dark blue.
    const QString suite = QStringLiteral("TORVIK");
    for (int i = 0; i < suite.size(); ++i) {
        auto* l = ui::make<QLabel>(this, "", {240 + i * 300, 2520, 300, 420}, suite.mid(i, 1));
        l->setFont(ui::font(QStringLiteral("Arial Black"), 15.75, true, true));
        l->setStyleSheet(i < 3 ? QStringLiteral("color: #c00000;") : QStringLiteral("color: #001a66;"));
    }
    ui::make<QLabel>(this, "", {2060, 2480, 200, 240}, QStringLiteral("\u00AE"));
    ui::make<QLabel>(this, "", {8400, 300, 300, 240}, QStringLiteral("\u2122"));
    auto* forWindows = ui::make<QLabel>(this, "", {5400, 2460, 3600, 420}, QStringLiteral("For Windows"));
    forWindows->setFont(ui::font(QStringLiteral("Arial"), 15.75, true));
    forWindows->setAlignment(Qt::AlignRight);
    auto* logo = ui::make<QLabel>(this, "picLogo", {240, 360, 1800, 1800});
    logo->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64));
    auto* notice = ui::make<QLabel>(this, "", {240, 3060, 8760, 300}, QStringLiteral("Nurse-station and charging client of the chemotherapy department."));
    notice->setFont(ui::font(QStringLiteral("Arial"), 8));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    ui::connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    // Without an owner, the dialog keeps the default position that Qt gives it.
    if (owner)
        move(owner->screen()->geometry().center() - rect().center());
}

void frmSplash::showEvent(QShowEvent* event)
try {
    QDialog::showEvent(event);
    // m_loaded makes the fade run only on the first show, not when the dialog is shown again.
    if (!m_loaded) {
        m_loaded = true;
        fadeIn();
    }
} catch (...) {
    // An exception from the handler goes to ui::handlerFailed instead of leaving the Qt event
    // handler.
    ui::handlerFailed();
}

void frmSplash::fadeIn()
{
    int opacity = 0;
    // The fade runs only when this first call answers 0. On any other answer the opacity is left
    // as it is, and the timer starts at once.
    if (program::Flash::SetWindowOpacity(this, opacity) == 0) {
        // Disabled widgets get no mouse or key input, so events processed during the fade cannot
        // act on the splash.
        setEnabled(false);
        QApplication::processEvents();
        // The loop stops above 200: the last opacity is 198.
        for (opacity = 0; opacity <= 200; opacity += 3) {
            QApplication::processEvents();
            program::Flash::SetWindowOpacity(this, opacity);
            // Holds 67 steps: 0, 3, 6 and so on up to 198.
            fadeSteps << opacity;
            QApplication::processEvents();
        }
        setEnabled(true);
    }
    // Whether or not the fade ran, Timer1_Timer closes the dialog 5 ms later.
    Timer1->setInterval(5);
    Timer1->start();
}

void frmSplash::Timer1_Timer()
{
    Timer1->stop();
    done(QDialog::Accepted);
}

} // namespace shell
