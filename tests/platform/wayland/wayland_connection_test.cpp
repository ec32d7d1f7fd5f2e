// The tool's own Wayland connection when the compositor hangs up on it, and the question whether
// a compositor answers on WAYLAND_DISPLAY at all.
#include "platform/wayland/wayland_connection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace zurvane::testing {
namespace {

TEST(WaylandConnection, ACompositorThatHangsUpLeavesItUnusableEvenWithRequestsUnsent) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    // libwayland takes a connected socket from WAYLAND_SOCKET instead of WAYLAND_DISPLAY.
    setenv("WAYLAND_SOCKET", std::to_string(ends[0]).c_str(), 1);
    WaylandConnection connection;
    unsetenv("WAYLAND_SOCKET");
    ASSERT_TRUE(connection.connected());

    wl_registry* registry = wl_display_get_registry(connection.display());  // queued, not sent
    close(ends[1]);
    connection.dispatch_ready();
    EXPECT_FALSE(connection.usable()) << "sending failed, so reading must find the hang-up";
    EXPECT_FALSE(connection.sync(std::chrono::milliseconds(100)));
    wl_registry_destroy(registry);
}

// A socket at path that is bound and, if listening, accepts connections but never answers.
int bound_socket(const std::string& path, bool listening) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (fd < 0) return -1;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        (listening && listen(fd, 4) != 0)) {
        close(fd);
        return -1;
    }
    return fd;
}

TEST(WaylandCompositorAnswers, NotWhereWaylandDisplayNamesNoCompositorThatAnswers) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "zurvane-wayland.XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string stale = folder + "/wayland-stale", mute = folder + "/wayland-mute";
    // A compositor that has ended leaves its socket behind: nobody listens on it.
    const int stale_fd = bound_socket(stale, false);
    const int mute_fd = bound_socket(mute, true);
    ASSERT_GE(stale_fd, 0);
    ASSERT_GE(mute_fd, 0);
    close(stale_fd);
    unsetenv("WAYLAND_SOCKET");
    // The mute one would hold the start-up for good without the patience.
    for (const std::string& display : {folder + "/wayland-none", stale, mute}) {
        SCOPED_TRACE(display);
        setenv("WAYLAND_DISPLAY", display.c_str(), 1);
        EXPECT_FALSE(wayland_compositor_answers(std::chrono::milliseconds(200)));
    }
    unsetenv("WAYLAND_DISPLAY");
    close(mute_fd);
    fs::remove_all(folder);
}

TEST(WaylandCompositorAnswers, ASocketTheCompositorHandedOverCountsAndIsLeftForTheTool) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    const std::string fd = std::to_string(ends[0]);
    setenv("WAYLAND_SOCKET", fd.c_str(), 1);
    EXPECT_TRUE(wayland_compositor_answers(std::chrono::milliseconds(200)));
    const char* left = std::getenv("WAYLAND_SOCKET");
    EXPECT_EQ(left ? std::string(left) : "(unset)", fd);
    EXPECT_NE(fcntl(ends[0], F_GETFD), -1) << "the socket was closed";
    unsetenv("WAYLAND_SOCKET");
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
}  // namespace zurvane::testing
