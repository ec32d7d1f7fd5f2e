// Where the tool looks for the D-Bus session bus before anything may start one: the address named
// in the environment, else a socket of the user's at $XDG_RUNTIME_DIR/bus, as libdbus takes it.
#include "session_bus.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace zurvane {
namespace {

namespace fs = std::filesystem;

// A runtime folder of its own for each test.
class SessionBusTest : public ::testing::Test {
protected:
    SessionBusTest() {
        std::string pattern = (fs::temp_directory_path() / "zurvane-bus.XXXXXX").string();
        runtime_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~SessionBusTest() override {
        if (!runtime_.empty()) fs::remove_all(runtime_);
    }

    std::string bus_path() const { return runtime_ + "/bus"; }

    // A listening socket at path, as a running bus leaves one.
    void make_socket(const std::string& path) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }

    std::string runtime_;
};

TEST_F(SessionBusTest, AnAddressInTheEnvironmentIsTheBusWhateverTheRuntimeFolderHolds) {
    ASSERT_FALSE(runtime_.empty());
    const SessionBusLookup bus = look_up_session_bus("unix:path=/nonexistent", runtime_.c_str());
    EXPECT_TRUE(bus.found);
    EXPECT_EQ(bus.why_not, "");
}

TEST_F(SessionBusTest, ASocketAtTheRuntimeFolderIsTheBusWithoutAnAddress) {
    ASSERT_FALSE(runtime_.empty());
    make_socket(bus_path());
    EXPECT_TRUE(look_up_session_bus(nullptr, runtime_.c_str()).found);
    EXPECT_TRUE(look_up_session_bus("", runtime_.c_str()).found);
}

TEST_F(SessionBusTest, WithoutAnAddressOrASocketThereIsNoneAndTheLineSaysWhere) {
    ASSERT_FALSE(runtime_.empty());
    const std::string elsewhere = runtime_ + "/elsewhere";
    make_socket(elsewhere);
    const std::string why_runtime = "DBUS_SESSION_BUS_ADDRESS is not set and " + bus_path() +
                                    " is not a bus socket of this user's";
    struct Case {
        const char* what;
        void (*make)(const std::string& bus, const std::string& elsewhere);
    };
    const Case cases[] = {
        {"nothing there", [](const std::string&, const std::string&) {}},
        {"a file", [](const std::string& bus, const std::string&) { std::ofstream(bus) << "x"; }},
        {"a folder", [](const std::string& bus, const std::string&) { fs::create_directory(bus); }},
        // libdbus takes no link, not even one to a socket.
        {"a link to a socket",
         [](const std::string& bus, const std::string& elsewhere) {
             fs::create_symlink(elsewhere, bus);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(bus_path());
        c.make(bus_path(), elsewhere);
        const SessionBusLookup bus = look_up_session_bus(nullptr, runtime_.c_str());
        EXPECT_FALSE(bus.found);
        EXPECT_EQ(bus.why_not, why_runtime);
    }
    const SessionBusLookup bus = look_up_session_bus("", nullptr);
    EXPECT_FALSE(bus.found);
    EXPECT_EQ(bus.why_not, "DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR are not set");
}

}  // namespace
}  // namespace zurvane
