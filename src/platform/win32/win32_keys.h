// Windows' virtual keys as the portable windows see them, and the modifier keys held.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/window/keys.h"
#include "ui/window/native_key_table.h"

namespace zurvane::win32 {

// A key message's virtual-key code is the portable key code itself, once the keypad is folded.
class Win32KeyTable final : public NativeKeyTable {
public:
    // The low byte of a virtual-key code, with the keypad's digits, minus, point and divide folded
    // onto the main keyboard (multiply and plus have no main-keyboard code of their own and stay).
    int key_code(std::uint32_t virtual_key) const override;
    // The virtual key itself: a registration of a main-keyboard code does not stand for the
    // keypad's key.
    std::vector<std::uint32_t> native_keys(int key_code) const override;
};

// Ctrl, Shift and Alt as the keyboard stood for the message being handled.
Modifiers held_modifiers();

}  // namespace zurvane::win32
