#pragma once
#include "platform/db/Backend.h"
#include "platform/program/Program.h"
#include "support/Scripted.h"
#include <memory>

namespace components {
class UserComponent;
}

namespace testing {

// Another station of the same program folder, to be made on a thread of its own: a program
// signed in as the employee on its own connection, its statements waiting up to
// `timeoutSeconds` for another station's lock. Throws when the sign-in is refused.
struct OtherStation {
    ScriptedMessageBox box;
    ScriptedWindowHost host;
    Program program;
    std::shared_ptr<components::UserComponent> user;
    OtherStation(const ProgramPaths& paths, const QString& id, const QString& password, int timeoutSeconds);
};

// Whether a station's statement waited for another station's lock.
struct WaitHeard : db::LockWaitListener {
    bool told = false;
    void waiting(qint64, db::WaitFor) override { told = true; }
    void waitEnded() override {}
};

} // namespace testing
