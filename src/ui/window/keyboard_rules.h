// The keys a window takes before a control's key-pressed event, the same in every window and
// on every platform, and where they move the focus. Pure decisions on the window's definition;
// the window core carries them out.
#pragma once

#include <cstddef>
#include <optional>

#include "ui/window/keys.h"
#include "ui/window/window_definition.h"

namespace zurvane {

enum class WindowKeyAction {
    none,                   // the window takes nothing: the control's key-pressed event runs
    focus_next,             // Tab, or Enter where the window moves the focus on Enter
    focus_previous,         // Shift+Tab
    close_window,           // Esc where the window closes on Esc
    next_radio_button,      // right / down arrow on a radio button
    previous_radio_button,  // left / up arrow on a radio button
    activate_access_key,    // Alt with the letter or digit a caption marks with "&"
    ignore,                 // an arrow on a push button or check box: nothing moves
};

// focused may be null (the window itself has the focus).
WindowKeyAction window_key_action(const WindowDefinition& window, const ControlSpec* focused,
                                  int key_code, Modifiers modifiers);

// The control whose caption marks key_code (a letter or digit) as its access key.
std::optional<std::size_t> access_key_control(const WindowDefinition& window, int key_code);

// Whether Tab stops at the control: a shown edit box, push button, radio button or check box
// with a tab stop. Controls below the collapsed main window's edge count as shown.
bool takes_tab_focus(const ControlSpec& control);

// The next (or previous) control that takes the focus after from, in creation order, going round;
// from nullopt starts before the first (or after the last). nullopt when no control takes it.
std::optional<std::size_t> next_focus(const WindowDefinition& window,
                                      std::optional<std::size_t> from, bool forward);

// The next (or previous) shown radio button after from, going round; nullopt when from is not a
// shown radio button.
std::optional<std::size_t> next_radio_button(const WindowDefinition& window, std::size_t from,
                                             bool forward);

}  // namespace zurvane
