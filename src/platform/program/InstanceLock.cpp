#include "platform/program/InstanceLock.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace program {

namespace {

// Why `folder` cannot hold the user's lock ("" when it can): it must be a folder owned by the
// user that no other account may write to.
QString folderProblem(const QString& folder)
{
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(folder));
    if (st.st_uid != ::geteuid())
        return QStringLiteral("the folder %1 belongs to another user").arg(QDir::toNativeSeparators(folder));
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("other users may write to the folder %1").arg(QDir::toNativeSeparators(folder));
    return QString();
}

} // namespace

QString InstanceLock::defaultFile()
{
    // The session's runtime folder, which Qt answers only when it is the user's own and closed
    // to others; without a session, the user's own data folder.
    QString folder;
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!folder.isEmpty() && !QFileInfo(folder).exists() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QDir(folder).filePath(QStringLiteral("velmor.lock"));
}

InstanceLock::~InstanceLock()
{
    unlock();
}

bool InstanceLock::tryLock(const QString& file)
{
    unlock();
    m_problem = folderProblem(QFileInfo(file).absolutePath());
    if (!m_problem.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(file);
    int fd;
    do
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_problem = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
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

} // namespace program
