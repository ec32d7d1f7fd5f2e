// The global key on a Wayland session, where a program cannot grab keys for itself.
//
// The first copy of the tool owns its name on the D-Bus session bus; a later copy has every
// registration refused, as a second grab of the same key is refused on X11. The copy that owns the
// name takes a registration in one of two ways:
// - where the desktop's portal offers global shortcuts (KDE Plasma, GNOME 48 and later, Hyprland):
//   the key is bound as the session's one shortcut, with the key's name as the trigger asked for;
//   a portal that refuses, fails or names another trigger than that refuses the registration;
// - elsewhere (sway and other wlroots desktops, GNOME up to 47): the desktop runs
//   `zurvane --trigger` on a key the user binds in its settings; the registration is accepted
//   whatever the key, as the desktop holds the key.
// `zurvane --trigger` also works in the first case. Either road presses the registration in force;
// without one (refused, released) a press does nothing. One registration is in force at a time:
// a new one replaces it, as the portal keeps one shortcut.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <memory>
#include <optional>

#include "platform/wayland/portal_shortcuts.h"
#include "platform/wayland/trigger_receiver.h"
#include "ui/window/global_keys.h"

namespace zurvane {

class WaylandGlobalKeys final : public GlobalKeys {
public:
    // portal: null where the desktop offers no global-shortcut portal.
    WaylandGlobalKeys(QDBusConnection bus, std::unique_ptr<PortalShortcuts> portal);
    ~WaylandGlobalKeys() override;

    bool grab(WindowId window, int id, int key_code, Modifiers modifiers) override;
    bool release(WindowId window, int id) override;
    void set_press_handler(GlobalKeyPress handler) override;
    KeyRefusal last_refusal() const override { return last_refusal_; }

    bool uses_portal() const { return portal_ != nullptr; }

private:
    struct Registration {
        WindowId window;
        int id;
        QString shortcut_id;  // the portal's shortcut; empty without a portal
    };

    void press(const QString& shortcut_id);
    bool refuse(KeyRefusal why) {
        last_refusal_ = why;
        return false;
    }

    std::unique_ptr<PortalShortcuts> portal_;
    TriggerReceiver receiver_;
    std::optional<Registration> in_force_;
    GlobalKeyPress press_handler_;
    bool bus_connected_ = false;
    KeyRefusal last_refusal_ = KeyRefusal::no_service;
};

}  // namespace zurvane
