#pragma once
#include "platform/db/DbError.h"
#include "platform/db/OdbcRunner.h"
#include <QStringList>

namespace testing {

// What the SQL Server backend hands to the driver, without a server: records every statement
// as "prepared: <text>" or "batch: <text>" with its values, and answers every prepared
// statement with `answer`. A statement containing `failOn` fails as the server's error would.
class RecordingRunner : public db::OdbcRunner {
public:
    QStringList sent;
    QList<QVariantList> values;
    QList<int> timeouts;
    db::Result answer;
    QString failOn;
    db::DbError failure{0, QStringLiteral("Query timeout expired")};

    db::Result prepared(const QString& sql, const QVariantList& params) override
    {
        sent << QStringLiteral("prepared: ") + sql;
        values << params;
        if (!failOn.isEmpty() && sql.contains(failOn))
            throw failure;
        return answer;
    }
    void batch(const QString& sql) override
    {
        sent << QStringLiteral("batch: ") + sql;
        values << QVariantList{};
    }
    void setTimeout(int seconds) override { timeouts << seconds; }
};

} // namespace testing
