#pragma once
// Runs a part of a test as on a machine of so many processors: the process keeps to that many
// of the processors it may use (what QThread::idealThreadCount() answers), and Qt's thread pool
// runs that many threads at once. Both are put back when it ends.
#include <QThread>
#include <QThreadPool>
#if defined(__linux__)
#include <sched.h>
#endif

namespace testing {

class Processors {
public:
    explicit Processors(int count) : m_poolThreads(QThreadPool::globalInstance()->maxThreadCount())
    {
#if defined(__linux__)
        m_kept = sched_getaffinity(0, sizeof m_allowed, &m_allowed) == 0;
        if (m_kept) {
            cpu_set_t some;
            CPU_ZERO(&some);
            int taken = 0;
            for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
                if (CPU_ISSET(cpu, &m_allowed)) {
                    CPU_SET(cpu, &some);
                    ++taken;
                }
            sched_setaffinity(0, sizeof some, &some);
        }
#endif
        QThreadPool::globalInstance()->setMaxThreadCount(count);
    }
    ~Processors()
    {
        QThreadPool::globalInstance()->setMaxThreadCount(m_poolThreads);
#if defined(__linux__)
        if (m_kept)
            sched_setaffinity(0, sizeof m_allowed, &m_allowed);
#endif
    }
    Processors(const Processors&) = delete;
    Processors& operator=(const Processors&) = delete;

private:
    int m_poolThreads;
#if defined(__linux__)
    cpu_set_t m_allowed;
    bool m_kept = false;
#endif
};

} // namespace testing
