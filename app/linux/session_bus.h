// Whether the session has a D-Bus session bus to connect to without starting one. libdbus (and
// so Qt) takes the address DBUS_SESSION_BUS_ADDRESS names, else a socket of the user's at
// $XDG_RUNTIME_DIR/bus, else "autolaunch:": it runs dbus-launch, whose bus (and every service
// activated on it, the desktop portal among them) outlives the tool. The tool looks the same
// way, without Qt, so that it can leave the bus alone where there is none.
#pragma once

#include <string>

namespace zurvane {

struct SessionBusLookup {
    bool found = false;
    std::string why_not;  // when none is found: what is missing, for a line on standard error
};

// From the two variables' values (null for unset); asks the file system about the socket only.
SessionBusLookup look_up_session_bus(const char* address, const char* runtime_dir);

}  // namespace zurvane
