// The window core: the one place that runs the tool's windows, whatever the backend. It opens
// windows from their definitions, dispatches their events to the bound handlers under one
// exception policy, takes the window keys (Tab order, Esc, Enter, arrows between radio buttons,
// access keys), closes a window once the running handler has returned, raises labels' feedback
// events, and ends the event loop when the tool's last window is gone. A backend (WindowSystem,
// NativeWindow) only translates native events into portable ones and carries out what the core
// decides.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "ui/window/window_definition.h"
#include "ui/window/window_system.h"

namespace zurvane {

class CoreWindow;

class WindowCore {
public:
    explicit WindowCore(WindowSystem& system);
    ~WindowCore();
    WindowCore(const WindowCore&) = delete;
    WindowCore& operator=(const WindowCore&) = delete;

    // Creates the window hidden, runs its created handler, then shows and activates it. A modal
    // window returns after it has closed. Returns 0 if the window cannot be made. A binding that
    // names a control the window lacks, or one of the wrong kind, is a programming error
    // (std::logic_error).
    WindowId open_window(WindowDefinition definition, WindowMode mode);
    // Open: made and not closed.
    bool window_exists(WindowId window) const;
    bool is_minimised(WindowId window) const;
    void restore(WindowId window);
    void activate(WindowId window);
    // Runs the event loop until the tool's last window is gone.
    void run_event_loop();

    // OK button only, no icon, every window of the tool blocked; returns when closed.
    void show_message_box(std::string_view text, std::string_view title);
    // Runs task from the event loop, after the event being handled now.
    void post(std::function<void()> task);

    // Raises the feedback event of a window's label; returns its handler's result, 0 when it
    // has none or the window is not open.
    int raise_feedback(WindowId window, std::string_view label, int first, int second);

    // An open window as its handlers see it, else null. For backends' tests.
    Window* window(WindowId window);
    WindowSystem& system() { return system_; }

private:
    friend class CoreWindow;
    CoreWindow* find_open(WindowId window) const;
    void window_closed(CoreWindow& window);
    void destroy_when_idle(WindowId window);

    WindowSystem& system_;
    std::map<WindowId, std::unique_ptr<CoreWindow>> windows_;
    WindowId next_id_ = 1;
    int open_windows_ = 0;
    bool loop_running_ = false;
};

}  // namespace zurvane
