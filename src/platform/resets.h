// What the program holds outside its shared globals and its windows and may
// have changed since it started (a hook that stands in for a service, a
// setting made for one run) is put back by a reset registered beside it, so
// that no list of them is kept anywhere else:
//
//     const bool kResetHelpTopic = RegisterReset([] { DHV = 0; });
//
// The program itself never runs them; a test runs them all before it starts.
#pragma once

namespace pq {

using Reset = void (*)();

// Adds `reset` to the registry; true, so that a registration can initialise
// a constant at namespace scope.
bool RegisterReset(Reset reset);

// Runs every registered reset, in the order they were registered.
void RunResets();

}  // namespace pq
