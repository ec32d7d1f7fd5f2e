/*
 * Checks window_key_action, which takes a window's properties, the focused control (or none), a
 * key code and modifier bits, and decides whether the window handles the key itself, swallows it,
 * or leaves it to the control. Each row builds a fresh window from window_with with its own Esc
 * and Enter settings and compares one decision, so no row depends on another.
 */
#include "ui/window/keyboard_rules.h"

#include <gtest/gtest.h>

namespace zurvane {
namespace {

// Five tab-stop controls: a single-line and a multi-line edit box, a radio button, and two push
// buttons whose texts give an access key on "&Save" and, since a doubled ampersand marks none, no
// key on "a&&b".
WindowDefinition window_with(bool esc_closes, bool enter_moves_focus) {
    WindowDefinition w;
    w.properties.esc_closes = esc_closes;
    w.properties.enter_moves_focus = enter_moves_focus;
    w.controls = {
        {.name = "edit", .kind = ControlKind::edit_box, .tab_stop = true},
        {.name = "multi", .kind = ControlKind::edit_box, .tab_stop = true, .multi_line = true},
        {.name = "radio", .kind = ControlKind::radio_button, .tab_stop = true},
        {.name = "button", .kind = ControlKind::push_button, .text = "&Save", .tab_stop = true},
        {.name = "amp", .kind = ControlKind::push_button, .text = "a&&b", .tab_stop = true},
    };
    return w;
}

TEST(KeyboardRules, WhatTheWindowTakesBeforeTheControl) {
    using A = WindowKeyAction;
    struct Case {
        bool esc_closes, enter_moves_focus;
        const char* focused;
        int key, modifiers;
        A expected;
    };
    // A null focused name means no control has the focus, so only the window's properties decide;
    // modifier bits 1 and 2 match the Ctrl and Shift named in the row comments.
    const Case cases[] = {
        {true, false, "edit", 9, 0, A::focus_next},
        {true, false, "multi", 9, 2, A::focus_previous},
        {true, false, "multi", 9, 1, A::none},  // Ctrl+Tab is the control's
        {true, false, "multi", 27, 0, A::close_window},
        {true, false, "edit", 27, 2, A::none},   // Shift+Esc reaches the control
        {false, true, nullptr, 27, 0, A::none},  // a window that ignores Esc
        {false, true, nullptr, 13, 0, A::focus_next},
        {false, true, "multi", 13, 0, A::none},  // a multi-line box keeps Enter
        {true, false, "edit", 13, 0, A::none},   // Enter raises the key event there
        {true, false, "radio", 39, 0, A::next_radio_button},
        {true, false, "radio", 38, 0, A::previous_radio_button},
        {true, false, "edit", 39, 0, A::none},
        {true, false, "button", 40, 0, A::ignore},  // buttons do not move the focus on arrows
        {true, false, "radio", 39, 2, A::none},     // Shift+arrow is the control's
        {true, false, "edit", 'S', 4, A::activate_access_key},
        {true, false, "edit", 'B', 4, A::none},  // "&&" marks no access key
        {true, false, "edit", 112, 0, A::none},  // F1 opens no help
    };
    for (const Case& c : cases) {
        WindowDefinition w = window_with(c.esc_closes, c.enter_moves_focus);
        const ControlSpec* focused = c.focused ? w.find_control(c.focused) : nullptr;
        // Modifiers::from_bits turns the row's raw int into a modifier set; the message names the
        // key, the bits and the focus so a failing row can be found.
        EXPECT_EQ(window_key_action(w, focused, c.key, Modifiers::from_bits(c.modifiers)),
                  c.expected)
            << "key " << c.key << " modifiers " << c.modifiers << " in "
            << (c.focused ? c.focused : "window");
    }
}

}  // namespace
}  // namespace zurvane
