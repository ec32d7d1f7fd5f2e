/*
 * Decides, from a window's definition alone, what the window does with a key before the focused
 * control sees it, and where Tab and the radio-button arrows move the focus. window_key_action
 * tests keys in a fixed order (Tab, Esc, Enter, arrows, then Alt access keys). It reaches captions
 * through access_key_control and access_key_of. next_focus and next_radio_button walk the controls
 * in creation order, going round. Nothing here changes the definition or any window.
 */
#include "ui/window/keyboard_rules.h"

#include <vector>

namespace zurvane {

namespace {

bool is_letter_or_digit(int key_code) {
    return (key_code >= '0' && key_code <= '9') || (key_code >= 'A' && key_code <= 'Z');
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The letter or digit a caption marks with "&", or 0.
int access_key_of(const Text& caption) {
    // The loop stops one byte before the end, so a final "&" marks nothing. For "Sa&ve" the "&"
    // sits at 2 and the result is 'V'.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (static_cast<unsigned char>(caption[i]) >= 0x80) {  // its second byte is no marker
            ++i;
            continue;
        }
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {  // "&&" is a literal ampersand
            ++i;
            continue;
        }
        // Upper-casing lets the mark match the key codes, which use 'A'..'Z'; a marked punctuation
        // sign comes back unchanged and never matches a letter or digit code.
        return upper(caption[i + 1]);
    }
    return 0;
}

}  // namespace

std::optional<std::size_t> access_key_control(const WindowDefinition& window, int key_code) {
    // Any other code, including 0, returns nullopt at once, so a caption with no mark (0) can
    // never match.
    if (!is_letter_or_digit(key_code)) return std::nullopt;
    // When two captions mark the same key, the first control in creation order wins.
    for (std::size_t i = 0; i < window.controls.size(); ++i)
        if (access_key_of(window.controls[i].text) == key_code) return i;
    return std::nullopt;
}

WindowKeyAction window_key_action(const WindowDefinition& window, const ControlSpec* focused,
                                  int key_code, Modifiers modifiers) {
    const WindowProperties& properties = window.properties;
    const bool bare = modifiers.empty();
    // The first matching test wins. Tab and Shift+Tab move the focus even from a multi-line edit
    // box, and Ctrl+Tab falls through to none.
    if (key_code == key_code::tab && bare) return WindowKeyAction::focus_next;
    if (key_code == key_code::tab && modifiers == modifier::shift)
        return WindowKeyAction::focus_previous;
    if (key_code == key_code::esc && bare && properties.esc_closes)
        return WindowKeyAction::close_window;
    if (key_code == key_code::enter && bare) {
        // A multi-line edit box keeps Enter for its line breaks; no window has a default button.
        bool edit_keeps_enter =
            focused && focused->kind == ControlKind::edit_box && focused->multi_line;
        // With no focused control, Enter moves the focus where the window allows it; otherwise
        // none leaves Enter to the control's handler.
        if (!edit_keeps_enter && properties.enter_moves_focus) return WindowKeyAction::focus_next;
        return WindowKeyAction::none;
    }
    const bool arrow = key_code == key_code::left || key_code == key_code::up ||
                       key_code == key_code::right || key_code == key_code::down;
    // An arrow held with a modifier, or pressed on an edit box or another kind of control, falls
    // through to none so the control handles it.
    if (focused && arrow && bare) {
        if (focused->kind == ControlKind::radio_button) {
            const bool forward = key_code == key_code::right || key_code == key_code::down;
            return forward ? WindowKeyAction::next_radio_button
                           : WindowKeyAction::previous_radio_button;
        }
        // Some toolkits' buttons move the focus on arrows; a plain Windows button does not.
        if (focused->kind == ControlKind::push_button || focused->kind == ControlKind::check_box)
            return WindowKeyAction::ignore;
    }
    // Only Alt by itself counts: Alt+Shift+V is not an access key.
    if (modifiers == modifier::alt && access_key_control(window, key_code))
        return WindowKeyAction::activate_access_key;
    return WindowKeyAction::none;
}

bool takes_tab_focus(const ControlSpec& control) {
    const bool focusable_kind =
        control.kind == ControlKind::edit_box || control.kind == ControlKind::push_button ||
        control.kind == ControlKind::radio_button || control.kind == ControlKind::check_box;
    return focusable_kind && control.shown && control.tab_stop;
}

std::optional<std::size_t> next_focus(const WindowDefinition& window,
                                      std::optional<std::size_t> from, bool forward) {
    const auto count = static_cast<long>(window.controls.size());
    long at = from ? static_cast<long>(*from) : (forward ? -1 : count);
    // At most count steps visit each control once and end on from itself, so from comes back when
    // it is the only control that takes the focus. With no controls the loop never runs and the
    // modulo by zero is never reached.
    for (long step = 0; step < count; ++step) {
        // Adding count before the second modulo keeps the index non-negative going back: with 5
        // controls, (0 - 1) % 5 is -1 and (-1 + 5) % 5 is 4.
        at = ((at + (forward ? 1 : -1)) % count + count) % count;
        if (takes_tab_focus(window.controls[static_cast<std::size_t>(at)]))
            return static_cast<std::size_t>(at);
    }
    return std::nullopt;
}

std::optional<std::size_t> next_radio_button(const WindowDefinition& window, std::size_t from,
                                             bool forward) {
    // Hidden radio buttons are left out; every shown one joins a single ring in creation order.
    std::vector<std::size_t> radios;
    std::optional<std::size_t> position;
    for (std::size_t i = 0; i < window.controls.size(); ++i) {
        const ControlSpec& control = window.controls[i];
        if (control.kind != ControlKind::radio_button || !control.shown) continue;
        if (i == from) position = radios.size();
        radios.push_back(i);
    }
    if (!position) return std::nullopt;
    const std::size_t count = radios.size();
    // Going back adds count - 1 so the unsigned sum cannot wrap. With radios at 1, 4 and 6 and
    // from at 1 (position 0), going back gives (0 + 2) % 3 = 2, which is index 6.
    return radios[(*position + (forward ? 1 : count - 1)) % count];
}

}  // namespace zurvane
