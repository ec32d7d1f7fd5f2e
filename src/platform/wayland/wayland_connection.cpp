/*
 * Owns a separate Wayland display connection and bounds every wait on it by time. sync() sends a
 * wl_display_sync request and loops on read_and_dispatch() until the done event arrives or the
 * deadline passes. read_and_dispatch() follows libwayland's prepare, flush, poll, then
 * read-or-cancel sequence. Every public call checks usable() first, so a failed or missing display
 * is never touched.
 */
#include "platform/wayland/wayland_connection.h"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdlib>

namespace zurvane {

namespace {

using Clock = std::chrono::steady_clock;

// The listener's data is the done flag on sync()'s stack.
void mark_done(void* data, wl_callback*, std::uint32_t) {
    *static_cast<bool*>(data) = true;
}
constexpr wl_callback_listener sync_listener = {.done = mark_done};

}  // namespace

WaylandConnection::WaylandConnection() : display_(wl_display_connect(nullptr)) {}

WaylandConnection::~WaylandConnection() {
    if (display_ != nullptr) wl_display_disconnect(display_);
}

bool WaylandConnection::usable() const {
    return display_ != nullptr && wl_display_get_error(display_) == 0;
}

int WaylandConnection::fd() const {
    return display_ != nullptr ? wl_display_get_fd(display_) : -1;
}

void WaylandConnection::flush() {
    if (usable()) wl_display_flush(display_);
}

bool WaylandConnection::read_and_dispatch(int timeout_ms) {
    // prepare_read fails while events are already queued; they must be dispatched before the
    // socket may be read.
    while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0) return false;
    }
    // EPIPE: the compositor hung up. Reading next finds the end and marks the connection failed.
    if (wl_display_flush(display_) < 0 && errno != EAGAIN && errno != EPIPE) {
        wl_display_cancel_read(display_);
        return false;
    }
    pollfd watched{.fd = wl_display_get_fd(display_), .events = POLLIN, .revents = 0};
    int ready = poll(&watched, 1, timeout_ms);
    // Each path that does not read must cancel the prepared read, or later reads would stall.
    if (ready <= 0) {
        wl_display_cancel_read(display_);
        if (ready < 0) return errno == EINTR;  // a signal: the caller's loop tries again
        return timeout_ms == 0;                // nothing to read is no failure when not waiting
    }
    if (wl_display_read_events(display_) < 0) return false;
    return wl_display_dispatch_pending(display_) >= 0;
}

bool WaylandConnection::sync(std::chrono::milliseconds patience) {
    if (!usable()) return false;
    bool done = false;
    wl_callback* callback = wl_display_sync(display_);
    wl_callback_add_listener(callback, &sync_listener, &done);
    const Clock::time_point deadline = Clock::now() + patience;
    while (!done) {
        // Recomputed each pass, so time spent dispatching counts against patience.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !read_and_dispatch(static_cast<int>(left.count()))) break;
    }
    // A late answer then goes to a destroyed callback, which libwayland drops.
    wl_callback_destroy(callback);
    // Also false when the connection failed while waiting, even if done was set.
    return done && usable();
}

void WaylandConnection::dispatch_ready() {
    if (usable()) read_and_dispatch(0);
}

bool wayland_compositor_answers(std::chrono::milliseconds patience) {
    // In that case the connection is not probed, so no round trip is made.
    if (std::getenv("WAYLAND_SOCKET") != nullptr) return true;
    WaylandConnection probe;
    return probe.sync(patience);
}

}  // namespace zurvane
