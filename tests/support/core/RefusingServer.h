#pragma once
#include "hospitaldb/EmbeddedBackend.h"
#include "hospitaldb/Install.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "support/core/RecordingBackend.h"
#include <QList>
#include <QPair>

namespace testing {

using Refusals = QList<QPair<QString, db::DbError>>;

// The embedded databases as a server set up short of what the program needs: a statement or
// procedure call whose text holds one of the patterns of `refusals` (as they stand at each
// statement) fails with that error, as the server would refuse it (a right it lacks, an object
// it does not have); everything else runs on the stand-in.
class RefusingBackend : public RecordingBackend {
public:
    RefusingBackend(std::unique_ptr<db::Backend> inner, const Refusals& refusals) : RecordingBackend(std::move(inner)), m_refusals(refusals) {}
    db::Result run(const QString& sql, const QVariantList& params) override
    {
        refuse(sql);
        return RecordingBackend::run(sql, params);
    }
    db::Result callProcedure(db::Connection& connection, const QString& name, const QVariantList& args) override
    {
        refuse(name);
        return RecordingBackend::callProcedure(connection, name, args);
    }
    void setDefaultDatabase(const QString& database) override
    {
        refuse(QStringLiteral("USE [%1]").arg(database));
        RecordingBackend::setDefaultDatabase(database);
    }

private:
    void refuse(const QString& text)
    {
        for (const auto& [pattern, error] : m_refusals) {
            if (text.contains(pattern, Qt::CaseInsensitive)) {
                db::DbError e = error;
                e.setStatement(text);
                throw e;
            }
        }
    }
    const Refusals& m_refusals;
};

// While it lives, a sign-in on the embedded backend gets a connection that refuses what
// `refusals` names; `refusals` may change while it lives (the hospital's IT putting the server right).
class RefusingServer {
public:
    Refusals refusals;
    RefusingServer()
    {
        db::setEmbeddedDatabases({
            [](const QString& folder) -> std::unique_ptr<db::Backend> { return std::make_unique<hospitaldb::EmbeddedBackend>(folder); },
            [this](const QString& folder, bool demo) -> std::shared_ptr<db::Connection> {
                hospitaldb::prepareForStart(folder, demo);
                return std::make_shared<db::Connection>(
                    std::make_unique<RefusingBackend>(std::make_unique<hospitaldb::EmbeddedBackend>(folder), refusals),
                    db::embeddedConnectionString(folder));
            },
        });
    }
    ~RefusingServer() { hospitaldb::install(); }
    RefusingServer(const RefusingServer&) = delete;
    RefusingServer& operator=(const RefusingServer&) = delete;
};

} // namespace testing
