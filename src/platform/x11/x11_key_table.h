// X keysyms against the portable key codes (virtual-key codes, keypad folded), both ways: what a
// key event's keysym means, and which keysyms a registration of a code grabs. Pure: it needs no
// display. The keysyms are those of XKB, which Qt also reports as native keys on Wayland; the X11
// grab and the portal's trigger names both take their keys from this one table, and everything
// else about keysyms (their names, the keycodes of the running keyboard) from libxkbcommon.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/window/keys.h"
#include "ui/window/native_key_table.h"

namespace zurvane {

class X11KeyTable final : public NativeKeyTable {
public:
    // The code of a keysym as a key event delivers it (shift level applied), 0 if none.
    int key_code(std::uint32_t keysym) const override;
    // The keysyms of the keys that a registration of code stands for, most common first: the
    // main-keyboard key for a folded keypad code, both keys for Shift, Ctrl, Alt and Enter.
    std::vector<std::uint32_t> native_keys(int key_code) const override;
};

// The X modifier bits (Control, Shift, Mod1) of Ctrl, Shift and Alt.
std::uint16_t x_modifier_mask(Modifiers modifiers);

}  // namespace zurvane
