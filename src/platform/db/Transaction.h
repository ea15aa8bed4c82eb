#pragma once
#include "platform/db/Forward.h"
#include <QString>

namespace db {

// One unit of work on a connection: every write between its opening and commit() lands
// together or not at all.
//
//     db::Transaction transaction(connection);
//     connection.execute(...);                 // several rows, counters, component writes
//     transaction.commit();                    // audit lines follow the commit
//
// - Unless commit() succeeded, the destructor rolls back, so an exception leaves nothing
//   behind. A commit the server refuses leaves it open; the destructor then rolls it back.
// - Opened while the connection already has a transaction, it joins that one through a
//   savepoint: its commit() keeps its work inside the outer transaction (only the outermost
//   commit makes it durable), and its rollback undoes its own part only. A procedure or
//   component can therefore always open one, whether or not its caller did.
// - Connection::advanceCounter opens one, so a number taken inside a save goes back when the
//   save rolls back.
// - Savepoints are SQLite's SAVEPOINT/RELEASE/ROLLBACK TO on the embedded stand-in and
//   SAVE TRANSACTION/ROLLBACK TRANSACTION on SQL Server; callers never see the difference.
// - Every write of a save runs on the one connection that holds the transaction (components
//   included: a component member that writes takes the caller's connection). A second
//   connection to the embedded files waits for the lock and then fails.
// Windows run a save through ui::runSave (platform/ui/Save.h), which shows a failure and keeps
// the window open.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    // Undoes this transaction's work now (the destructor does it otherwise). Nothing happens
    // when the outer transaction it joined is already gone.
    void rollback();

    bool nested() const { return !m_savepoint.isEmpty(); }
    bool open() const { return m_open; }
    Connection& connection() { return m_connection; }

private:
    // False once the transaction this one began or joined was ended by someone else
    // (a rollbackTrans further out).
    bool alive() const;
    Connection& m_connection;
    QString m_savepoint;     // empty for the outermost transaction
    quint64 m_serial = 0;
    bool m_open = true;
};

} // namespace db
