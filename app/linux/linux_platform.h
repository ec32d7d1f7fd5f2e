// The Linux backend as one run uses it: Qt's widgets for the windows, and for the clipboard, the
// global keys, the window frames and the key table the sources of the session: X11, or Wayland
// (with the windows still on X11, through XWayland), unless the user names a clipboard or a source
// of global keys in the environment (backend_choice.h). This is the only place that knows them all.
#pragma once

#include <memory>

#include "backend_choice.h"
#include "platform/x11/x11_key_table.h"
#include "session_bus.h"
#include "ui/window/global_keys.h"
#include "ui/window/system_clipboard.h"
#include "ui/window/window_system.h"

namespace zurvane {

class QtWindowSystem;
class WindowFrames;
class X11DestroyWatch;

// Picks Qt's platform before the QApplication is made: xcb unless the user names another. The
// windows' exact outer sizes, their placement and the frame extents need X11; on a Wayland session
// they get it through XWayland. False, after saying why on standard error, when Qt would run on xcb
// but the X display cannot be reached (Qt's xcb plugin would abort the process).
bool choose_qt_platform();

// Before anything connects to D-Bus (the QApplication's accessibility bridge does, on its own):
// whether the session has a bus to connect to. Where it has none, the environment then names an
// address no connection can use, so that nothing in the tool autolaunches a bus (session_bus.h).
SessionBusLookup find_session_bus();

class LinuxPlatform {
public:
    // Construct it after the QApplication, on the GUI thread; bus as find_session_bus() found it.
    explicit LinuxPlatform(const SessionBusLookup& bus);
    ~LinuxPlatform();
    LinuxPlatform(const LinuxPlatform&) = delete;
    LinuxPlatform& operator=(const LinuxPlatform&) = delete;

    WindowSystem& window_system();
    SystemClipboard& clipboard() { return *clipboard_; }
    GlobalKeys& global_keys() { return *global_keys_; }

private:
    // Qt on Linux reports XKB keysyms as the native keys of its key events, on X11 and on
    // Wayland alike; events without one fall back to Qt's own key.
    X11KeyTable keysyms_;
    std::unique_ptr<WindowFrames> frames_;
    std::unique_ptr<SystemClipboard> clipboard_;
    std::unique_ptr<GlobalKeys> global_keys_;
    std::unique_ptr<QtWindowSystem> window_system_;
    std::unique_ptr<X11DestroyWatch> destroy_watch_;
};

}  // namespace zurvane
