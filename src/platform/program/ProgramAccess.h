#pragma once
#include "platform/db/Forward.h"

class Program;
namespace ui {
class MessageBox;
class WindowHost;
}
namespace components {
class ComponentFactory;
struct SharedComponents;
}

// What a window or routine reaches through the program it is handed, without the program's
// layout: a unit that only passes the program on, or reads these, does not include Program.h.
namespace program {

// The message boxes and the host of modal windows every window shows through.
ui::MessageBox& box(Program& p);
ui::WindowHost& host(Program& p);

// The user component's current connection: what every statement goes through.
db::Connection& connection(Program& p);
db::ConnectionPtr connectionPtr(Program& p);
// The first sign-in's connection (the session's SharedConnection), or the user's when there is
// none: where the slip counters, cash lists and receivables are read and written.
db::Connection& sharedConnection(Program& p);

// The suite components one run shares, and the factory that makes the others.
components::SharedComponents& components(Program& p);
components::ComponentFactory& factory(Program& p);

// Ends the program (no saving, no closing first): the application leaves its event loop.
void end(Program& p, int exitCode = 0);

} // namespace program
