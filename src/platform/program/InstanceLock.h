#pragma once
#include <QString>

namespace program {

// The lock that keeps a second copy of the program from starting for the same user. It is an
// advisory lock on an open lock file, held as long as the object lives: the system drops it
// when the process ends in any way, so a file left by a copy that died does not keep the next
// one out. Taking it opens one file; nothing is read, written or deleted.
//
// The file lies in a folder of the user's own: a folder that another account may write to
// (the shared temporary folder) would let that account create the name first and keep the
// user's program from starting.
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The program's lock file: "velmor.lock" in the user's runtime folder, or, where the
    // system gives none, in the program's data folder of the user's home. The folder is
    // created, for its owner only, when missing.
    static QString defaultFile();

    // Takes the lock on `file` (created, for its owner only, when missing). False when another
    // copy holds it, or when the file cannot be created or opened (cannotCreate() then says so,
    // and why). A folder that is not the user's, or that others may write to, is refused.
    bool tryLock(const QString& file);
    bool isLocked() const { return m_fd >= 0; }
    bool cannotCreate() const { return !m_problem.isEmpty(); }
    QString problem() const { return m_problem; }
    void unlock();

private:
    int m_fd = -1;
    QString m_problem;
};

} // namespace program
