#include "platform/wayland/wayland_global_keys.h"

#include "platform/wayland/shortcut_triggers.h"

namespace zurvane {

namespace {

// The portal's shortcut for one-click on a key. The desktop remembers a shortcut's trigger by its
// id, so every key has an id of its own: binding "F2" under the id that F1 had would keep F1.
QString shortcut_id_for(std::string_view trigger) {
    return QStringLiteral("one-click-") + QString::fromLatin1(trigger.data(), trigger.size());
}

}  // namespace

WaylandGlobalKeys::WaylandGlobalKeys(QDBusConnection bus, std::unique_ptr<PortalShortcuts> portal)
    : portal_(std::move(portal)),
      receiver_(bus, [this] { press({}); }),
      bus_connected_(bus.isConnected()) {
    if (portal_) {
        portal_->set_activated_handler([this](const QString& shortcut_id) { press(shortcut_id); });
    }
}

WaylandGlobalKeys::~WaylandGlobalKeys() {
    if (portal_) portal_->set_activated_handler(nullptr);
}

bool WaylandGlobalKeys::grab(WindowId window, int id, int key_code, Modifiers modifiers) {
    in_force_.reset();
    if (!receiver_.owns_name())
        return refuse(bus_connected_ ? KeyRefusal::not_first_copy : KeyRefusal::no_service);
    if (!modifiers.empty()) return refuse(KeyRefusal::no_such_key);
    QString shortcut_id;
    if (portal_) {
        std::string_view trigger = shortcut_trigger(key_code);
        if (trigger.empty()) return refuse(KeyRefusal::no_such_key);
        shortcut_id = shortcut_id_for(trigger);
        std::optional<QString> bound =
            portal_->bind(shortcut_id, QStringLiteral("一键操作：合并剪贴板文字的各行"),
                          QString::fromLatin1(trigger.data(), trigger.size()));
        if (!bound) return refuse(KeyRefusal::refused_by_desktop);
        // A desktop that does not say which trigger it bound (Hyprland, where the user binds the
        // shortcut in the compositor's own configuration) is taken at its word; one that names
        // another trigger refuses.
        if (!bound->trimmed().isEmpty() && !trigger_describes_key(bound->toStdString(), key_code))
            return refuse(KeyRefusal::refused_by_desktop);
    }
    in_force_ = Registration{window, id, shortcut_id};
    return true;
}

bool WaylandGlobalKeys::release(WindowId window, int id) {
    if (!in_force_ || in_force_->window != window || in_force_->id != id || id == 0) return false;
    in_force_.reset();
    return true;
}

void WaylandGlobalKeys::set_press_handler(GlobalKeyPress handler) {
    press_handler_ = std::move(handler);
}

void WaylandGlobalKeys::press(const QString& shortcut_id) {
    // A trigger call (empty id) presses whatever is in force; a portal shortcut only if it is the
    // one in force (the desktop may still hold an earlier key's shortcut).
    if (!in_force_ || !press_handler_) return;
    if (!shortcut_id.isEmpty() && shortcut_id != in_force_->shortcut_id) return;
    press_handler_(in_force_->window, in_force_->id);
}

}  // namespace zurvane
