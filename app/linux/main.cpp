// The desktop tool on Linux: Qt 6 Widgets, on X11 unless the user names another Qt platform
// (through XWayland on a Wayland session). `zurvane --trigger` presses the running tool's key.
#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <cstdio>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "linux_platform.h"
#include "platform/wayland/trigger_sender.h"
#include "ui/startup.h"
#include "ui/window/platform.h"
#include "ui/window/window_core.h"

namespace {

// Exit code for a command line the tool does not understand.
constexpr int wrong_arguments = 2;

// `zurvane --trigger`: no window and no display, only the session bus.
int trigger_running_tool(char* program) {
    int qt_argc = 1;
    char* qt_argv[] = {program, nullptr};
    QCoreApplication application(qt_argc, qt_argv);
    const zurvane::TriggerOutcome outcome = zurvane::send_trigger(QDBusConnection::sessionBus());
    if (!outcome.message.empty()) std::fprintf(stderr, "%s\n", outcome.message.c_str());
    return outcome.exit_code;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const zurvane::ToolArguments parsed = zurvane::parse_tool_arguments(arguments);
    switch (parsed.kind) {
        case zurvane::ToolArguments::Kind::wrong:
            std::fprintf(stderr, "zurvane: %s; the tool takes no argument but --trigger\n",
                         parsed.error.c_str());
            return wrong_arguments;
        case zurvane::ToolArguments::Kind::trigger:
            return trigger_running_tool(argv[0]);
        case zurvane::ToolArguments::Kind::start:
            break;
    }

    if (!zurvane::choose_qt_platform()) return 255;
    // The tool's own arguments are answered above; Qt gets none.
    int qt_argc = argc > 0 ? 1 : 0;
    QApplication application(qt_argc, argv);
    zurvane::LinuxPlatform desktop;
    zurvane::WindowCore windows(desktop.window_system());
    zurvane::Platform platform{windows, desktop.clipboard(), desktop.global_keys()};
    const int result = zurvane::run_tool(platform);
    return result == -1 ? 255 : result;
}
