// What a backend provides beyond its windows: making them, the event loops, the message box and
// the end of the process after a failure.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "ui/window/native_window.h"
#include "ui/window/window_definition.h"

namespace zurvane {

// What the window core reports to WindowSystem::fail when memory ran out, so that a backend can
// say so in its own words.
inline constexpr std::string_view out_of_memory = "out of memory";

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Makes the window and its controls, hidden, centred on the primary screen for its defined
    // outer size; its timers start now. Every event of the window goes to events. Null if the
    // window cannot be made.
    virtual std::unique_ptr<NativeWindow> create_window(const WindowDefinition& definition,
                                                        WindowEvents& events) = 0;

    // Runs the event loop until quit_event_loop.
    virtual void run_event_loop() = 0;
    virtual void quit_event_loop() = 0;
    // A nested loop that returns once the window has closed (its closed event has come).
    virtual void run_modal_loop(NativeWindow& window) = 0;
    // Runs task from the event loop, after the event being handled now.
    virtual void post(std::function<void()> task) = 0;

    // OK button only, no icon, every window of the tool blocked; returns when closed. Its loop
    // keeps delivering the tool's events.
    virtual void show_message_box(std::string_view text, std::string_view title) = 0;
    // A failure the tool cannot survive: an error box, then the process ends with exit code -1.
    // Returns only in tests, where a backend may record the failure instead.
    virtual void fail(std::string_view what) = 0;
};

}  // namespace zurvane
