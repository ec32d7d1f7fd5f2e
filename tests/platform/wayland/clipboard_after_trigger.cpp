// Runs a user's action (a wtype key press) and reports, from outside every other program, how long
// it took until the Wayland clipboard held the expected text: microseconds from the start of the
// command. It watches the seat's selection through data control and reads the text only when the
// selection changes, so that it takes no time from the programs it measures. Fails (exit 1) when
// the text does not come within the time limit.
// Usage: clipboard_after_trigger EXPECTED_TEXT_FILE SECONDS COMMAND [ARGUMENT...]
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wayland-client.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/encoding/encoding.h"
#include "platform/wayland/data_control_clipboard.h"
#include "platform/wayland/wayland_connection.h"
#include "wlr-data-control-client.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Counts the selection events of the first seat.
struct Watch {
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
    int changes = 0;
};

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t) {
    auto* watch = static_cast<Watch*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && watch->seat == nullptr)
        watch->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0)
        watch->manager = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
}
void on_global_remove(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener registry_listener = {on_global, on_global_remove};

void on_data_offer(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
    zwlr_data_control_offer_v1_destroy(offer);
}
void on_selection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {
    ++static_cast<Watch*>(data)->changes;
}
void on_finished(void*, zwlr_data_control_device_v1*) {}
constexpr zwlr_data_control_device_v1_listener device_listener = {on_data_offer, on_selection,
                                                                  on_finished};

int fail(const char* why) {
    std::fprintf(stderr, "clipboard_after_trigger: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return fail("usage: clipboard_after_trigger EXPECTED_TEXT_FILE SECONDS COMMAND [ARG...]");
    int qt_argc = 1;
    QCoreApplication application(qt_argc, argv);
    std::ifstream file(argv[1], std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(file), {}};
    const auto limit = std::chrono::seconds(std::atoi(argv[2]));
    const auto patience = std::chrono::milliseconds(1500);

    zurvane::WaylandConnection connection;
    Watch watch;
    if (!connection.connected()) return fail("no Wayland display");
    wl_registry* registry = wl_display_get_registry(connection.display());
    wl_registry_add_listener(registry, &registry_listener, &watch);
    if (!connection.sync(patience) || !watch.seat || !watch.manager)
        return fail("no data control on WAYLAND_DISPLAY");
    auto* device = zwlr_data_control_manager_v1_get_data_device(watch.manager, watch.seat);
    zwlr_data_control_device_v1_add_listener(device, &device_listener, &watch);
    if (!connection.sync(patience)) return fail("the compositor does not answer");
    auto clipboard = zurvane::DataControlClipboard::connect();
    if (!clipboard) return fail("no data-control clipboard");

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[3], nullptr, nullptr, argv + 3, environ) != 0)
        return fail("cannot start the command");
    long long elapsed_us = -1;
    int seen = watch.changes;
    while (elapsed_us < 0 && Clock::now() - start < limit) {
        pollfd events{.fd = connection.fd(), .events = POLLIN, .revents = 0};
        poll(&events, 1, 100);
        connection.dispatch_ready();
        if (watch.changes == seen) continue;
        seen = watch.changes;
        std::optional<zurvane::Text> text = clipboard->read_text();
        if (text && zurvane::text_to_utf8(*text) == expected)
            elapsed_us =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (elapsed_us < 0) return fail("the expected text did not come");
    std::printf("%lld\n", elapsed_us);
    return 0;
}
