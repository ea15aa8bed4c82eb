/*
 * Keeps one EmbeddedServer per data folder for every connection that names it, and guards its
 * clock, preparation level, call log and spare lock-file descriptors with one mutex, so
 * connections on several threads can share them. The registry holds only weak references: once a
 * folder's last connection lets its pointer go, the next open starts a fresh server with clock,
 * log and level reset.
 */
#include "hospitaldb/EmbeddedServer.h"
#include <QDir>
#include <QHash>
#include <unistd.h>

namespace hospitaldb {

std::shared_ptr<EmbeddedServer> EmbeddedServer::forFolder(const QString& folder)
{
    static QMutex mutex;
    static QHash<QString, std::weak_ptr<EmbeddedServer>> servers;
    // The absolute path is the key, so a relative name and the full path of one folder reach the
    // same server.
    const QString key = QDir(folder).absolutePath();
    QMutexLocker lock(&mutex);
    if (auto existing = servers.value(key).lock())
        return existing;
    std::shared_ptr<EmbeddedServer> server(new EmbeddedServer(key));
    servers.insert(key, server);
    return server;
}

EmbeddedServer::~EmbeddedServer()
{
    for (const int fd : std::as_const(m_lockDescriptors))
        ::close(fd);
}

int EmbeddedServer::takeLockDescriptor()
{
    QMutexLocker lock(&m_mutex);
    return m_lockDescriptors.isEmpty() ? -1 : m_lockDescriptors.takeLast();
}

void EmbeddedServer::keepLockDescriptor(int fd)
{
    QMutexLocker lock(&m_mutex);
    m_lockDescriptors.append(fd);
}

QDateTime EmbeddedServer::now() const
{
    QMutexLocker lock(&m_mutex);
    if (m_frozen.isValid())
        return m_frozen;
    return QDateTime::currentDateTime().addMSecs(m_offsetMs);
}

void EmbeddedServer::setNow(const QDateTime& serverTime)
{
    QMutexLocker lock(&m_mutex);
    m_frozen = QDateTime();
    // E.g. a target an hour ahead gives an offset of 3600000 ms, and now() runs on from there;
    // clearing m_frozen first lets a frozen clock run again.
    m_offsetMs = QDateTime::currentDateTime().msecsTo(serverTime);
}

void EmbeddedServer::freezeAt(const QDateTime& serverTime)
{
    QMutexLocker lock(&m_mutex);
    m_frozen = serverTime;
}

void EmbeddedServer::resetClock()
{
    QMutexLocker lock(&m_mutex);
    m_frozen = QDateTime();
    m_offsetMs = 0;
}

bool EmbeddedServer::prepared(bool demo) const
{
    QMutexLocker lock(&m_mutex);
    return m_prepared >= (demo ? 2 : 1);
}

void EmbeddedServer::setPrepared(bool demo)
{
    QMutexLocker lock(&m_mutex);
    // The level never goes down: after a demo preparation (2), setPrepared(false) leaves 2, and
    // prepared(false) still answers true.
    m_prepared = qMax(m_prepared, demo ? 2 : 1);
}

void EmbeddedServer::recordCall(const QString& name, const QVariantList& args)
{
    QMutexLocker lock(&m_mutex);
    m_calls.append({name, args});
}

QList<EmbeddedServer::Call> EmbeddedServer::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

void EmbeddedServer::clearCalls()
{
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
}

} // namespace hospitaldb
