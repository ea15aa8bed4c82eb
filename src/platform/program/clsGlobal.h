#pragma once
#include "platform/components/HemoMain.h"

class Program;

namespace program {

// The program's one clsGlobal object: the hemodialysis service's members (see
// components::HemoMain), run on the signed-in user's connection, with the audit-trail writer
// last. Its hPatienttype is the program's selected patient type.
//
//   clsGlobal::of(program).SaveAuditTrail_UserLogFile("OC", userId, "Charge Patient :" + slip);
class clsGlobal : public components::HemoMain {
public:
    explicit clsGlobal(Program& program);
    // The one instance of the run, created on first use.
    static clsGlobal& of(Program& program);
};

} // namespace program
