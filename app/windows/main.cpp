// The desktop tool on Windows: the window core on the raw Win32 API.
#include <windows.h>
// commctrl.h after windows.h, which it needs.
#include <commctrl.h>

#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_fatal.h"
#include "platform/win32/win32_global_keys.h"
#include "platform/win32/win32_window_system.h"
#include "ui/startup.h"
#include "ui/window/platform.h"
#include "ui/window/window_core.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace zurvane::win32;
    return fatal_on_exception([instance] {
        // The manifest asks for common controls 6; loading them makes the controls use them.
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        Win32WindowSystem window_system(instance);
        zurvane::WindowCore windows(window_system);
        Win32Clipboard clipboard(instance);
        Win32GlobalKeys global_keys(window_system);
        zurvane::Platform platform{windows, clipboard, global_keys};
        return zurvane::run_tool(platform);
    });
}
