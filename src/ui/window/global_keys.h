// System-wide keys: a key registered for a window under an id runs, when pressed in any
// program, the press handler with that window and id, on the GUI thread from the event loop.
#pragma once

#include <functional>

#include "ui/window/keys.h"
#include "ui/window/window.h"

namespace zurvane {

using GlobalKeyPress = std::function<void(WindowId window, int id)>;

class GlobalKeys {
public:
    virtual ~GlobalKeys() = default;
    // False if the key cannot be registered (another program holds it, say).
    virtual bool grab(WindowId window, int id, int key_code, Modifiers modifiers) = 0;
    // False for an id not registered for window (0, or released already).
    virtual bool release(WindowId window, int id) = 0;
    virtual void set_press_handler(GlobalKeyPress handler) = 0;
};

// For a desktop without a source of global keys: every key is refused, as one another program
// holds; the tool runs without its global key.
class NoGlobalKeys final : public GlobalKeys {
public:
    bool grab(WindowId, int, int, Modifiers) override { return false; }
    bool release(WindowId, int) override { return false; }
    void set_press_handler(GlobalKeyPress) override {}
};

}  // namespace zurvane
