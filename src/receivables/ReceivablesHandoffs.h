#pragma once

// What receivables opens for the subsystems below it, registered at start-up.
namespace receivables {

// Sets this subsystem's hand-offs (platform/program/Handoffs.h). The program's start-up calls it,
// from the one list of every subsystem's registrations (shell/RegisterHandoffs.cpp).
void registerHandoffs();

} // namespace receivables
