#include "platform/ui/LockWaitNotice.h"
#include "platform/ui/QueuedWork.h"
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <memory>
#include <typeinfo>
#include <utility>

namespace ui {

namespace {

constexpr qint64 kPaintEveryMs = 40;

// Events that only paint a window or lay it out, which a window needs while it waits.
bool paintsOnly(QEvent::Type type)
{
    switch (type) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::Expose:
    case QEvent::PlatformSurface:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::LayoutRequest:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::ThemeChange:
    case QEvent::ScreenChangeInternal:
    case QEvent::WinIdChange:
    case QEvent::ZOrderChange:
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::StyleAnimationUpdate:
    case QEvent::ContentsRectChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::DynamicPropertyChange:
    case QEvent::InputMethodQuery:
    case QEvent::DeferredDelete:
        return true;
    default:
        return false;
    }
}

// While the connection waits, whatever would run a window's own handlers (its activation, focus,
// showing, state changes, queued work) is held back, to be delivered in the order it came when the
// wait is over (an activation then, say, its deactivation by another window); timer
// ticks are dropped, the timer firing again at its next interval. Events that Qt keeps to itself
// (which cannot be copied) and those to objects other than windows and their controls go on.
class HoldEvents : public QObject {
public:
    explicit HoldEvents(QList<std::function<void()>>& held) : m_held(held) {}

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Timer)
            return true;
        if (!isQueuedWork(event) && (!receiver->isWidgetType() || paintsOnly(type)))
            return false;
        if (type == QEvent::Close) {
            event->ignore();   // the window stays open, its entries kept; the user closes it again
            return true;
        }
        std::shared_ptr<QEvent> copy(event->clone());
        const QEvent& copied = *copy;
        if (typeid(copied) != typeid(*event))
            return false;
        m_held.append([to = QPointer<QObject>(receiver), copy] {
            if (to)
                QCoreApplication::sendEvent(to, copy.get());
        });
        return true;
    }

private:
    QList<std::function<void()>>& m_held;
};

bool onProgramThread()
{
    return qApp && QThread::currentThread() == qApp->thread();
}

} // namespace

LockWaitNotice::~LockWaitNotice()
{
    deliverHeld();
    delete m_notice.data();
}

QLabel* LockWaitNotice::notice() const
{
    return m_notice.data();
}

void LockWaitNotice::waiting(qint64 waitedMs, db::WaitFor what)
{
    if (!onProgramThread())
        return;
    if (waitedMs >= kNoticeAfterMs && (!m_notice || !m_notice->isVisible() || m_notice->text() != text(what))) {
        if (!m_notice) {
            m_notice = new QLabel;
            m_notice->setObjectName(QStringLiteral("LockWaitNotice"));
            m_notice->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
            m_notice->setAttribute(Qt::WA_ShowWithoutActivating);
            m_notice->setFrameStyle(QFrame::Box | QFrame::Plain);
            m_notice->setMargin(12);
            m_notice->setWordWrap(true);
            m_notice->setAlignment(Qt::AlignCenter);
        }
        m_notice->setText(text(what));
        const QWidget* over = QApplication::activeWindow();
        layInside(over ? over->geometry()
                       : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect()));
        m_notice->show();
        m_lastPaintMs = -1;
    }
    if (m_lastPaintMs < 0 || waitedMs - m_lastPaintMs >= kPaintEveryMs || waitedMs < m_lastPaintMs) {
        m_lastPaintMs = waitedMs;
        keepPainted();
    }
}

// Centred in `area` (the window it covers), never beyond its edges: a window narrower than the
// notice's line gets the text wrapped to its width.
void LockWaitNotice::layInside(const QRect& area)
{
    const QMargins margins = m_notice->contentsMargins();
    const int border = 2 * (m_notice->margin() + m_notice->frameWidth()) + margins.left() + margins.right();
    // The text on one line, with a pixel to spare each side for the rounding of its advance.
    const int line = m_notice->fontMetrics().horizontalAdvance(m_notice->text()) + border + 2;
    const int width = area.isValid() ? qMin(line, area.width()) : line;
    m_notice->resize(width, m_notice->heightForWidth(width));
    if (!area.isValid())
        return;
    const int left = area.left() + (area.width() - m_notice->width()) / 2;
    const int top = area.top() + qMax(0, (area.height() - m_notice->height()) / 2);
    m_notice->move(left, top);
}

void LockWaitNotice::waitEnded()
{
    m_lastPaintMs = -1;
    if (!onProgramThread())
        return;
    if (m_notice)
        m_notice->hide();
    deliverHeld();
}

// What was held runs when the program is back in its event loop, in the order it came: the
// statement that waited may be one of several of a save still running.
void LockWaitNotice::deliverHeld()
{
    const QList<std::function<void()>> held = std::exchange(m_held, {});
    for (const std::function<void()>& deliver : held)
        runLater(nullptr, deliver);
}

void LockWaitNotice::keepPainted()
{
    HoldEvents hold(m_held);
    qApp->installEventFilter(&hold);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    qApp->removeEventFilter(&hold);
}

} // namespace ui
