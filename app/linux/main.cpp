// The desktop tool on Linux: Qt 6 Widgets, on X11 unless the user names another Qt platform.
#include <QApplication>
#include <optional>

#include "arguments.h"
#include "linux_platform.h"
#include "platform/qt/device_pixels.h"
#include "ui/startup.h"
#include "ui/window/platform.h"
#include "ui/window/window_core.h"

int main(int argc, char** argv) {
    if (const std::optional<int> answered = zurvane::answer_arguments(argc, argv)) return *answered;
    if (!zurvane::choose_qt_platform()) return 255;
    zurvane::choose_scale_factor_rounding();
    // The tool's own arguments are answered above; Qt gets none.
    int qt_argc = argc > 0 ? 1 : 0;
    QApplication application(qt_argc, argv);
    zurvane::LinuxPlatform desktop;
    zurvane::WindowCore windows(desktop.window_system());
    zurvane::Platform platform{windows, desktop.clipboard(), desktop.global_keys()};
    const int result = zurvane::run_tool(platform);
    return result == -1 ? 255 : result;
}
