// Runs a user's action (a wtype key press) and reports, from outside every other program, how long
// it took until the Wayland clipboard held the expected text: microseconds from the start of the
// command, read through data control as any other program would read it. Fails (exit 1) when the
// text does not come within the time limit.
// Usage: clipboard_after_trigger EXPECTED_TEXT_FILE SECONDS COMMAND [ARGUMENT...]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/encoding/encoding.h"
#include "platform/wayland/data_control_clipboard.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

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
    auto clipboard = zurvane::DataControlClipboard::connect();
    if (!clipboard) return fail("no data-control clipboard on WAYLAND_DISPLAY");

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[3], nullptr, nullptr, argv + 3, environ) != 0)
        return fail("cannot start the command");
    long long elapsed_us = -1;
    while (Clock::now() - start < limit) {
        std::optional<zurvane::Text> text = clipboard->read_text();
        if (text && zurvane::text_to_utf8(*text) == expected) {
            elapsed_us =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (elapsed_us < 0) return fail("the expected text did not come");
    std::printf("%lld\n", elapsed_us);
    return 0;
}
