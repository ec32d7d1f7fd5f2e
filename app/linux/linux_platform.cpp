#include "linux_platform.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "backend_choice.h"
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
#include "refusal_report.h"

namespace zurvane {

namespace {

// A Wayland session: the windows may still run on xcb (through XWayland), but a key grab there
// sees only keys meant for X11 windows, and the X11 clipboard without the focus only on GNOME.
bool wayland_session() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The session bus's portal client for the tool's app id.
std::unique_ptr<PortalShortcuts> make_portal(QDBusConnection& bus) {
    return std::make_unique<PortalShortcuts>(
        bus, QString::fromLatin1(product::app_id.data(), product::app_id.size()));
}

void say(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

// The clipboard that serves while data control's connection is down: the X11 one (through
// XWayland on Wayland; GNOME bridges it without focus too), else Qt's.
std::unique_ptr<SystemClipboard> next_clipboard(bool on_x11) {
    if (on_x11) return std::make_unique<X11Clipboard>();
    return std::make_unique<QtClipboard>();
}

// The compositor's clipboard through data control, with the next one beside it for while the
// connection is down; null where the compositor has no data control.
std::unique_ptr<SystemClipboard> data_control_clipboard(bool on_x11) {
    std::unique_ptr<DataControlClipboard> data_control = DataControlClipboard::connect();
    if (!data_control) return nullptr;
    return std::make_unique<FallbackClipboard>(std::move(data_control), next_clipboard(on_x11));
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
    const BackendChoice choice =
        read_backend_choice(std::getenv(clipboard_variable), std::getenv(global_keys_variable));
    for (const std::string& complaint : choice.complaints) say(complaint);
    clipboard_ = named_clipboard(choice.clipboard, on_x11);
    if (!clipboard_) clipboard_ = automatic_clipboard(on_x11);
    std::unique_ptr<GlobalKeys> keys = named_global_keys(choice.global_keys, on_x11);
    if (!keys) keys = automatic_global_keys(on_x11);
    global_keys_ = std::make_unique<ReportedGlobalKeys>(std::move(keys), say);
    window_system_ = std::make_unique<QtWindowSystem>(*frames_, keysyms_);
    if (on_x11)
        destroy_watch_ = std::make_unique<X11DestroyWatch>(
            [this](unsigned int window) { window_system_->native_window_destroyed(window); });
}

// The clipboard the user named, or null (after saying why) when it cannot serve this run.
std::unique_ptr<SystemClipboard> LinuxPlatform::named_clipboard(ClipboardSource source,
                                                                bool on_x11) {
    switch (source) {
        case ClipboardSource::automatic:
            return nullptr;
        case ClipboardSource::x11:
            if (on_x11) return std::make_unique<X11Clipboard>();
            say(unusable_source_message(clipboard_variable, "x11", "the windows are not on X11"));
            return nullptr;
        case ClipboardSource::wayland:
            if (std::unique_ptr<SystemClipboard> clipboard = data_control_clipboard(on_x11))
                return clipboard;
            say(unusable_source_message(clipboard_variable, "wayland",
                                        "no Wayland compositor with data control"));
            return nullptr;
        case ClipboardSource::qt:
            return std::make_unique<QtClipboard>();
    }
    return nullptr;
}

// The clipboards in the order they are tried: on Wayland the compositor's through data control
// (KDE, sway, Hyprland), which works without the focus; then the next one (next_clipboard), which
// also serves while data control's connection is down.
std::unique_ptr<SystemClipboard> LinuxPlatform::automatic_clipboard(bool on_x11) {
    if (wayland_session()) {
        if (std::unique_ptr<SystemClipboard> clipboard = data_control_clipboard(on_x11))
            return clipboard;
    }
    return next_clipboard(on_x11);
}

// The source of global keys the user named, or null (after saying why) when it cannot serve.
std::unique_ptr<GlobalKeys> LinuxPlatform::named_global_keys(GlobalKeySource source, bool on_x11) {
    switch (source) {
        case GlobalKeySource::automatic:
            return nullptr;
        case GlobalKeySource::x11:
            if (on_x11) return std::make_unique<X11GlobalKeys>(keysyms_);
            say(unusable_source_message(global_keys_variable, "x11", "the windows are not on X11"));
            return nullptr;
        case GlobalKeySource::portal: {
            // Whether the desktop has the portal is found out without waiting; without it the
            // source takes `zurvane --trigger` alone.
            QDBusConnection bus = QDBusConnection::sessionBus();
            if (bus.isConnected())
                return std::make_unique<WaylandGlobalKeys>(bus, make_portal(bus));
            say(unusable_source_message(global_keys_variable, "portal", "no D-Bus session bus"));
            return nullptr;
        }
        case GlobalKeySource::trigger: {
            QDBusConnection bus = QDBusConnection::sessionBus();
            if (bus.isConnected()) return std::make_unique<WaylandGlobalKeys>(bus, nullptr);
            say(unusable_source_message(global_keys_variable, "trigger", "no D-Bus session bus"));
            return nullptr;
        }
        case GlobalKeySource::none:
            return std::make_unique<NoGlobalKeys>();
    }
    return nullptr;
}

std::unique_ptr<GlobalKeys> LinuxPlatform::automatic_global_keys(bool on_x11) {
    if (wayland_session()) {
        // The desktop portal's global shortcuts where it has them, else `zurvane --trigger`;
        // which of the two is found out without waiting for the portal.
        QDBusConnection bus = QDBusConnection::sessionBus();
        return std::make_unique<WaylandGlobalKeys>(bus, make_portal(bus));
    }
    if (on_x11) return std::make_unique<X11GlobalKeys>(keysyms_);
    return std::make_unique<NoGlobalKeys>();
}

LinuxPlatform::~LinuxPlatform() = default;

WindowSystem& LinuxPlatform::window_system() {
    return *window_system_;
}

}  // namespace zurvane
