#include "linux_platform.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusError>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "backend_choice.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_window_system.h"
#include "platform/qt/window_frames.h"
#include "platform/wayland/data_control_clipboard.h"
#include "platform/wayland/fallback_clipboard.h"
#include "platform/wayland/portal_shortcuts.h"
#include "platform/wayland/wayland_connection.h"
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

// A round trip takes a live compositor a few milliseconds.
constexpr std::chrono::milliseconds wayland_patience{1000};

// An address of no transport libdbus or GDBus knows: a connection to it fails at once, where no
// address at all would make them autolaunch a bus.
constexpr char no_bus_address[] = "disabled:";

WaylandDisplay find_wayland_display() {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return WaylandDisplay::unset;
    return wayland_compositor_answers(wayland_patience) ? WaylandDisplay::answering
                                                        : WaylandDisplay::silent;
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

std::unique_ptr<SystemClipboard> make_clipboard(ClipboardToMake which,
                                                std::unique_ptr<DataControlClipboard> data_control,
                                                bool on_x11) {
    switch (which) {
        case ClipboardToMake::data_control:
            return std::make_unique<FallbackClipboard>(std::move(data_control),
                                                       next_clipboard(on_x11));
        case ClipboardToMake::x11:
            return std::make_unique<X11Clipboard>();
        case ClipboardToMake::qt:
            break;
    }
    return std::make_unique<QtClipboard>();
}

// bus: connected wherever the plan takes a source on it.
std::unique_ptr<GlobalKeys> make_global_keys(GlobalKeysToMake which,
                                             std::optional<QDBusConnection>& bus,
                                             const X11KeyTable& keysyms) {
    switch (which) {
        case GlobalKeysToMake::x11_grab:
            return std::make_unique<X11GlobalKeys>(keysyms);
        case GlobalKeysToMake::portal:
            // Whether the desktop has the portal is found out without waiting; without it the
            // source takes `zurvane --trigger` alone.
            return std::make_unique<WaylandGlobalKeys>(*bus, make_portal(*bus));
        case GlobalKeysToMake::trigger:
            return std::make_unique<WaylandGlobalKeys>(*bus, nullptr);
        case GlobalKeysToMake::off:
            return std::make_unique<NoGlobalKeys>(KeyRefusal::turned_off);
        case GlobalKeysToMake::none_serves:
            break;
    }
    return std::make_unique<NoGlobalKeys>(KeyRefusal::no_service);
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

SessionBusLookup find_session_bus() {
    SessionBusLookup bus = look_up_session_bus(std::getenv("DBUS_SESSION_BUS_ADDRESS"),
                                               std::getenv("XDG_RUNTIME_DIR"));
    if (!bus.found) qputenv("DBUS_SESSION_BUS_ADDRESS", no_bus_address);
    return bus;
}

// Finds out what the session offers (asking the compositor and the bus only where the choice
// may take them), decides, then makes the sources decided on.
LinuxPlatform::LinuxPlatform(const SessionBusLookup& bus_lookup) {
    const bool on_x11 = qt_xcb_connection() != nullptr;
    if (on_x11) {
        frames_ = std::make_unique<X11WindowFrames>();
    } else {
        frames_ = std::make_unique<NoWindowFrames>();
    }
    const BackendChoice named =
        read_backend_choice(std::getenv(clipboard_variable), std::getenv(global_keys_variable));

    SessionFacts facts;
    facts.windows_on_x11 = on_x11;
    facts.wayland = find_wayland_display();
    facts.wayland_display = qgetenv("WAYLAND_DISPLAY").toStdString();
    std::unique_ptr<DataControlClipboard> data_control;
    if (may_use_data_control(named, facts.wayland)) {
        data_control = DataControlClipboard::connect();
        facts.data_control = data_control != nullptr;
    }
    std::optional<QDBusConnection> bus;
    if (may_use_session_bus(named, facts.wayland)) {
        if (bus_lookup.found) {
            bus = QDBusConnection::sessionBus();
            facts.session_bus = bus->isConnected();
            if (!facts.session_bus)
                facts.why_no_session_bus =
                    "cannot connect to it: " + bus->lastError().message().toStdString();
        } else {
            facts.why_no_session_bus = bus_lookup.why_not;
        }
    }

    const SourcePlan plan = plan_sources(named, facts);
    for (const std::string& line : plan.lines) say(line);
    clipboard_ = make_clipboard(plan.clipboard, std::move(data_control), on_x11);
    std::unique_ptr<GlobalKeys> keys = make_global_keys(plan.global_keys, bus, keysyms_);
    global_keys_ = std::make_unique<ReportedGlobalKeys>(std::move(keys), say);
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
