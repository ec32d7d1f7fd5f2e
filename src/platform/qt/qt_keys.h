// Qt's key events in the window core's terms: the virtual-key code, found through the platform's
// native key table, and the modifiers held with the key.
#pragma once

#include "ui/window/keys.h"
#include "ui/window/native_key_table.h"

class QKeyEvent;

namespace zurvane {

// The code of the event's native key; an event without one (made by a program rather than by
// the keyboard) is judged by Qt's key. 0 for a key without a code.
int key_code_of(const QKeyEvent& event, const NativeKeyTable& table);
// Ctrl, Shift and Alt as held with the key; a modifier key pressed by itself does not count
// itself (Qt counts it on some platforms).
Modifiers modifiers_of(const QKeyEvent& event, int key_code);

}  // namespace zurvane
