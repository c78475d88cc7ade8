// A count of the program's turns of the event loop.
#pragma once

#include <cstdint>

namespace pq {

// How many times the program has yielded to the event loop (DoEvents,
// DoEventsOnce). Scripted test steps wait on it to act only once the code
// under test has run again since the step before.
std::uint64_t EventTurns();

}  // namespace pq
