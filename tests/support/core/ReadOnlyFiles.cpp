/*
 * Takes write permission away from a folder's files, or from a given list of files, and then
 * clears this thread's effective capabilities that let root ignore file permissions. The
 * destructor first restores the saved effective sets and then gives write permission back. The
 * capability calls use the raw capget/capset system calls with version-3 headers, which carry two
 * 32-bit data words; only the first word's override bits are cleared.
 */
#include "support/core/ReadOnlyFiles.h"
#include <QDir>
#include <QFile>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing {

namespace {

constexpr QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser;
constexpr QFileDevice::Permissions readWrite = readOnly | QFileDevice::WriteOwner | QFileDevice::WriteUser;
constexpr QFileDevice::Permissions exec = QFileDevice::ExeOwner | QFileDevice::ExeUser;

// The capabilities that let root write a file whatever its permissions (this thread's own set).
constexpr unsigned overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool capabilities(__user_cap_data_struct (&data)[2])
{
    // Pid 0 names the calling thread, so only this thread's sets are read or changed.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

ReadOnlyFiles::ReadOnlyFiles(const QString& folder) : m_folder(folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        m_files << dir.filePath(name);
        QFile::setPermissions(dir.filePath(name), readOnly);
    }
    // The folder keeps its execute bit, so its files can still be reached and opened for reading.
    QFile::setPermissions(folder, readOnly | exec);
    dropOverrides();
}

ReadOnlyFiles::ReadOnlyFiles(const QStringList& files) : m_files(files)
{
    for (const QString& file : files)
        QFile::setPermissions(file, readOnly);
    dropOverrides();
}

void ReadOnlyFiles::dropOverrides()
{
    __user_cap_data_struct data[2];
    // Nothing is saved or changed when the read fails or no override bit is set, so the destructor
    // then leaves the capabilities alone.
    if (capabilities(data) && (data[0].effective & overrides)) {
        m_savedEffective[0] = data[0].effective;
        m_savedEffective[1] = data[1].effective;
        data[0].effective &= ~overrides;
        m_capabilitiesDropped = setCapabilities(data);
    }
}

ReadOnlyFiles::~ReadOnlyFiles()
{
    if (m_capabilitiesDropped) {
        __user_cap_data_struct data[2];
        if (capabilities(data)) {
            data[0].effective = m_savedEffective[0];
            data[1].effective = m_savedEffective[1];
            setCapabilities(data);
        }
    }
    if (!m_folder.isEmpty())
        QFile::setPermissions(m_folder, readWrite | exec);
    for (const QString& file : m_files)
        QFile::setPermissions(file, readWrite);
}

} // namespace testing
