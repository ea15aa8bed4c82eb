#pragma once
#include "platform/db/Backend.h"
#include <QPointer>
#include <QString>

class QLabel;

namespace ui {

// What the user sees while a statement waits for another station's lock: the program's windows
// stay painted throughout (paint and window events are handled, typed keys and clicks wait,
// timers hold their ticks), and after about a second a small notice that is not modal says why,
// over the active window. It goes once the statement goes on or gives up at the command
// time-out. Only the program's own thread is served; a connection used on another thread waits
// as before.
class LockWaitNotice : public db::LockWaitListener {
public:
    static QString text() { return QStringLiteral("Waiting for another station to finish saving..."); }
    static constexpr qint64 kNoticeAfterMs = 1000;
    ~LockWaitNotice() override;

    void waiting(qint64 waitedMs) override;
    void waitEnded() override;

    // The notice while it exists (named "LockWaitNotice"), for whoever checks it.
    QLabel* notice() const;

private:
    void keepPainted();
    QPointer<QLabel> m_notice;
    qint64 m_lastPaintMs = -1;
};

} // namespace ui
