// The desktop tool on Linux: Qt 6 Widgets, on X11 unless the user names another Qt platform.
#include <QApplication>

#include "linux_platform.h"
#include "qt_platform_start.h"
#include "ui/startup.h"
#include "ui/window/platform.h"
#include "ui/window/window_core.h"

int main(int argc, char** argv) {
    if (!zurvane::choose_qt_platform()) return 255;
    // The tool reads no command-line argument; Qt gets none either.
    int qt_argc = argc > 0 ? 1 : 0;
    zurvane::end_cleanly_if_qt_platform_fails();
    QApplication application(qt_argc, argv);
    zurvane::end_unless_qt_platform_started();
    zurvane::LinuxPlatform desktop;
    zurvane::WindowCore windows(desktop.window_system());
    zurvane::Platform platform{windows, desktop.clipboard(), desktop.global_keys()};
    const int result = zurvane::run_tool(platform);
    return result == -1 ? 255 : result;
}
