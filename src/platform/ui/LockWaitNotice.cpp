#include "platform/ui/LockWaitNotice.h"
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QThread>

namespace ui {

namespace {

constexpr qint64 kPaintEveryMs = 40;

// Timer ticks would run the windows' own work (a clock read from the server) on the connection
// that is waiting: they are held back until the wait is over (a timer fires again at its next
// interval).
class HoldTimers : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

bool onProgramThread()
{
    return qApp && QThread::currentThread() == qApp->thread();
}

} // namespace

LockWaitNotice::~LockWaitNotice()
{
    delete m_notice.data();
}

QLabel* LockWaitNotice::notice() const
{
    return m_notice.data();
}

void LockWaitNotice::waiting(qint64 waitedMs)
{
    if (!onProgramThread())
        return;
    if (waitedMs >= kNoticeAfterMs && (!m_notice || !m_notice->isVisible())) {
        if (!m_notice) {
            m_notice = new QLabel(text());
            m_notice->setObjectName(QStringLiteral("LockWaitNotice"));
            m_notice->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
            m_notice->setAttribute(Qt::WA_ShowWithoutActivating);
            m_notice->setFrameStyle(QFrame::Box | QFrame::Plain);
            m_notice->setMargin(12);
            m_notice->adjustSize();
        }
        const QWidget* over = QApplication::activeWindow();
        const QRect area = over ? over->frameGeometry()
                                : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect());
        if (area.isValid())
            m_notice->move(area.center() - m_notice->rect().center());
        m_notice->show();
        m_lastPaintMs = -1;
    }
    if (m_lastPaintMs < 0 || waitedMs - m_lastPaintMs >= kPaintEveryMs || waitedMs < m_lastPaintMs) {
        m_lastPaintMs = waitedMs;
        keepPainted();
    }
}

void LockWaitNotice::waitEnded()
{
    m_lastPaintMs = -1;
    if (!onProgramThread() || !m_notice)
        return;
    m_notice->hide();
}

void LockWaitNotice::keepPainted()
{
    HoldTimers hold;
    qApp->installEventFilter(&hold);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    qApp->removeEventFilter(&hold);
}

} // namespace ui
