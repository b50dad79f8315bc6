#pragma once

#include <atomic>

namespace haltbox {

// Set by the handler of the termination signals as the signal arrives, before the event loop hears
// of it: a wait for another process (a busy settings store) stops early when it is set, so that the
// program ends within moments at every point of its life.
inline std::atomic<bool> g_terminationPending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

} // namespace haltbox
