// Waiting for a socket on the GUI thread without freezing the tool: a nested Qt event loop that
// leaves the user's input (clicks, keys, closing a window) for later, so the windows go on
// painting and timers and posted tasks run, while nothing the user does starts another action.
#pragma once

#include <chrono>

namespace zurvane {

// Returns once fd can be read or the time has come, whichever is first.
void wait_in_event_loop(int fd, std::chrono::steady_clock::time_point until);

}  // namespace zurvane
