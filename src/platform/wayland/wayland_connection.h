// A Wayland connection of the tool's own, beside Qt's (which runs on xcb). Every wait on the
// compositor has a time limit, so a compositor that stops answering makes a call fail instead
// of hanging the GUI thread.
#pragma once

#include <chrono>

struct wl_display;

namespace zurvane {

class WaylandConnection {
public:
    // Connects to the compositor that WAYLAND_DISPLAY names; check connected().
    WaylandConnection();
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    bool connected() const { return display_ != nullptr; }
    // False once the connection failed (the compositor went away, a protocol error).
    bool usable() const;
    wl_display* display() const { return display_; }
    int fd() const;

    // Sends what is queued and waits until the compositor has handled it and every event it sent
    // before its answer is dispatched. False if that takes longer than patience, or on failure.
    bool sync(std::chrono::milliseconds patience);
    // Dispatches the events that have arrived, without waiting.
    void dispatch_ready();
    // Sends what is queued.
    void flush();

private:
    // Reads and dispatches one batch of events, waiting for it up to timeout_ms.
    bool read_and_dispatch(int timeout_ms);

    wl_display* display_ = nullptr;
};

// Whether the compositor that WAYLAND_DISPLAY names answers a round trip within patience (a
// WAYLAND_DISPLAY left set after its compositor ended names none). True without asking where the
// compositor handed the tool a connection in WAYLAND_SOCKET: asking would use that socket up.
bool wayland_compositor_answers(std::chrono::milliseconds patience);

}  // namespace zurvane
