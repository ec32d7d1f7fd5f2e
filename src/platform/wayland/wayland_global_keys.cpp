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
      bus_connected_(bus.isConnected()),
      receiver_(
          std::move(bus), [this] { trigger_press(); },
          [this] {
              // An earlier copy let the name go: its key is ours to bind now.
              if (asked_ && asks_portal()) bind_asked();
          }) {
    if (!portal_) return;
    portal_->set_activated_handler(
        [this](const QString& shortcut_id) { portal_press(shortcut_id); });
    portal_->set_portal_changed_handler([this](bool portal_back) {
        portal_bound_.clear();
        if (portal_back && asked_ && receiver_.owns_name() && asks_portal()) bind_asked();
    });
}

WaylandGlobalKeys::~WaylandGlobalKeys() {
    if (!portal_) return;
    portal_->set_activated_handler(nullptr);
    portal_->set_portal_changed_handler(nullptr);
}

bool WaylandGlobalKeys::grab(WindowId window, int id, int key_code, Modifiers modifiers) {
    asked_.reset();
    if (!modifiers.empty()) return refuse(KeyRefusal::no_such_key);
    const std::string_view trigger = shortcut_trigger(key_code);
    if (trigger.empty() && asks_portal()) return refuse(KeyRefusal::no_such_key);
    asked_ =
        Registration{window, id, key_code, trigger.empty() ? QString() : shortcut_id_for(trigger)};
    if (!receiver_.owns_name())  // bound once the name is ours
        return refuse(bus_connected_ ? KeyRefusal::not_first_copy : KeyRefusal::no_service);
    if (!asks_portal()) return true;
    // The same key again (released and chosen once more in the hotkey window): still bound.
    if (!portal_bound_.isEmpty() && portal_bound_ == asked_->shortcut_id) return true;
    bind_asked();
    return true;  // in force once the portal has bound it
}

bool WaylandGlobalKeys::release(WindowId window, int id) {
    if (!asked_ || asked_->window != window || asked_->id != id || id == 0) return false;
    asked_.reset();
    return true;
}

void WaylandGlobalKeys::set_press_handler(GlobalKeyPress handler) {
    press_handler_ = std::move(handler);
}

bool WaylandGlobalKeys::in_force(WindowId window, int id) const {
    return asked_ && asked_->window == window && asked_->id == id && in_force();
}

bool WaylandGlobalKeys::in_force() const {
    if (!asked_ || !receiver_.owns_name()) return false;
    return !asks_portal() || portal_bound_ == asked_->shortcut_id;
}

void WaylandGlobalKeys::bind_asked() {
    const std::string trigger(shortcut_trigger(asked_->key_code));
    const QString shortcut_id = asked_->shortcut_id;
    portal_->bind(shortcut_id, QStringLiteral("一键操作：合并剪贴板文字的各行"),
                  QString::fromStdString(trigger),
                  [this, shortcut_id](const PortalBinding& binding) {
                      portal_answered(shortcut_id, binding);
                  });
}

void WaylandGlobalKeys::set_late_refusal_handler(LateRefusal handler) {
    late_refusal_handler_ = std::move(handler);
}

void WaylandGlobalKeys::portal_answered(const QString& shortcut_id, const PortalBinding& binding) {
    portal_bound_.clear();
    if (binding.outcome == PortalBinding::Outcome::unavailable) {
        // No portal with global shortcuts here: the desktop's key runs `zurvane --trigger`.
        portal_absent_ = true;
        return;
    }
    if (!asked_ || asked_->shortcut_id != shortcut_id) return;  // an answer to an older request
    // A desktop that does not say which trigger it bound (Hyprland, where the user binds the
    // shortcut in the compositor's own configuration) is taken at its word; one that names
    // another trigger refuses.
    if (binding.outcome == PortalBinding::Outcome::bound &&
        (binding.trigger.trimmed().isEmpty() ||
         trigger_describes_key(binding.trigger.toStdString(), asked_->key_code))) {
        portal_bound_ = shortcut_id;
        return;
    }
    if (late_refusal_handler_)
        late_refusal_handler_(asked_->key_code, KeyRefusal::refused_by_desktop);
}

void WaylandGlobalKeys::portal_press(const QString& shortcut_id) {
    // Only the shortcut asked for, once bound: the desktop may still hold an earlier key's
    // shortcut (KDE keeps every shortcut the tool ever bound and still sends it), and an empty or
    // unknown id is nothing the tool asked for.
    if (shortcut_id.isEmpty() || !asked_ || !press_handler_) return;
    if (shortcut_id != asked_->shortcut_id || portal_bound_ != shortcut_id) return;
    press_handler_(asked_->window, asked_->id);
}

void WaylandGlobalKeys::trigger_press() {
    if (!asked_ || !press_handler_) return;
    press_handler_(asked_->window, asked_->id);
}

}  // namespace zurvane
