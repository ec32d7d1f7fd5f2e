// What the portable windows reach of the platform: the windows (through the window core), the
// clipboard and the system-wide keys. Which clipboard and which key source serve a run is decided
// once at start-up by the program's entry.
#pragma once

#include "ui/window/global_keys.h"
#include "ui/window/system_clipboard.h"
#include "ui/window/window_core.h"

namespace zurvane {

struct Platform {
    WindowCore& windows;
    SystemClipboard& clipboard;
    GlobalKeys& global_keys;
};

}  // namespace zurvane
