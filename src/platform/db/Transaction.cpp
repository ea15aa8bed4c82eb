#include "platform/db/Transaction.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace db {

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    if (m_connection.inTransaction())
        m_savepoint = m_connection.openSavepoint();
    else
        m_connection.beginTrans();
    m_serial = m_connection.m_transactionSerial;
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        rollback();
    } catch (const DbError&) {
        // Reached while an earlier error unwinds (or a caller forgot commit()); a failing
        // rollback cannot be reported from here. The connection's count is already reset, and
        // the server drops what it still holds when the connection closes.
    }
}

bool Transaction::alive() const
{
    return m_connection.inTransaction() && m_connection.m_transactionSerial == m_serial;
}

void Transaction::commit()
{
    if (!m_open || !alive())
        throw DbError(errors::NoTransaction, QStringLiteral("No transaction is active."));
    if (nested())
        m_connection.releaseSavepoint(m_savepoint);
    else
        m_connection.commitTrans();
    m_open = false;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    if (!alive())
        return;
    if (nested())
        m_connection.rollbackToSavepoint(m_savepoint);
    else
        m_connection.rollbackTrans();
}

} // namespace db
