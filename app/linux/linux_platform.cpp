#include "linux_platform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_window_system.h"
#include "platform/qt/window_frames.h"
#include "platform/x11/x11_clipboard.h"
#include "platform/x11/x11_destroy_watch.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_global_keys.h"
#include "platform/x11/x11_window_frames.h"

namespace zurvane {

namespace {

// For a desktop without a source of global keys: every key is refused, as one another program
// holds; the tool runs without its global key.
class NoGlobalKeys final : public GlobalKeys {
public:
    bool grab(WindowId, int, int, Modifiers) override { return false; }
    bool release(WindowId, int) override { return false; }
    void set_press_handler(GlobalKeyPress) override {}
};

}  // namespace

bool choose_qt_platform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.startsWith("xcb")) return true;
    std::string error;
    if (x11_display_reachable(error)) return true;
    std::fprintf(stderr, "zurvane: %s; the tool needs an X11 desktop.\n", error.c_str());
    return false;
}

LinuxPlatform::LinuxPlatform() {
    if (qt_xcb_connection() != nullptr) {
        frames_ = std::make_unique<X11WindowFrames>();
        clipboard_ = std::make_unique<X11Clipboard>();
        global_keys_ = std::make_unique<X11GlobalKeys>(keysyms_);
    } else {
        frames_ = std::make_unique<NoWindowFrames>();
        clipboard_ = std::make_unique<QtClipboard>();
        global_keys_ = std::make_unique<NoGlobalKeys>();
    }
    window_system_ = std::make_unique<QtWindowSystem>(*frames_, keysyms_);
    if (qt_xcb_connection() != nullptr)
        destroy_watch_ = std::make_unique<X11DestroyWatch>(
            [this](unsigned int window) { window_system_->native_window_destroyed(window); });
}

LinuxPlatform::~LinuxPlatform() = default;

WindowSystem& LinuxPlatform::window_system() {
    return *window_system_;
}

}  // namespace zurvane
