// System-wide keys on Win32: RegisterHotKey for a window of the tool; WM_HOTKEY in that window
// runs the press handler.
#pragma once

#include "platform/win32/win32_window_system.h"
#include "ui/window/global_keys.h"

namespace zurvane::win32 {

class Win32GlobalKeys final : public GlobalKeys {
public:
    explicit Win32GlobalKeys(Win32WindowSystem& windows) : windows_(windows) {}
    ~Win32GlobalKeys() override { windows_.set_hotkey_handler(nullptr); }
    Win32GlobalKeys(const Win32GlobalKeys&) = delete;
    Win32GlobalKeys& operator=(const Win32GlobalKeys&) = delete;

    bool grab(WindowId window, int id, int key_code, Modifiers modifiers) override;
    bool release(WindowId window, int id) override;
    void set_press_handler(GlobalKeyPress handler) override {
        windows_.set_hotkey_handler(std::move(handler));
    }
    KeyRefusal last_refusal() const override { return last_refusal_; }

private:
    Win32WindowSystem& windows_;
    KeyRefusal last_refusal_ = KeyRefusal::taken;
};

}  // namespace zurvane::win32
