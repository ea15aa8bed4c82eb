#pragma once

// What the patient search answers for the subsystems below it, registered at start-up.
namespace patients {

// Sets this subsystem's hand-offs (platform/program/Handoffs.h). The program's start-up calls it,
// from the one list of every subsystem's registrations (shell/RegisterHandoffs.cpp).
void registerHandoffs();

} // namespace patients
