#pragma once
#include <functional>

class QEvent;
class QObject;

namespace ui {

// Work for the program's thread to run once it is back in its event loop, as a queued call or a
// zero time-out would. While a statement waits for another station's lock such work is held,
// like a window's activation and focus (LockWaitNotice), and runs once the wait is over. Nothing
// runs when `context` (when given) is gone by then. The work runs as a handler of the program
// (Handlers.h): its error stops there.
void runLater(QObject* context, std::function<void()> work);

// True for the event that carries work given to runLater.
bool isQueuedWork(const QEvent* event);

} // namespace ui
