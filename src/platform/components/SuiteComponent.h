#pragma once
#include "platform/db/Connection.h"
#include <QString>
#include <memory>

namespace components {

// A component of the hospital suite, created by its class name at start-up.
class SuiteComponent {
public:
    explicit SuiteComponent(QString progId) : m_progId(std::move(progId)) {}
    virtual ~SuiteComponent() = default;
    QString progId() const { return m_progId; }

private:
    QString m_progId;
};

// Opens a connection of the component's own from a connection string and checks that it
// answers; false when it cannot (the component then stays unconnected).
db::ConnectionPtr openWorkingConnection(const QString& connectionString);
// True when a statement runs on the connection.
bool connectionWorks(db::Connection& connection);

} // namespace components
