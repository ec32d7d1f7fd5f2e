// Which clipboard and which source of global keys serve a run: what the user names in the
// environment (ZURVANE_CLIPBOARD, ZURVANE_GLOBAL_KEYS) for a desktop the tool detects wrongly,
// weighed against what start-up found out about the session. Pure and without Qt, so that the
// tests can check every case; linux_platform finds the facts out and makes the sources.
#pragma once

#include <string>
#include <vector>

namespace zurvane {

enum class ClipboardSource { automatic, x11, wayland, qt };
enum class GlobalKeySource { automatic, x11, portal, trigger, none };

inline constexpr char clipboard_variable[] = "ZURVANE_CLIPBOARD";
inline constexpr char global_keys_variable[] = "ZURVANE_GLOBAL_KEYS";

struct BackendChoice {
    ClipboardSource clipboard = ClipboardSource::automatic;
    GlobalKeySource global_keys = GlobalKeySource::automatic;
    // One line each for standard error: a value the tool does not know, taken as automatic.
    std::vector<std::string> complaints;
};

// From the two variables' values, read without case and surrounding spaces; null, empty or
// blank is the automatic choice.
BackendChoice read_backend_choice(const char* clipboard, const char* global_keys);

// WAYLAND_DISPLAY: not set; set, but no compositor answers on it (one that has ended, say);
// naming a compositor that answers. Only the last makes a Wayland session.
enum class WaylandDisplay { unset, silent, answering };

// What start-up found out about the session before any source is made.
struct SessionFacts {
    bool windows_on_x11 = false;  // Qt runs on xcb (through XWayland on a Wayland session)
    WaylandDisplay wayland = WaylandDisplay::unset;
    std::string wayland_display;  // WAYLAND_DISPLAY's value, for the lines
    bool data_control = false;    // the compositor offers data control (asked only if it may serve)
    bool session_bus = false;     // connected to a session bus (asked only if a source needs it)
    std::string why_no_session_bus;
};

enum class ClipboardToMake {
    x11,
    data_control,  // with the X11 clipboard (or Qt's) beside it while the connection is down
    qt,
};
enum class GlobalKeysToMake {
    x11_grab,
    portal,       // the desktop portal's global shortcuts, and `zurvane --trigger`
    trigger,      // `zurvane --trigger` alone
    off,          // the user turned them off
    none_serves,  // no source of global keys serves this session
};

struct SourcePlan {
    ClipboardToMake clipboard = ClipboardToMake::qt;
    GlobalKeysToMake global_keys = GlobalKeysToMake::none_serves;
    // For standard error: the complaints, each named source that cannot serve and why (the
    // automatic choice is made instead), and what the session lacks where it costs a source.
    std::vector<std::string> lines;
};

SourcePlan plan_sources(const BackendChoice& named, const SessionFacts& facts);

// Whether the plan may take data control, or a source on the session bus: the facts that start-up
// finds out only by connecting, which it leaves alone where they cannot matter.
bool may_use_data_control(const BackendChoice& named, WaylandDisplay wayland);
bool may_use_session_bus(const BackendChoice& named, WaylandDisplay wayland);

}  // namespace zurvane
