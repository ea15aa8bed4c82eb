#pragma once
#include "platform/db/Forward.h"
#include <QString>
#include <QVariantList>
#include <memory>

namespace db {

class LockWaitListener;
enum class WaitFor;

enum class CursorLocation { Server = 2, Client = 3 };

// The program's database connection. Statements keep their server text with every value
// bound as a parameter ('?'); procedures are called by their qualified name with their
// arguments in order. Every failure is a DbError carrying the server's error number.
//
// Transactions: code that writes several rows uses db::Transaction (Transaction.h), which
// rolls back unless committed and nests. beginTrans/commitTrans/rollbackTrans are the plain
// connection calls the windows make where the system makes them: nested begins are counted,
// only the outermost commit commits, and a rollback at any depth rolls everything back.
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
    // so that two stations never take the same number. Inside an open transaction it joins it
    // (through a savepoint: the number is taken back when the caller rolls back); otherwise it
    // runs in a transaction of its own.
    qint64 advanceCounter(const QString& table, const QString& column, const QString& where,
                          const QVariantList& whereParams = {}, qint64 step = 1);

    // Takes the application lock `resource` of `database` for this connection (Backend.h: held
    // until let go or the connection closes, whatever its transactions do), waiting for another
    // connection to let it go at most the command time-out, the lock-wait listener told meanwhile
    // that it waits for `holder` (what a connection that holds the lock does). Out of time:
    // DbError LockTimeout told in the words of `busyText` (DbError::userText).
    void takeApplicationLock(const QString& database, const QString& resource, const QString& busyText, WaitFor holder);
    void releaseApplicationLock(const QString& database, const QString& resource);

    QString defaultDatabase() const { return m_defaultDatabase; }
    void setDefaultDatabase(const QString& database);
    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds);
    // Who is told while a statement waits for another station's lock (Backend.h).
    void setLockWaitListener(std::shared_ptr<LockWaitListener> listener);
    CursorLocation cursorLocation() const { return m_cursorLocation; }
    void setCursorLocation(CursorLocation location) { m_cursorLocation = location; }
    QString connectionString() const { return m_connectionString; }
    QString serverName() const;

    Backend& backend() { return *m_backend; }

private:
    friend class Transaction;
    QString openSavepoint();
    void releaseSavepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);

    std::unique_ptr<Backend> m_backend;
    std::shared_ptr<LockWaitListener> m_lockWait;
    QString m_connectionString;
    QString m_defaultDatabase;
    int m_commandTimeout;   // DefaultCommandTimeout (Backend.h) until set
    CursorLocation m_cursorLocation = CursorLocation::Server;
    int m_transactionDepth = 0;
    quint64 m_transactionSerial = 0;   // advanced whenever an outermost transaction begins
    int m_savepoints = 0;              // savepoints open inside the current transaction
};

} // namespace db
