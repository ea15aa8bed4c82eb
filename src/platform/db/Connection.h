#pragma once
#include "platform/db/Backend.h"
#include "platform/db/Recordset.h"
#include <QString>
#include <QVariantList>
#include <memory>

namespace db {

enum class CursorLocation { Server = 2, Client = 3 };

// The program's database connection. Statements keep their server text with every value
// bound as a parameter ('?'); procedures are called by their qualified name with their
// arguments in order.
class Connection {
public:
    Connection(std::unique_ptr<Backend> backend, QString connectionString);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens a connection from a connection string (see ConnectionString.h); throws DbError.
    static std::shared_ptr<Connection> open(const QString& connectionString);

    int execute(const QString& sql, const QVariantList& params = {});
    Recordset openRecordset(const QString& sql, const QVariantList& params = {});
    Recordset callProcedure(const QString& name, const QVariantList& args = {});

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return m_transactionDepth > 0; }

    // Adds `step` to table.column on the rows matching `where` and answers the new value,
    // in one transaction, so that two stations never take the same number.
    qint64 advanceCounter(const QString& table, const QString& column, const QString& where,
                          const QVariantList& whereParams = {}, qint64 step = 1);

    QString defaultDatabase() const { return m_defaultDatabase; }
    void setDefaultDatabase(const QString& database);
    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds);
    CursorLocation cursorLocation() const { return m_cursorLocation; }
    void setCursorLocation(CursorLocation location) { m_cursorLocation = location; }
    QString connectionString() const { return m_connectionString; }
    QString serverName() const;

    Backend& backend() { return *m_backend; }

private:
    std::unique_ptr<Backend> m_backend;
    QString m_connectionString;
    QString m_defaultDatabase;
    int m_commandTimeout = 30;
    CursorLocation m_cursorLocation = CursorLocation::Server;
    int m_transactionDepth = 0;
};

using ConnectionPtr = std::shared_ptr<Connection>;

} // namespace db
