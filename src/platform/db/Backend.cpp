/*
 * Fallbacks a backend inherits: application locks are refused, and savepoints go through run() as
 * standard statements.
 */
#include "platform/db/Backend.h"
#include "platform/db/DbError.h"

namespace db {

bool Backend::takeApplicationLock(const QString&, const QString& resource, int)
{
    throw DbError(QStringLiteral("This server keeps no application locks (%1).").arg(resource));
}

// This default never grants a lock, so there is none to let go.
void Backend::releaseApplicationLock(const QString&, const QString&) {}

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
    // Rolling back to a savepoint leaves it defined, so it is released here, matching Connection
    // dropping it from its count.
    releaseSavepoint(name);
}

} // namespace db
