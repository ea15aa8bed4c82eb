/*
 * Builds the run's one clsGlobal on first use, in the program's state, and wires the hemodialysis
 * members to this program through callbacks. Each callback looks its value up at call time, so a
 * changed user connection or selected patient type is seen without rebuilding the object.
 */
#include "platform/program/clsGlobal.h"
#include "platform/db/DbError.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include <memory>

namespace program {

namespace {

struct GlobalObject {
    std::unique_ptr<clsGlobal> instance;
};

components::HemoMain::Environment programEnvironment(Program& program)
{
    components::HemoMain::Environment env;
    env.userConnection = [&program]() -> db::Connection& { return program::connection(program); };
    // The audit lines and the cash cancellation stay on the first sign-in's connection after a lock.
    env.sharedConnection = [&program]() -> db::Connection& {
        // Unlike program::sharedConnection, there is no fallback to the user's connection: with no
        // first sign-in connection the call throws.
        if (!program::session(program).SharedConnection)
            throw db::DbError(QStringLiteral("Object variable or With block variable not set"));
        return *program::session(program).SharedConnection;
    };
    env.patientType = [&program] { return program::state<SelectedPatient>(program).PatientType; };
    env.setPatientType = [&program](const QString& value) { program::state<SelectedPatient>(program).PatientType = value; };
    env.box = [&program]() -> ui::MessageBox& { return program::box(program); };
    return env;
}

} // namespace

clsGlobal::clsGlobal(Program& program) : components::HemoMain(programEnvironment(program)) {}

clsGlobal& clsGlobal::of(Program& program)
{
    // The unique_ptr sits in a state struct, so it is destroyed along with the program its
    // callbacks refer to.
    GlobalObject& slot = program::state<GlobalObject>(program);
    if (!slot.instance)
        slot.instance = std::make_unique<clsGlobal>(program);
    return *slot.instance;
}

} // namespace program
