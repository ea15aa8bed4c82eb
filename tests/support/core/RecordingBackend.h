#pragma once
#include "platform/db/Backend.h"
#include "platform/db/Forward.h"
#include <memory>

namespace testing {

// A backend that hands everything to another (the stand-in) and keeps what the program sent:
// each statement's text and values, and each procedure's name and arguments (not what the
// stand-in's procedure bodies run).
class RecordingBackend : public db::Backend {
public:
    struct Sent {
        QString text;
        QVariantList values;
    };
    explicit RecordingBackend(std::unique_ptr<db::Backend> inner) : m_inner(std::move(inner)) {}
    QList<Sent> sent;

    db::Result run(const QString& sql, const QVariantList& params) override;
    db::Result callProcedure(db::Connection& connection, const QString& name, const QVariantList& args) override;
    void begin() override { m_inner->begin(); }
    void commit() override { m_inner->commit(); }
    void rollback() override { m_inner->rollback(); }
    void savepoint(const QString& name) override { m_inner->savepoint(name); }
    void releaseSavepoint(const QString& name) override { m_inner->releaseSavepoint(name); }
    void rollbackToSavepoint(const QString& name) override { m_inner->rollbackToSavepoint(name); }
    void setDefaultDatabase(const QString& database) override { m_inner->setDefaultDatabase(database); }
    void setCommandTimeout(int seconds) override { m_inner->setCommandTimeout(seconds); }
    QString serverName() const override { return m_inner->serverName(); }
    qint64 advanceCounter(const QString& table, const QString& column, const QString& where, const QVariantList& whereParams,
                          qint64 step) override;

private:
    std::unique_ptr<db::Backend> m_inner;
    int m_depth = 0;   // procedure calls under way
};

// A connection to the data folder of `connectionString` whose statements are recorded.
struct RecordedConnection {
    RecordingBackend* recorder = nullptr;
    db::ConnectionPtr connection;
    explicit RecordedConnection(const QString& connectionString);
};

// The values among `values` that the server would misread or refuse as dates: a date written
// as text (read by the login's date format) or a date-time outside the server's datetime range.
// Empty when every date is bound as a date it can hold.
QStringList misboundDates(const QVariantList& values);

} // namespace testing
