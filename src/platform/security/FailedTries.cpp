/*
 * Counts refusals and stalls each one from the fifth on, through the injected wait or else a local
 * event loop that keeps painting but ignores user input.
 */
#include "platform/security/FailedTries.h"
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace security {

int failedTryDelayMs(int failuresInARow)
{
    if (failuresInARow < 5)
        return 0;
    const int doublings = std::min(failuresInARow - 5, 5);
    // Five failures give 1000 ms and seven give 4000; from ten on, 1000 << 5 = 32000 is capped at
    // 30000.
    return std::min(1000 << doublings, 30000);
}

void FailedTries::refused()
{
    ++m_failures;
    const int ms = failedTryDelayMs(m_failures);
    if (ms <= 0)
        return;
    if (m_wait) {
        m_wait(ms);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace security
