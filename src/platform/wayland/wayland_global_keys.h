// The global key on a Wayland session, where a program cannot grab keys for itself.
//
// One copy of the tool at a time owns its name on the D-Bus session bus; a later copy has its
// registrations refused, as a second grab of the same key is refused on X11, and takes the name
// over (and binds its key) once the earlier copy lets it go. The copy that owns the name takes a
// registration in one of two ways:
// - where the desktop's portal offers global shortcuts (KDE Plasma, GNOME 48 and later, Hyprland):
//   the key is bound as the tool's one shortcut, with the key's name as the trigger asked for.
//   The portal answers when it answers (the user may have to confirm first): the registration is
//   granted at once but in force only once the portal has bound the key; until then, and when it
//   refuses, fails or names another trigger than that, it is not. A press of the shortcut counts
//   only while it is in force. A portal that ends loses the binding; a portal that starts again
//   is asked again;
// - elsewhere (sway and other wlroots desktops, GNOME up to 47): the desktop runs
//   `zurvane --trigger` on a key the user binds in its settings; the registration is accepted
//   whatever the key, as the desktop holds the key.
// `zurvane --trigger` presses the registration asked for last in either case, also while the
// portal has not bound it: the desktop's key works when the portal does not. A released
// registration presses nothing. One registration at a time: a new one replaces it.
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
    // portal: null where the desktop portal is not to be asked (only `zurvane --trigger` then).
    WaylandGlobalKeys(QDBusConnection bus, std::unique_ptr<PortalShortcuts> portal);
    ~WaylandGlobalKeys() override;

    bool grab(WindowId window, int id, int key_code, Modifiers modifiers) override;
    bool release(WindowId window, int id) override;
    void set_press_handler(GlobalKeyPress handler) override;
    // The portal refused the key asked for last, or bound another trigger than its own.
    void set_late_refusal_handler(LateRefusal handler) override;
    KeyRefusal last_refusal() const override { return last_refusal_; }
    // The registration asked for last, while in_force() holds.
    bool in_force(WindowId window, int id) const override;

    // True while the registration asked for last is in force: this copy owns the tool's name
    // and, on a desktop whose portal has global shortcuts, the portal has bound its key.
    bool in_force() const;

private:
    struct Registration {
        WindowId window;
        int id;
        int key_code;
        QString shortcut_id;  // the portal's shortcut for the key
    };

    bool asks_portal() const { return portal_ && !portal_absent_; }
    void bind_asked();
    void portal_answered(const QString& shortcut_id, const PortalBinding& binding);
    void portal_press(const QString& shortcut_id);
    void trigger_press();
    bool refuse(KeyRefusal why) {
        last_refusal_ = why;
        return false;
    }

    std::unique_ptr<PortalShortcuts> portal_;
    bool portal_absent_ = false;  // the desktop has no portal with global shortcuts
    QString portal_bound_;        // the shortcut the portal has bound now; empty for none
    std::optional<Registration> asked_;
    GlobalKeyPress press_handler_;
    LateRefusal late_refusal_handler_;
    bool bus_connected_ = false;
    KeyRefusal last_refusal_ = KeyRefusal::no_service;
    TriggerReceiver receiver_;  // last: its calls reach the members above
};

}  // namespace zurvane
