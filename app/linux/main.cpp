// The desktop tool on Linux: Qt 6 Widgets, on X11 unless the user names another Qt platform
// (through XWayland on a Wayland session). `zurvane --trigger` presses the running tool's key.
#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <cstdio>
#include <optional>

#include "arguments.h"
#include "linux_platform.h"
#include "platform/qt/device_pixels.h"
#include "platform/qt/edit_box_paste.h"
#include "platform/wayland/trigger_sender.h"
#include "qt_platform_start.h"
#include "ui/clipboard.h"
#include "ui/clipboard_actions.h"
#include "ui/startup.h"
#include "ui/window/platform.h"
#include "ui/window/window_core.h"

namespace {

// `zurvane --trigger`: no window and no display, only the session bus, and never one it starts.
int trigger_running_tool(char* program) {
    const zurvane::SessionBusLookup bus = zurvane::find_session_bus();
    int qt_argc = 1;
    char* qt_argv[] = {program, nullptr};
    QCoreApplication application(qt_argc, qt_argv);
    const zurvane::TriggerOutcome outcome =
        bus.found ? zurvane::send_trigger(QDBusConnection::sessionBus())
                  : zurvane::trigger_without_bus(bus.why_not);
    if (!outcome.message.empty()) std::fprintf(stderr, "%s\n", outcome.message.c_str());
    return outcome.exit_code;
}

}  // namespace

int main(int argc, char** argv) {
    const zurvane::ToolArguments parsed = zurvane::parse_tool_arguments(argc, argv);
    if (const std::optional<int> answered = zurvane::answer_arguments(parsed)) return *answered;
    if (parsed.kind == zurvane::ToolArguments::Kind::trigger)
        return trigger_running_tool(argc > 0 ? argv[0] : nullptr);

    if (!zurvane::choose_qt_platform()) return 255;
    const zurvane::SessionBusLookup bus = zurvane::find_session_bus();
    zurvane::choose_scale_factor_rounding();
    // The tool's own arguments are answered above; Qt gets none.
    int qt_argc = argc > 0 ? 1 : 0;
    zurvane::end_cleanly_if_qt_platform_fails();
    QApplication application(qt_argc, argv);
    zurvane::end_unless_qt_platform_started();
    zurvane::LinuxPlatform desktop(bus);
    zurvane::WindowCore windows(desktop.window_system());
    zurvane::Platform platform{windows, desktop.clipboard(), desktop.global_keys()};
    // A paste into an edit box reads the clipboard as the tool's own actions do.
    zurvane::set_edit_box_paste({[&] { return zurvane::clipboard_offers_text(platform); },
                                 [&] { return zurvane::text_to_paste(platform); }});
    const int result = zurvane::run_tool(platform);
    zurvane::set_edit_box_paste({});
    return result == -1 ? 255 : result;
}
