/*
 * Keeps every window of the run in a map from id to CoreWindow, opens windows after checking their
 * definitions, and counts the open ones so the event loop quits when the count reaches zero.
 * CoreWindow reports back through window_closed and destroy_when_idle. A window leaves the map
 * only once it has closed for good and is idle. Lookups go through find_open, which treats a
 * closed or unknown id as absent.
 */
#include "ui/window/window_core.h"

#include <exception>
#include <set>
#include <stdexcept>
#include <string>

#include "ui/window/core_window.h"

namespace zurvane {

namespace {

// Names are unique; each event is bound to a control of the kind that raises it.
void check_definition(const WindowDefinition& definition) {
    // The views point into the definition's own strings, which outlive the check; a name seen
    // twice throws.
    std::set<std::string_view> names;
    for (const ControlSpec& control : definition.controls)
        if (!names.insert(control.name).second)
            throw std::logic_error("two controls are named \"" + control.name + "\"");
    for (const auto& [name, kind] : definition.bindings.named_controls()) {
        const ControlSpec* control = definition.find_control(name);
        if (control == nullptr)
            throw std::logic_error("a handler is bound to \"" + std::string(name) +
                                   "\", which the window does not have");
        if (control->kind != kind)
            throw std::logic_error("a handler is bound to \"" + std::string(name) +
                                   "\" for an event that its kind of control does not raise");
    }
}

}  // namespace

WindowCore::WindowCore(WindowSystem& system) : system_(system) {}

WindowCore::~WindowCore() {
    // Native windows go before the window system that made them.
    windows_.clear();
}

CoreWindow* WindowCore::find_open(WindowId window) const {
    auto it = windows_.find(window);
    // An id never issued, or one whose window has closed but is not yet destroyed, gives null.
    return it != windows_.end() && it->second->is_open() ? it->second.get() : nullptr;
}

WindowId WindowCore::open_window(WindowDefinition definition, WindowMode mode) {
    check_definition(definition);
    // Ids start at 1 and only grow, so 0 stays free to mean failure and no id is reused.
    const WindowId id = next_id_++;
    CoreWindow& window =
        *windows_.emplace(id, std::make_unique<CoreWindow>(*this, id, std::move(definition)))
             .first->second;
    bool made = false;
    // An exception from create counts as failure and the entry is erased, so the map never keeps a
    // window that was not made. check_definition's logic_error is not caught and reaches the
    // caller.
    try {
        made = window.create();
    } catch (const std::exception&) {
        made = false;
    }
    if (!made) {
        windows_.erase(id);
        return 0;
    }
    // Counted only after creation succeeds, so that window_closed lowers the count only for
    // windows that were counted here.
    ++open_windows_;
    window.hold();  // the window stays while this call uses it, even once closed
    window.run_created();
    // The created handler may already have closed the window, so it is shown only if still open. A
    // modal window blocks here in the system's modal loop until it closes.
    if (window.is_open()) window.native().show(mode);
    if (mode == WindowMode::modal && window.is_open()) system_.run_modal_loop(window.native());
    // The window is not touched after release; the id is returned even for a window that has
    // already closed.
    window.release();
    return id;
}

bool WindowCore::window_exists(WindowId window) const {
    return find_open(window) != nullptr;
}

bool WindowCore::is_minimised(WindowId window) const {
    CoreWindow* open = find_open(window);
    return open != nullptr && open->native().is_minimised();
}

void WindowCore::restore(WindowId window) {
    if (CoreWindow* open = find_open(window)) open->native().restore();
}

void WindowCore::activate(WindowId window) {
    if (CoreWindow* open = find_open(window)) open->native().activate();
}

void WindowCore::run_event_loop() {
    // Without an open window no close would ever quit the loop, so it is not entered.
    if (open_windows_ == 0) return;
    loop_running_ = true;
    system_.run_event_loop();
    loop_running_ = false;
}

void WindowCore::show_message_box(std::string_view text, std::string_view title) {
    system_.show_message_box(text, title);
}

void WindowCore::post(std::function<void()> task) {
    system_.post(std::move(task));
}

int WindowCore::raise_feedback(WindowId window, std::string_view label, int first, int second) {
    CoreWindow* open = find_open(window);
    return open != nullptr ? open->raise_feedback(label, first, second) : 0;
}

Window* WindowCore::window(WindowId window) {
    return find_open(window);
}

void WindowCore::window_closed(CoreWindow&) {
    // A close while no event loop runs, such as during a modal open_window, only lowers the count.
    if (--open_windows_ == 0 && loop_running_) system_.quit_event_loop();
}

void WindowCore::destroy_when_idle(WindowId window) {
    auto it = windows_.find(window);
    // Erasing destroys the CoreWindow and its native window; a window still held or running a
    // handler stays for a later call.
    if (it != windows_.end() && it->second->closed_for_good() && it->second->idle())
        windows_.erase(it);
}

}  // namespace zurvane
