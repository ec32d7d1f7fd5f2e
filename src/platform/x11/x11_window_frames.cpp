/*
 * Asks an EWMH window manager, over Qt's xcb connection, how wide a frame it draws around a
 * top-level window, both before the window is mapped and after. predict first checks that a live
 * window manager runs and lists _NET_REQUEST_FRAME_EXTENTS in _NET_SUPPORTED. It then sends that
 * request to the root window and polls the window's _NET_FRAME_EXTENTS property until it appears
 * or the wait runs out. With no connection or no window manager, predict returns a default
 * FrameExtents; with a window manager that cannot answer in time, it returns nullopt. viewable and
 * current read the map state and the property directly, each in one blocking round trip.
 */
#include "platform/x11/x11_window_frames.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/x11/x11_display.h"

namespace zurvane {

namespace {

using namespace std::chrono_literals;

// How long to wait for the window manager to tell the frame of a window not yet mapped.
constexpr auto kFramePredictionWait = 300ms;

// xcb hands back replies allocated with malloc, which the caller frees with free; this deleter
// lets unique_ptr do that.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, FreeDeleter>;

// only_if_exists is 0, so the server creates the atom if it is new; a failed request gives
// XCB_NONE.
xcb_atom_t intern(xcb_connection_t* c, const char* name) {
    XcbPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

// Reads up to `longs` 32-bit units from offset 0 without deleting the property; null on error. A
// property of another type comes back with no value, which every caller's length check rejects.
XcbPtr<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                          xcb_atom_t type, uint32_t longs) {
    return XcbPtr<xcb_get_property_reply_t>(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, longs), nullptr));
}

// The window manager's check window, if an EWMH window manager runs.
bool window_manager_runs(xcb_connection_t* c, xcb_window_t root) {
    const xcb_atom_t check = intern(c, "_NET_SUPPORTING_WM_CHECK");
    auto on_root = property(c, root, check, XCB_ATOM_WINDOW, 1);
    // Exactly 4 bytes, one window ID, or the property is missing or malformed.
    if (!on_root || xcb_get_property_value_length(on_root.get()) != 4) return false;
    const xcb_window_t child = *static_cast<xcb_window_t*>(xcb_get_property_value(on_root.get()));
    // A window manager that died leaves the root's property behind, but not its child window.
    auto on_child = property(c, child, check, XCB_ATOM_WINDOW, 1);
    // A live check window carries the same property, pointing at itself.
    return on_child && xcb_get_property_value_length(on_child.get()) == 4 &&
           *static_cast<xcb_window_t*>(xcb_get_property_value(on_child.get())) == child;
}

bool supports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t wanted) {
    // At most 4096 atoms are read; an atom listed past them counts as unsupported.
    auto supported = property(c, root, intern(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (!supported) return false;
    // The length is in bytes, four per atom.
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    auto* atoms = static_cast<xcb_atom_t*>(xcb_get_property_value(supported.get()));
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == wanted) return true;
    }
    return false;
}

// Four CARDINALs of 4 bytes each must come back; absent, mistyped or short values give nullopt.
// They are passed on in the property's order, which EWMH defines as left, right, top, bottom.
std::optional<FrameExtents> read_extents(xcb_connection_t* c, xcb_window_t window,
                                         xcb_atom_t name) {
    auto reply = property(c, window, name, XCB_ATOM_CARDINAL, 4);
    if (!reply || xcb_get_property_value_length(reply.get()) != 16) return std::nullopt;
    auto* v = static_cast<uint32_t*>(xcb_get_property_value(reply.get()));
    return FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                        static_cast<int>(v[3])};
}

}  // namespace

std::optional<FrameExtents> X11WindowFrames::predict(WId window) {
    xcb_connection_t* c = qt_xcb_connection();
    const xcb_window_t root = qt_xcb_root_window();
    // Without an X connection the window is treated as having no frame.
    if (c == nullptr || root == 0) return FrameExtents{};
    if (!window_manager_runs(c, root)) return FrameExtents{};
    const xcb_atom_t request = intern(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = intern(c, "_NET_FRAME_EXTENTS");
    // A window manager runs but cannot be asked, so the frame stays unknown.
    if (!supports(c, root, request)) return std::nullopt;

    // Zeroed data with format 32; `window` names the window whose frame is asked for.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = request;
    // EWMH requires client messages to the root to use these two masks; propagate is 0.
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    // The request must reach the server before polling starts, or every read would miss it.
    xcb_flush(c);
    // The answer is a property on our window; Qt's event thread owns the events, so poll it.
    const auto deadline = std::chrono::steady_clock::now() + kFramePredictionWait;
    for (;;) {
        // The property is read before the deadline is tested, so an answer that lands just at the
        // deadline still counts.
        if (auto found = read_extents(c, static_cast<xcb_window_t>(window), extents)) return found;
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool X11WindowFrames::viewable(WId window) {
    xcb_connection_t* c = qt_xcb_connection();
    if (c == nullptr) return false;
    XcbPtr<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
        c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(window)), nullptr));
    // A null reply, for example for a destroyed window, counts as not viewable, as does a mapped
    // window under an unmapped ancestor.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<FrameExtents> X11WindowFrames::current(WId window) {
    xcb_connection_t* c = qt_xcb_connection();
    if (c == nullptr) return std::nullopt;
    // Reads the property without checking for a window manager; nullopt when it is absent.
    return read_extents(c, static_cast<xcb_window_t>(window), intern(c, "_NET_FRAME_EXTENTS"));
}

}  // namespace zurvane
