// Waiting for a socket on the GUI thread without freezing the tool: a nested Qt event loop, so
// the windows go on painting and timers and posted tasks run, while nothing the user does starts
// another action: clicks and keys meanwhile are dropped, and a window's close (the window
// manager's, or Esc) is carried out once no wait runs any more.
#pragma once

#include <chrono>

namespace zurvane {

// Returns once fd can be read or the time has come, whichever is first.
void wait_in_event_loop(int fd, std::chrono::steady_clock::time_point until);

}  // namespace zurvane
