// One open window inside the window core: the handlers' Window, the backend's WindowEvents.
// Private to the core (window_core.cpp); backends see only the two interfaces.
#pragma once

#include <memory>
#include <optional>

#include "ui/window/keyboard_rules.h"
#include "ui/window/native_window.h"
#include "ui/window/window.h"
#include "ui/window/window_definition.h"

namespace zurvane {

class WindowCore;

class CoreWindow final : public Window, public WindowEvents {
public:
    CoreWindow(WindowCore& core, WindowId id, WindowDefinition definition);
    ~CoreWindow();
    CoreWindow(const CoreWindow&) = delete;
    CoreWindow& operator=(const CoreWindow&) = delete;

    // Makes the native window; false if the backend cannot.
    bool create();
    void run_created();
    NativeWindow& native() { return *native_; }
    // Made and not closed.
    bool is_open() const { return native_ != nullptr && !closed_; }
    bool closed_for_good() const { return closed_; }
    // No handler of the window runs and nothing holds it: it may be destroyed once closed.
    bool idle() const { return handlers_running_ == 0 && holds_ == 0; }
    // Keeps the window from being destroyed while a loop of the core waits on it.
    void hold() { ++holds_; }
    void release();

    int raise_feedback(std::string_view label, int first, int second);

    // Window
    WindowId id() const override { return id_; }
    Text text(std::string_view control) const override;
    void set_text(std::string_view control, std::string_view text) override;
    bool is_checked(std::string_view control) const override;
    void set_outer_height(int height) override;
    void focus(std::string_view control) override;
    void close() override;
    void fill_canvas(std::string_view canvas) override;
    int draw_on_canvas(std::string_view canvas, int x, int y, Colour colour,
                       std::string_view text) override;

    // WindowEvents
    void clicked(ControlIndex push_button) override;
    KeyOutcome key_down(std::optional<ControlIndex> focused, int key_code,
                        Modifiers modifiers) override;
    void tick(ControlIndex timer) override;
    int feedback(ControlIndex label, int first, int second) override;
    void closed() override;

private:
    // Runs a handler under the one exception policy: whatever escapes it is a failure the tool
    // cannot survive.
    template <typename Handler>
    void dispatch(Handler&& handler);
    void after_handlers();
    ControlIndex index_of(std::string_view control) const;  // std::logic_error if none
    const std::string& name_of(ControlIndex control) const;
    void run_click(ControlIndex push_button);
    void carry_out(WindowKeyAction action, std::optional<ControlIndex> focused, int key_code);
    void activate_access_key(ControlIndex target);

    WindowCore& core_;
    WindowId id_;
    WindowDefinition definition_;
    std::unique_ptr<NativeWindow> native_;
    int handlers_running_ = 0;
    int holds_ = 0;
    bool close_requested_ = false;
    bool close_posted_ = false;
    bool closed_ = false;
};

}  // namespace zurvane
