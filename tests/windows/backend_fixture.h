// What the tests of the Win32 backend share: the backend wired as the program wires it (its
// failures recorded instead of ending the process), a message pump that handles messages as the
// tool's loops do, and keys posted as the keyboard would post them.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_global_keys.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window_system.h"
#include "ui/window/platform.h"
#include "ui/window/window_core.h"

namespace zurvane::win32::testing {

// The window system with its failures recorded: a test goes on after one.
class RecordingWindowSystem final : public Win32WindowSystem {
public:
    using Win32WindowSystem::Win32WindowSystem;
    void fail(std::string_view what) override { failures.emplace_back(what); }
    std::vector<std::string> failures;
};

// The backend's parts gathered into a Platform, as the program's entry does.
struct Backend {
    explicit Backend(HINSTANCE instance) : system(instance), clipboard(instance), keys(system) {}

    // An open window as the backend made it, and one of its controls by name.
    Win32Window& native(WindowId id) {
        Win32Window* open = system.window(id);
        if (!open) throw std::logic_error("window " + std::to_string(id) + " is not open");
        return *open;
    }
    HWND control(WindowId id, std::string_view name) {
        const std::optional<std::size_t> index = native(id).definition().index_of(name);
        return index ? native(id).control_handle(*index) : nullptr;
    }

    RecordingWindowSystem system;
    WindowCore core{system};
    Win32Clipboard clipboard;
    Win32GlobalKeys keys;
    Platform platform{core, clipboard, keys};
};

// Handles the messages that come within milliseconds, or until done() says so.
inline void pump(Win32WindowSystem& system, DWORD milliseconds,
                 const std::function<bool()>& done = {}) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) system.process_message(message);
        if (done && done()) return;
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

// A key going down and up again in the window with the focus, with its scan code so that
// TranslateMessage can make its character.
inline void press(Win32WindowSystem& system, UINT virtual_key) {
    HWND target = GetFocus();
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(target, WM_KEYDOWN, virtual_key, scan | 1);
    PostMessageW(target, WM_KEYUP, virtual_key, scan | 1 | (LPARAM{3} << 30));
    pump(system, 30);
}

// Holds modifier keys down in the thread's keyboard state, as GetKeyState reports it.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys) : HeldKeys(std::vector<int>(keys)) {}
    explicit HeldKeys(Modifiers modifiers) : HeldKeys(keys_of(modifiers)) {}
    ~HeldKeys() { SetKeyboardState(saved_); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    explicit HeldKeys(const std::vector<int>& keys) {
        GetKeyboardState(saved_);
        BYTE state[256];
        std::copy(std::begin(saved_), std::end(saved_), state);
        for (int key : keys) state[key] |= 0x80;
        SetKeyboardState(state);
    }
    static std::vector<int> keys_of(Modifiers modifiers) {
        std::vector<int> keys;
        if (modifiers.has(modifier::ctrl)) keys.push_back(VK_CONTROL);
        if (modifiers.has(modifier::shift)) keys.push_back(VK_SHIFT);
        if (modifiers.has(modifier::alt)) keys.push_back(VK_MENU);
        return keys;
    }

    BYTE saved_[256];
};

inline std::wstring window_text(HWND window) {
    wchar_t buffer[512] = {};
    GetWindowTextW(window, buffer, 512);
    return buffer;
}

// Wine makes windows only with an X display (scripts/test-windows gives it one).
inline bool has_display() {
    return std::getenv("DISPLAY") != nullptr;
}

class BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!has_display()) GTEST_SKIP() << "no X display for Wine's windows";
        backend_.emplace(GetModuleHandleW(nullptr));
    }

    Platform& platform() { return backend_->platform; }
    WindowCore& windows() { return backend_->core; }
    RecordingWindowSystem& system() { return backend_->system; }
    SystemClipboard& clipboard() { return backend_->clipboard; }
    GlobalKeys& keys() { return backend_->keys; }

    // An open window as its handlers see it, and as the backend made it.
    Window& window(WindowId id) {
        Window* open = windows().window(id);
        if (!open) throw std::logic_error("window " + std::to_string(id) + " is not open");
        return *open;
    }
    Win32Window& native(WindowId id) { return backend_->native(id); }
    HWND control(WindowId id, std::string_view name) { return backend_->control(id, name); }

private:
    std::optional<Backend> backend_;
};

}  // namespace zurvane::win32::testing
