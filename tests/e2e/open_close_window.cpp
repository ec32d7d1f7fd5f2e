// Opens and closes a window of another program many times, as fast as that program allows: a
// click at a point of a window opens it, Esc closes it once it has the focus; each time it waits
// for the window to be gone before the next click. Clicks and keys go through the XTEST
// extension, as from the user's mouse and keyboard. Prints the time taken; fails (exit 1) when a
// window does not come or go within a few seconds.
// Usage: open_close_window WINDOW X Y TITLE COUNT
//   WINDOW: the id of the window clicked (X, Y in its client coordinates); TITLE: the opened
//   window's title (UTF-8).
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(10);
constexpr xcb_keysym_t kEscape = 0xff1b;

struct Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t net_wm_name = 0;
    xcb_atom_t utf8_string = 0;
};

template <typename T>
struct Reply {
    T* p;
    explicit Reply(T* reply) : p(reply) {}
    ~Reply() { std::free(p); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    Reply reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string title_of(const Connection& x, xcb_window_t window) {
    Reply reply(xcb_get_property_reply(
        x.c, xcb_get_property(x.c, 0, window, x.net_wm_name, x.utf8_string, 0, 256), nullptr));
    if (!reply) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.p)),
                       xcb_get_property_value_length(reply.p));
}

xcb_window_t focused(const Connection& x) {
    Reply reply(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));
    return reply ? reply->focus : xcb_window_t{XCB_NONE};
}

// Viewable, and not destroyed.
bool shown(const Connection& x, xcb_window_t window) {
    Reply reply(
        xcb_get_window_attributes_reply(x.c, xcb_get_window_attributes(x.c, window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

xcb_keycode_t keycode_of(const Connection& x, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(x.c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply mapping(xcb_get_keyboard_mapping_reply(
        x.c, xcb_get_keyboard_mapping(x.c, setup->min_keycode, count), nullptr));
    if (!mapping) return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.p);
    for (int i = 0; i < count; ++i)
        if (keysyms[i * mapping->keysyms_per_keycode] == keysym)
            return static_cast<xcb_keycode_t>(setup->min_keycode + i);
    return 0;
}

void fake(const Connection& x, uint8_t type, uint8_t detail, int16_t root_x = 0,
          int16_t root_y = 0) {
    xcb_test_fake_input(x.c, type, detail, XCB_CURRENT_TIME, x.root, root_x, root_y, 0);
}

// Polls until condition holds; false after kPatience.
template <typename Condition>
bool wait_until(Condition condition) {
    const auto deadline = Clock::now() + kPatience;
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

int fail(const char* why, int cycle) {
    std::fprintf(stderr, "open_close_window: %s (opening %d)\n", why, cycle);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: open_close_window WINDOW X Y TITLE COUNT\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const int client_x = std::atoi(argv[2]);
    const int client_y = std::atoi(argv[3]);
    const std::string title = argv[4];
    const int count = std::atoi(argv[5]);

    Connection x;
    x.c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x.c)) return fail("no X display", 0);
    x.root = xcb_setup_roots_iterator(xcb_get_setup(x.c)).data->root;
    x.net_wm_name = atom(x.c, "_NET_WM_NAME");
    x.utf8_string = atom(x.c, "UTF8_STRING");
    const xcb_keycode_t escape = keycode_of(x, kEscape);
    Reply origin(xcb_translate_coordinates_reply(
        x.c, xcb_translate_coordinates(x.c, window, x.root, client_x, client_y), nullptr));
    if (!origin || escape == 0) return fail("no such window, or no Esc key", 0);

    const auto start = Clock::now();
    for (int cycle = 1; cycle <= count; ++cycle) {
        fake(x, XCB_MOTION_NOTIFY, 0, origin->dst_x, origin->dst_y);
        fake(x, XCB_BUTTON_PRESS, 1);
        fake(x, XCB_BUTTON_RELEASE, 1);
        xcb_flush(x.c);
        xcb_window_t opened = XCB_NONE;
        if (!wait_until([&] {
                const xcb_window_t f = focused(x);
                if (f == window || f <= XCB_INPUT_FOCUS_POINTER_ROOT || title_of(x, f) != title)
                    return false;
                opened = f;
                return true;
            }))
            return fail("the window did not open and take the focus", cycle);
        fake(x, XCB_KEY_PRESS, escape);
        fake(x, XCB_KEY_RELEASE, escape);
        xcb_flush(x.c);
        if (!wait_until([&] { return !shown(x, opened); }))
            return fail("the window did not close", cycle);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%d openings in %.1f s\n", count, seconds);
    xcb_disconnect(x.c);
    return 0;
}
