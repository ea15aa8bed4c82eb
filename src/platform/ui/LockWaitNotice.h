#pragma once
#include "platform/db/Backend.h"
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;

namespace ui {

// What the user sees while a statement waits for another station's lock: the program's windows
// stay painted throughout, and after about a second a small notice that is not modal says what
// it waits for (another station's save or its printing), laid inside the active window (its
// text wrapped to the window's width). It goes once the statement goes on or gives up at the
// command time-out. Only the program's own thread is served; a connection used on another thread
// waits as before.
//
// Nothing but painting runs meanwhile, since the connection is busy with the waiting statement:
// typed keys and clicks wait in the window system's queue, timers hold their ticks (a timer fires
// again at its next interval), and a window's activation, focus, showing and state changes and
// the work queued through ui::runLater are held and delivered, in the order they came, once the
// wait is over. A window asked to close meanwhile stays open.
class LockWaitNotice : public db::LockWaitListener {
public:
    static QString text(db::WaitFor what = db::WaitFor::Saving)
    {
        return what == db::WaitFor::Printing ? QStringLiteral("Waiting for another station to finish printing...")
                                             : QStringLiteral("Waiting for another station to finish saving...");
    }
    static constexpr qint64 kNoticeAfterMs = 1000;
    ~LockWaitNotice() override;

    void waiting(qint64 waitedMs, db::WaitFor what) override;
    void waitEnded() override;

    // The notice while it exists (named "LockWaitNotice"), for whoever checks it.
    QLabel* notice() const;

private:
    void keepPainted();
    void layInside(const QRect& area);
    void deliverHeld();
    QPointer<QLabel> m_notice;
    QList<std::function<void()>> m_held;   // the events held back, each delivered again by its call
    qint64 m_lastPaintMs = -1;
};

} // namespace ui
