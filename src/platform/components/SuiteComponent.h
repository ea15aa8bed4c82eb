#pragma once
#include "platform/db/Forward.h"
#include <QString>
#include <memory>

namespace components {

// A component of the hospital suite, created by its class name at start-up.
//
// Connections: a component reads on the connection start-up gave it (or one it opened from
// the connection string it was given). A member that writes takes the connection to write on
// as its first argument (`AppendStockCard(db::Connection& connection, ...)`): the user
// component's current one, or the caller's inside a save, so the write joins the caller's
// transaction and lands or rolls back with it. No component opens a connection of its own
// for writes: on the embedded files a second connection waits for the save's lock and fails.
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
