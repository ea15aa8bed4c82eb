#pragma once
#include <functional>

namespace security {

// Refused tries in a row: from the fifth on, each refusal waits before it is answered, one
// second and then twice as long each time, at most thirty seconds.
int failedTryDelayMs(int failuresInARow);

// The refused tries in a row at one secret (the sign-in's password, the supervisor password):
// each refusal is counted and waits as failedTryDelayMs says; an accepted try starts the count
// again.
class FailedTries {
public:
    // Counts a refusal, then waits its delay.
    void refused();
    void accepted() { m_failures = 0; }
    int inARow() const { return m_failures; }
    // How a refusal waits (milliseconds); the default keeps the screen painted and takes no
    // input while it waits.
    void setWait(std::function<void(int)> wait) { m_wait = std::move(wait); }

private:
    int m_failures = 0;
    std::function<void(int)> m_wait;
};

} // namespace security
