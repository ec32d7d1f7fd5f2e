// System-wide keys: a key registered for a window under an id runs, when pressed in any
// program, the press handler with that window and id, on the GUI thread from the event loop.
#pragma once

#include <functional>

#include "ui/window/keys.h"
#include "ui/window/window.h"

namespace zurvane {

using GlobalKeyPress = std::function<void(WindowId window, int id)>;

// Why a source refused to register a key.
enum class KeyRefusal {
    taken,               // another program (or the tool itself, under another id) holds the key
    no_service,          // the desktop offers no global keys to this tool, or cannot be reached
    not_first_copy,      // an earlier copy of the tool runs and takes the key presses
    no_such_key,         // no key of this keyboard or desktop gives that key code
    refused_by_desktop,  // the desktop was asked and did not bind the key
    turned_off,          // the user turned the tool's global keys off
};

using LateRefusal = std::function<void(int key_code, KeyRefusal why)>;

class GlobalKeys {
public:
    virtual ~GlobalKeys() = default;
    // False if the key cannot be registered (another program holds it, say).
    virtual bool grab(WindowId window, int id, int key_code, Modifiers modifiers) = 0;
    // False for an id not registered for window (0, or released already).
    virtual bool release(WindowId window, int id) = 0;
    virtual void set_press_handler(GlobalKeyPress handler) = 0;
    // Why the latest grab that returned false was refused; meaningless before the first refusal.
    virtual KeyRefusal last_refusal() const = 0;
    // Whether a key granted under id for window works now. A source that grants or refuses at
    // once keeps a granted key until it is released; one that waits for the desktop grants the
    // key when it asks and has it in force only once the desktop has bound it.
    virtual bool in_force(WindowId window, int id) const {
        (void)window;
        (void)id;
        return true;
    }
    // For a source that learns only after grab() returned that a key it granted is refused (a
    // desktop that answers when it answers): the handler runs then, from the event loop. A source
    // that refuses at once says so through grab() alone.
    virtual void set_late_refusal_handler(LateRefusal handler) { (void)handler; }
};

// For a desktop without a source of global keys, or a user who turned them off: every key is
// refused for that reason; the tool runs without its global key.
class NoGlobalKeys final : public GlobalKeys {
public:
    explicit NoGlobalKeys(KeyRefusal why = KeyRefusal::no_service) : why_(why) {}
    bool grab(WindowId, int, int, Modifiers) override { return false; }
    bool release(WindowId, int) override { return false; }
    void set_press_handler(GlobalKeyPress) override {}
    KeyRefusal last_refusal() const override { return why_; }

private:
    KeyRefusal why_;
};

}  // namespace zurvane
