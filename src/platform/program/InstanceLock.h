#pragma once
#include <QString>

namespace shell {

// The lock that keeps a second copy of the program from starting on the same machine and
// account. It is an advisory lock on an open lock file, held as long as the object lives: the
// system drops it when the process ends in any way, so a file left by a copy that died does not
// keep the next one out. Taking it opens one file; nothing is read, written or deleted.
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock on `file` (created, for its owner only, when missing). False when another
    // copy holds it, or when the file cannot be opened at all.
    bool tryLock(const QString& file);
    bool isLocked() const { return m_fd >= 0; }
    void unlock();

private:
    int m_fd = -1;
};

} // namespace shell
