// System-wide hotkey registrations and the forwarding of their presses to a receiving label,
// as the label's feedback event with (id, 0).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "hotkey/hotkey_state.h"
#include "ui/window/platform.h"

namespace zurvane {

inline constexpr int first_hotkey_id = 33001;

class HotkeyService {
public:
    // Takes over the global keys' press handler for as long as the service lives.
    explicit HotkeyService(Platform& platform);
    ~HotkeyService();
    HotkeyService(const HotkeyService&) = delete;
    HotkeyService& operator=(const HotkeyService&) = delete;

    // Issues the next id (a refused attempt uses one up too), makes the receiver the target of
    // forwarded presses and registers key with modifiers for window. Returns the id, or 0 if
    // the platform refused.
    int register_hotkey(WindowId window, WindowId receiver_window,
                        std::string_view receiver_control, Modifiers modifiers, int key);
    // False for an id not registered for window (0, or released already).
    bool unregister_hotkey(WindowId window, int id);
    // Whether the key registered under id for window works now: granted, not released, and, on
    // a desktop that binds keys later or may drop them, bound.
    bool in_force(WindowId window, int id) const;

    int last_id_issued() const { return last_id_issued_; }

private:
    // A press of a registered key: the receiver's feedback event (id, 0), for ids this service
    // issued only, raised from the event loop.
    void forward(int id);

    // Presses come faster than a one-click handles them when a key is held with a large text:
    // the repeats pile up while it runs. Those that arrive before the loop has delivered the
    // last one are one press.
    bool delivery_pending_ = false;
    // Expires with the service, so that a delivery still queued when the tool ends does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    Platform& platform_;
    std::set<int> granted_ids_;  // granted and not released
    int id_serial_ = 0;
    int last_id_issued_ = 0;
    WindowId receiver_window_ = 0;
    std::string receiver_control_;
};

// Registers current_hotkey_key bare for the main window, its receiver control receiving, and
// keeps the id.
void register_current_hotkey(HotkeyService& service, HotkeyState& state);

}  // namespace zurvane
