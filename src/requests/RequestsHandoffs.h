#pragma once

// The request windows that the nurse datasheet opens, registered at start-up.
namespace requests {

// Sets this subsystem's hand-offs (platform/program/Handoffs.h). The program's start-up calls it,
// from the one list of every subsystem's registrations (shell/RegisterHandoffs.cpp).
void registerHandoffs();

} // namespace requests
