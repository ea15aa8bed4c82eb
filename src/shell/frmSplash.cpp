#include "shell/frmSplash.h"
#include "platform/ui/Twips.h"
#include "shell/Flash.h"
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace shell {

frmSplash::frmSplash(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmSplash"));
    ui::sizeTw(this, 9240, 3495);
    setFixedSize(size());
    setStyleSheet(QStringLiteral("frmSplash { background: #f0f0f0; border: 2px solid #365983; }"));
    // The product title in large single letters on two lines.
    const QString lines[] = {QStringLiteral("VELMOR"), QStringLiteral("CHEMO")};
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < lines[row].size(); ++i) {
            auto* l = new QLabel(lines[row].mid(i, 1), this);
            l->setFont(ui::font(QStringLiteral("Arial"), 48, true));
            l->setStyleSheet(QStringLiteral("color: #1f3fbf;"));
            ui::placeTw(l, 2400 + i * 960, 240 + row * 1080, 960, 1080);
        }
    }
    // The suite's name in small single letters: the first three red, the last three dark blue.
    const QString suite = QStringLiteral("TORVIK");
    for (int i = 0; i < suite.size(); ++i) {
        auto* l = new QLabel(suite.mid(i, 1), this);
        l->setFont(ui::font(QStringLiteral("Arial Black"), 15.75, true, true));
        l->setStyleSheet(i < 3 ? QStringLiteral("color: #c00000;") : QStringLiteral("color: #001a66;"));
        ui::placeTw(l, 240 + i * 300, 2520, 300, 420);
    }
    auto* reg = new QLabel(QStringLiteral("\u00AE"), this);
    ui::placeTw(reg, 2060, 2480, 200, 240);
    auto* tm = new QLabel(QStringLiteral("\u2122"), this);
    ui::placeTw(tm, 8400, 300, 300, 240);
    auto* forWindows = new QLabel(QStringLiteral("For Windows"), this);
    forWindows->setFont(ui::font(QStringLiteral("Arial"), 15.75, true));
    forWindows->setAlignment(Qt::AlignRight);
    ui::placeTw(forWindows, 5400, 2460, 3600, 420);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("picLogo"));
    logo->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64));
    ui::placeTw(logo, 240, 360, 1800, 1800);
    auto* notice = new QLabel(QStringLiteral("Nurse-station and charging client of the chemotherapy department."), this);
    notice->setFont(ui::font(QStringLiteral("Arial"), 8));
    ui::placeTw(notice, 240, 3060, 8760, 300);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    if (owner)
        move(owner->screen()->geometry().center() - rect().center());
}

void frmSplash::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        fadeIn();
    }
}

void frmSplash::fadeIn()
{
    int opacity = 0;
    if (Flash::SetWindowOpacity(this, opacity) == 0) {
        setEnabled(false);
        QApplication::processEvents();
        // The loop stops above 200: the last opacity is 198.
        for (opacity = 0; opacity <= 200; opacity += 3) {
            QApplication::processEvents();
            Flash::SetWindowOpacity(this, opacity);
            fadeSteps << opacity;
            QApplication::processEvents();
        }
        setEnabled(true);
    }
    Timer1->setInterval(5);
    Timer1->start();
}

void frmSplash::Timer1_Timer()
{
    Timer1->stop();
    done(QDialog::Accepted);
}

} // namespace shell
