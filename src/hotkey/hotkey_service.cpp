/*
 * Grabs keys through the platform's global keys, hands out ids counting up from first_hotkey_id,
 * and routes presses of issued ids to a single receiver control as a feedback event posted to the
 * event loop. The constructor installs the press handler and the destructor clears it. A shared
 * flag, alive_, lets queued deliveries outlive the service without touching it.
 */
#include "hotkey/hotkey_service.h"

namespace zurvane {

HotkeyService::HotkeyService(Platform& platform) : platform_(platform) {
    platform_.global_keys.set_press_handler([this](WindowId, int id) { forward(id); });
}

HotkeyService::~HotkeyService() {
    platform_.global_keys.set_press_handler(nullptr);
}

int HotkeyService::register_hotkey(WindowId window, WindowId receiver_window,
                                   std::string_view receiver_control, Modifiers modifiers,
                                   int key) {
    ++id_serial_;
    // The serial advances before the grab, so a refused grab still consumes an id: the first call
    // yields 33001 and the second 33002, whatever the first outcome.
    int id = first_hotkey_id - 1 + id_serial_;
    last_id_issued_ = id;
    receiver_window_ = receiver_window;
    receiver_control_ = std::string(receiver_control);
    if (!platform_.global_keys.grab(window, id, key, modifiers)) return 0;
    granted_ids_.insert(id);
    return id;
}

bool HotkeyService::unregister_hotkey(WindowId window, int id) {
    if (id == 0 || !platform_.global_keys.release(window, id)) return false;
    granted_ids_.erase(id);
    return true;
}

bool HotkeyService::in_force(WindowId window, int id) const {
    return granted_ids_.count(id) != 0 && platform_.global_keys.in_force(window, id);
}

void HotkeyService::forward(int id) {
    // Only the range of issued ids is checked here; granted_ids_ is not consulted.
    if (id < first_hotkey_id || id > last_id_issued_) return;
    if (delivery_pending_) return;
    delivery_pending_ = true;
    platform_.windows.post([this, alive = std::weak_ptr<bool>(alive_), id] {
        // The weak_ptr expires together with alive_, so a delivery still queued after the service
        // is destroyed returns before it touches this.
        if (alive.expired()) return;
        // Clearing the flag before raising means that the next press after this delivery posts a
        // new one.
        delivery_pending_ = false;
        platform_.windows.raise_feedback(receiver_window_, receiver_control_, id, 0);
    });
}

void register_current_hotkey(HotkeyService& service, HotkeyState& state) {
    state.hotkey_registration_id =
        service.register_hotkey(state.main_window_handle, state.main_window_handle,
                                state.receiver_control, modifier::none, state.current_hotkey_key);
}

}  // namespace zurvane
