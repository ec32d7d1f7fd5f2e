/*
 * Maps virtual-key codes to portable key codes and back, and reads which of Ctrl, Shift and Alt
 * are held.
 */
#include "platform/win32/win32_keys.h"

#include <windows.h>

namespace zurvane::win32 {

int Win32KeyTable::key_code(std::uint32_t virtual_key) const {
    const int code = static_cast<int>(virtual_key & 0xFF);
    // Keypad digits land on the digit codes: VK_NUMPAD7 becomes digit_0 + 7.
    if (code >= VK_NUMPAD0 && code <= VK_NUMPAD9) return key_code::digit_0 + (code - VK_NUMPAD0);
    switch (code) {
        case VK_SUBTRACT:
            return VK_OEM_MINUS;
        case VK_DECIMAL:
            return VK_OEM_PERIOD;
        case VK_DIVIDE:
            return VK_OEM_2;
        default:
            return code;
    }
}

std::vector<std::uint32_t> Win32KeyTable::native_keys(int code) const {
    // A code of none or below, or one beyond a byte, has no virtual key.
    if (code <= key_code::none || code > 0xFF) return {};
    return {static_cast<std::uint32_t>(code)};
}

Modifiers held_modifiers() {
    Modifiers held;
    // GetKeyState's state is negative while the key is down, as of the message being handled
    // rather than now.
    if (GetKeyState(VK_CONTROL) < 0) held = held | modifier::ctrl;
    if (GetKeyState(VK_SHIFT) < 0) held = held | modifier::shift;
    if (GetKeyState(VK_MENU) < 0) held = held | modifier::alt;
    return held;
}

}  // namespace zurvane::win32
