#pragma once

// The package pickers and loaders that Post Charges and the assessments open, registered at
// start-up.
namespace packages {

// Sets this subsystem's hand-offs (platform/program/Handoffs.h). The program's start-up calls it,
// from the one list of every subsystem's registrations (shell/RegisterHandoffs.cpp).
void registerHandoffs();

} // namespace packages
