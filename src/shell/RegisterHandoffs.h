#pragma once

namespace shell {

// Sets every hand-off by which a lower subsystem opens a window of a higher one: the one list of
// the subsystems' registrations. The program's start-up runs it once per program built, before
// any window can call a hand-off (main(), and the tests' fixtures as they build a program).
// Running it again sets the same functions.
void registerHandoffs();

} // namespace shell
