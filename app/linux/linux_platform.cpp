#include "linux_platform.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_window_system.h"
#include "platform/qt/window_frames.h"
#include "platform/wayland/data_control_clipboard.h"
#include "platform/wayland/fallback_clipboard.h"
#include "platform/wayland/portal_shortcuts.h"
#include "platform/wayland/wayland_global_keys.h"
#include "platform/x11/x11_clipboard.h"
#include "platform/x11/x11_destroy_watch.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_global_keys.h"
#include "platform/x11/x11_window_frames.h"
#include "product.h"

namespace zurvane {

namespace {

// A Wayland session: the windows may still run on xcb (through XWayland), but a key grab there
// sees only keys meant for X11 windows, and the X11 clipboard without the focus only on GNOME.
bool wayland_session() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The clipboards in the order they are tried: on Wayland the compositor's through data control
// (KDE, sway, Hyprland), which works without the focus; the X11 one, through XWayland on Wayland
// (GNOME bridges it without focus too); Qt's. The next one serves while data control's
// connection is down.
std::unique_ptr<SystemClipboard> make_clipboard(bool on_x11) {
    std::unique_ptr<SystemClipboard> next;
    if (on_x11) {
        next = std::make_unique<X11Clipboard>();
    } else {
        next = std::make_unique<QtClipboard>();
    }
    if (!wayland_session()) return next;
    std::unique_ptr<DataControlClipboard> data_control = DataControlClipboard::connect();
    if (!data_control) return next;
    return std::make_unique<FallbackClipboard>(std::move(data_control), std::move(next));
}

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
    const bool on_x11 = qt_xcb_connection() != nullptr;
    if (on_x11) {
        frames_ = std::make_unique<X11WindowFrames>();
    } else {
        frames_ = std::make_unique<NoWindowFrames>();
    }
    clipboard_ = make_clipboard(on_x11);
    if (wayland_session()) {
        // The desktop portal's global shortcuts where it has them, else `zurvane --trigger`;
        // which of the two is found out without waiting for the portal.
        QDBusConnection bus = QDBusConnection::sessionBus();
        global_keys_ = std::make_unique<WaylandGlobalKeys>(
            bus, std::make_unique<PortalShortcuts>(
                     bus, QString::fromLatin1(product::app_id.data(), product::app_id.size())));
    } else if (on_x11) {
        global_keys_ = std::make_unique<X11GlobalKeys>(keysyms_);
    } else {
        global_keys_ = std::make_unique<NoGlobalKeys>();
    }
    window_system_ = std::make_unique<QtWindowSystem>(*frames_, keysyms_);
    if (on_x11)
        destroy_watch_ = std::make_unique<X11DestroyWatch>(
            [this](unsigned int window) { window_system_->native_window_destroyed(window); });
}

LinuxPlatform::~LinuxPlatform() = default;

WindowSystem& LinuxPlatform::window_system() {
    return *window_system_;
}

}  // namespace zurvane
