/*
 * Registers and unregisters system-wide keys on open windows of the tool, turning portable
 * modifiers into RegisterHotKey flags and keeping why the last grab failed, which last_refusal
 * reports.
 */
#include "platform/win32/win32_global_keys.h"

namespace zurvane::win32 {

namespace {

UINT hotkey_flags(Modifiers modifiers) {
    UINT flags = 0;
    if (modifiers.has(modifier::ctrl)) flags |= MOD_CONTROL;
    if (modifiers.has(modifier::shift)) flags |= MOD_SHIFT;
    if (modifiers.has(modifier::alt)) flags |= MOD_ALT;
    return flags;
}

}  // namespace

bool Win32GlobalKeys::grab(WindowId window, int id, int key_code, Modifiers modifiers) {
    const Win32Window* open = windows_.window(window);
    if (open == nullptr) {
        last_refusal_ = KeyRefusal::no_service;  // no window to receive the presses
        return false;
    }
    // The portable key code goes in as the virtual key, as the key table makes them the same code.
    if (RegisterHotKey(open->handle(), id, hotkey_flags(modifiers), static_cast<UINT>(key_code)))
        return true;
    last_refusal_ = KeyRefusal::taken;  // ERROR_HOTKEY_ALREADY_REGISTERED, in practice
    return false;
}

bool Win32GlobalKeys::release(WindowId window, int id) {
    const Win32Window* open = windows_.window(window);
    // False also for a window no longer open or an id never registered on it.
    return open && UnregisterHotKey(open->handle(), id) != 0;
}

}  // namespace zurvane::win32
