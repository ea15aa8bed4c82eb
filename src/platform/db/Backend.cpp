#include "platform/db/Backend.h"

namespace db {

void Backend::savepoint(const QString& name)
{
    run(QStringLiteral("SAVEPOINT %1").arg(name), {});
}

void Backend::releaseSavepoint(const QString& name)
{
    run(QStringLiteral("RELEASE SAVEPOINT %1").arg(name), {});
}

void Backend::rollbackToSavepoint(const QString& name)
{
    run(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(name), {});
    releaseSavepoint(name);
}

} // namespace db
