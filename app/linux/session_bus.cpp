/*
 * Decides whether a session bus can be reached without one being started. An address that is set
 * counts as found without being checked; otherwise the bus socket under the runtime directory is
 * inspected with lstat.
 */
#include "session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

namespace zurvane {

SessionBusLookup look_up_session_bus(const char* address, const char* runtime_dir) {
    // An empty address counts as unset, and so does an empty runtime directory below.
    if (address != nullptr && *address != '\0') return {true, {}};
    if (runtime_dir == nullptr || *runtime_dir == '\0')
        return {false, "DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR are not set"};
    // As libdbus checks it: the link itself, the user's own, a socket.
    const std::string path = std::string(runtime_dir) + "/bus";
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0 && status.st_uid == getuid() && S_ISSOCK(status.st_mode))
        return {true, {}};
    return {false, "DBUS_SESSION_BUS_ADDRESS is not set and " + path +
                       " is not a bus socket of this user's"};
}

}  // namespace zurvane
