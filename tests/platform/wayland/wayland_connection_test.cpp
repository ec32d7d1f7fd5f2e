// The tool's own Wayland connection when the compositor hangs up on it.
#include "platform/wayland/wayland_connection.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdlib>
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

}  // namespace
}  // namespace zurvane::testing
