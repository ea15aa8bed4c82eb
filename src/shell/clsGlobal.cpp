/*
 * Keeps one clsGlobal per Program inside the program's state, created on the first of() call. It
 * writes user-log audit lines through the session's shared connection.
 */
#include "shell/clsGlobal.h"
#include "platform/db/DbError.h"
#include "shell/Program.h"
#include <memory>

namespace {
struct GlobalObject {
    std::unique_ptr<clsGlobal> instance;
};
} // namespace

clsGlobal& clsGlobal::of(Program& program)
{
    GlobalObject& slot = program.state<GlobalObject>();
    // Created lazily, so every later call on the same program returns the same object.
    if (!slot.instance)
        slot.instance = std::make_unique<clsGlobal>(program);
    return *slot.instance;
}

void clsGlobal::SaveAuditTrail_UserLogFile(const QString& module, const QString& user, const QString& remarks)
{
    const db::ConnectionPtr connection = m_program.session.SharedConnection;
    // Without a shared connection this fails as a database error before any call is made.
    if (!connection)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"));
    connection->callProcedure(QStringLiteral("Clinical_Area..spSaveUserLogs"), {module, user, remarks});
}
