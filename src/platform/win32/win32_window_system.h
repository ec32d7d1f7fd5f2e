// The window system on the raw Win32 API (wide-character calls): the tool's windows, the message
// loops, work posted to them, the message box and the end after a failure.
#pragma once

#include <windows.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_window.h"
#include "ui/window/global_keys.h"
#include "ui/window/window_system.h"

namespace zurvane::win32 {

class Win32WindowSystem : public WindowSystem {
public:
    explicit Win32WindowSystem(HINSTANCE instance);
    ~Win32WindowSystem() override;
    Win32WindowSystem(const Win32WindowSystem&) = delete;
    Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

    std::unique_ptr<NativeWindow> create_window(const WindowDefinition& definition,
                                                WindowEvents& events) override;
    void run_event_loop() override;
    void quit_event_loop() override;
    void run_modal_loop(NativeWindow& window) override;
    // Through a hidden message-only window, so that the loops of message boxes and of modal
    // windows run the work too.
    void post(std::function<void()> task) override;
    void show_message_box(std::string_view text, std::string_view title) override;
    // The fatal error box, then the end of the process with exit code -1.
    void fail(std::string_view what) override;

    // Handles one message as the tool's loops do: a key going down reaches the window core first,
    // and only a key it passes on is translated and dispatched. Public for the loops of tests.
    void process_message(const MSG& message);

    // The window of the tool with that id, open (made and not closed), else null.
    Win32Window* window(WindowId id) const;
    // Windows made and not yet closed.
    std::size_t open_window_count() const;

    // WM_HOTKEY in a window of the tool goes to handler.
    void set_hotkey_handler(GlobalKeyPress handler) { hotkey_handler_ = std::move(handler); }

    // From the windows.
    void window_made(Win32Window& window) { windows_.push_back(&window); }
    void window_gone(Win32Window& window);
    void hotkey_pressed(WindowId window, int id);
    // Disables every other open window of the tool; returns those it disabled.
    std::vector<HWND> disable_other_windows(const Win32Window& modal);

private:
    static LRESULT CALLBACK task_window_procedure(HWND, UINT, WPARAM, LPARAM);
    Win32Window* window(HWND top_level) const;  // an open one, else null
    void wake_task_window();
    void run_next_task();

    HINSTANCE instance_;
    Win32KeyTable key_table_;
    HWND task_window_ = nullptr;
    std::deque<std::function<void()>> tasks_;
    bool task_message_pending_ = false;
    std::vector<Win32Window*> windows_;  // every native window that exists, closed or not
    GlobalKeyPress hotkey_handler_;
};

}  // namespace zurvane::win32
