#include "platform/program/InstanceLock.h"
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace shell {

InstanceLock::~InstanceLock()
{
    unlock();
}

bool InstanceLock::tryLock(const QString& file)
{
    unlock();
    const QByteArray path = QFile::encodeName(file);
    int fd;
    do
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    // Each open file has a lock of its own, also within one process: a second copy made in the
    // same process is refused as one in another process is.
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc < 0 && errno == EINTR);
    if (rc < 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void InstanceLock::unlock()
{
    // The file stays: removing it while another copy waits to open it would let two copies
    // each lock a file of their own.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace shell
