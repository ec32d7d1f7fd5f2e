/*
 * Runs the tool. It creates the hotkey and about-window objects, gives the main window links that
 * call into them, opens the main window modeless, and runs the event loop until it ends.
 */
#include "ui/startup.h"

#include "about/about_window.h"
#include "hotkey/hotkeys.h"
#include "ui/main_window.h"
#include "ui/window/ui_text.h"

namespace zurvane {

int run_tool(Platform& platform) {
    Hotkeys hotkeys(platform);
    AboutWindow about(platform);
    // The links capture hotkeys and about by reference; both stay alive until run_event_loop
    // returns.
    MainWindowLinks links{
        [&hotkeys](WindowId main_window, std::string_view receiver_control) {
            hotkeys.register_at_startup(main_window, receiver_control);
        },
        [&hotkeys] { hotkeys.open_hotkey_window(); },
        [&about] { about.open_about_window(); },
    };
    // A result of 0 means the window could not be opened; the box is shown and -1 returned.
    if (platform.windows.open_window(main_window_definition(platform, links),
                                     WindowMode::modeless) == 0) {
        platform.windows.show_message_box(ui_text("主窗口无法创建，程序将退出。"),
                                          ui_text("Zurvane"));
        return -1;
    }
    platform.windows.run_event_loop();
    return 0;
}

}  // namespace zurvane
