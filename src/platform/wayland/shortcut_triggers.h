// Keys as the desktop portal's shortcuts name them: the preferred trigger asked for (an xkb key
// name such as "F1", "a" or "space", as freedesktop.org's shortcut format names keys), and the
// desktop's description of the trigger it bound, which follows no fixed form ("F1", "A", "Space",
// "PgUp", "Page Up").
#pragma once

#include <string>
#include <string_view>

namespace zurvane {

// The trigger name of a virtual-key code; empty for a key the portal cannot be asked for.
std::string_view shortcut_trigger(int key_code);

// True if a desktop's trigger description names exactly that key, without a modifier.
bool trigger_describes_key(std::string_view description, int key_code);

}  // namespace zurvane
