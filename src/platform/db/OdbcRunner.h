#pragma once
#include "platform/db/Backend.h"
#include <QSqlDatabase>

namespace db {

// What the ODBC backend hands to the driver, one call per statement. The backend decides what
// to send; a runner only sends it, so that what is sent can be followed without a server.
class OdbcRunner {
public:
    virtual ~OdbcRunner() = default;
    // A statement prepared with its values bound in order. Answers the first result set that
    // it returns (row counts before it are read past) and raises an error that follows it.
    virtual Result prepared(const QString& sql, const QVariantList& params) = 0;
    // A statement sent as a batch of its own, not prepared, with no values.
    virtual void batch(const QString& sql) = 0;
    // How long a statement may run before the driver ends it with the time-out error; 0 waits
    // for ever.
    virtual void setTimeout(int seconds) = 0;
};

// Opens Qt's ODBC connection `name` (QSqlDatabase's) on an ODBC connection string as the program
// hands every string to the driver: ended with ';' (OdbcRunner.cpp says why). A string its driver
// cannot read as the program does, or that Qt's driver would hand on changed, is not handed to it
// (connectionStringProblem). Throws DbError with the driver's words when it cannot connect, and
// leaves no connection of that name behind.
// The runner below connects through it, and so does anything that must connect as the program does.
QSqlDatabase openOdbcDatabase(const QString& name, const QString& connectionString);

// The runner over Qt's ODBC driver, on one connection opened from an ODBC connection string.
class QtOdbcRunner : public OdbcRunner {
public:
    explicit QtOdbcRunner(const QString& connectionString);
    ~QtOdbcRunner() override;

    Result prepared(const QString& sql, const QVariantList& params) override;
    void batch(const QString& sql) override;
    void setTimeout(int seconds) override { m_timeout = qMax(0, seconds); }

private:
    QString m_name;
    QSqlDatabase m_db;
    int m_timeout = 0;
};

} // namespace db
