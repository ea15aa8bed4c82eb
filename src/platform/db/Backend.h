#pragma once
#include "platform/db/Recordset.h"
#include <QString>
#include <QVariantList>

namespace db {

class Connection;

// What one statement answered: its rows (when it returns any) and the rows it changed.
struct Result {
    QStringList fields;
    QList<QVariantList> rows;
    int rowsAffected = 0;
};

// A database server as one connection sees it. The embedded stand-in and SQL Server over ODBC
// implement it; the program only ever talks to Connection.
class Backend {
public:
    virtual ~Backend() = default;
    virtual Result run(const QString& sql, const QVariantList& params) = 0;
    virtual Result callProcedure(Connection& connection, const QString& name, const QVariantList& args) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual void setDefaultDatabase(const QString& database) = 0;
    virtual void setCommandTimeout(int seconds) = 0;
    virtual QString serverName() const = 0;
    // Advances a counter column and answers its new value, atomically across stations.
    virtual qint64 advanceCounter(const QString& table, const QString& column, const QString& where,
                                  const QVariantList& whereParams, qint64 step) = 0;
};

} // namespace db
