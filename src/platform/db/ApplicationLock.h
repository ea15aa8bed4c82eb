#pragma once
#include "platform/db/Backend.h"
#include "platform/db/Connection.h"
#include <QDebug>
#include <QString>

namespace db {

// An application lock held by a connection for a scope (Connection::takeApplicationLock): taken
// when made (waiting for another connection, the lock-wait listener told that it waits for
// `holder`; DbError LockTimeout told as `busyText` when the time-out passes first), let go by
// release() or at the end of the scope. It keeps its connection open while it is held (a window
// that holds one may outlive the program's own hold on the connection). Letting it go never
// throws: a connection that cannot say so any more (the server gone) has lost its session's locks
// with it.
class ApplicationLock {
public:
    ApplicationLock(ConnectionPtr connection, QString database, QString resource, const QString& busyText, WaitFor holder)
        : m_connection(std::move(connection)), m_database(std::move(database)), m_resource(std::move(resource))
    {
        m_connection->takeApplicationLock(m_database, m_resource, busyText, holder);
        m_held = true;
    }
    ~ApplicationLock() { release(); }
    ApplicationLock(const ApplicationLock&) = delete;
    ApplicationLock& operator=(const ApplicationLock&) = delete;

    bool held() const { return m_held; }
    Connection& connection() { return *m_connection; }
    void release() noexcept
    {
        if (!m_held)
            return;
        m_held = false;
        try {
            m_connection->releaseApplicationLock(m_database, m_resource);
        } catch (const std::exception& e) {
            qWarning().noquote() << "The application lock" << m_resource << "was not let go:" << e.what();
        }
    }

private:
    ConnectionPtr m_connection;
    QString m_database;
    QString m_resource;
    bool m_held = false;
};

} // namespace db
