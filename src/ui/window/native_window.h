// The seam between the window core and a backend, for one window. The backend implements
// NativeWindow: it realises the definition and carries out what the core decides. The core
// implements WindowEvents: the backend reports every user event there, translated into portable
// terms, and does nothing else with it. Controls are addressed by their index in the
// definition's creation order.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "text/text.h"
#include "ui/window/keys.h"
#include "ui/window/window.h"

namespace zurvane {

using ControlIndex = std::size_t;

enum class WindowMode {
    modeless,  // returns once the window is shown
    modal,     // every other window of the tool disabled; returns after the window has closed
};

class NativeWindow {
public:
    virtual ~NativeWindow() = default;

    virtual Text text(ControlIndex control) const = 0;
    // An edit box gets its caret at the start, scrolled to the top.
    virtual void set_text(ControlIndex control, std::string_view text) = 0;
    // A radio button or a check box.
    virtual bool is_checked(ControlIndex control) const = 0;
    // Checks the radio button and clears the others of the window's group.
    virtual void check(ControlIndex radio_button) = 0;
    virtual void focus(ControlIndex control) = 0;
    virtual void set_outer_height(int height) = 0;
    virtual void fill_canvas(ControlIndex canvas) = 0;
    virtual int draw_on_canvas(ControlIndex canvas, int x, int y, Colour colour,
                               std::string_view text) = 0;

    // Shows the window normally and activates it; a modal one blocks the tool's other windows.
    virtual void show(WindowMode mode) = 0;
    virtual bool is_minimised() const = 0;
    virtual void restore() = 0;
    virtual void activate() = 0;
    // Closes the window now; the backend then reports WindowEvents::closed. The core calls it
    // only from the event loop, never from inside one of this window's events.
    virtual void close() = 0;
};

// What the window takes for a key, once the core has looked at it.
enum class KeyOutcome {
    taken,      // the window used it (focus move, close, access key): the control never sees it
    swallowed,  // the control's key-pressed handler swallowed it, or closed the window
    passed,     // the focused control processes it as ordinary input
};

class WindowEvents {
public:
    virtual WindowId id() const = 0;
    // A push button clicked by the user (mouse, Space).
    virtual void clicked(ControlIndex push_button) = 0;
    // A key going down while the window is active; focused is the control with the focus, if
    // any. Tab, Shift+Tab, Esc, Enter, the arrows on radio buttons and Alt with an access key
    // come here too: the core decides what they do.
    virtual KeyOutcome key_down(std::optional<ControlIndex> focused, int key_code,
                                Modifiers modifiers) = 0;
    virtual void tick(ControlIndex timer) = 0;
    // A label's feedback event from outside the tool (another program's message on Windows).
    virtual int feedback(ControlIndex label, int first, int second) = 0;
    // The window has closed: by the user, the window manager, from outside, or by the core's
    // NativeWindow::close. The core no longer calls the native window, except to destroy it.
    virtual void closed() = 0;

protected:
    ~WindowEvents() = default;
};

}  // namespace zurvane
