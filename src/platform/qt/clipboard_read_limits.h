// The limits of reading another program's clipboard data on Linux, the same for the X11 reader
// and the Wayland one: an owner that does not answer, never stops sending or sends without end
// makes the read fail instead of hanging the tool or filling the memory.
#pragma once

#include <chrono>
#include <cstddef>

namespace zurvane {

struct ClipboardReadLimits {
    // How long one answer (the owner's reply, the compositor's, or the next piece of data) may
    // take.
    std::chrono::milliseconds patience{1500};
    // How long one read may take in all, whatever the owner does (it may trickle its data without
    // end): long enough for the largest text allowed from an owner that sends at once (256 MiB
    // take about a second), short enough that a user waiting on an owner that stalls or trickles
    // sees the box after a few seconds.
    std::chrono::milliseconds whole_read{5000};
    // A read that would transfer more is given up: no text a person joins is that large.
    std::size_t largest_text = std::size_t{256} << 20;
};

}  // namespace zurvane
