#include "platform/x11/x11_key_table.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <iterator>
#include <unordered_map>

namespace zurvane {

namespace {

// Virtual-key codes that only this table needs, beside those of keys.h.
namespace vk {
inline constexpr int cancel = 3;  // Ctrl+Pause
inline constexpr int backspace = 8;
inline constexpr int pause = 19;
inline constexpr int caps_lock = 20;
inline constexpr int page_up = 33;
inline constexpr int page_down = 34;
inline constexpr int end = 35;
inline constexpr int home = 36;
inline constexpr int print_screen = 44;
inline constexpr int insert = 45;
inline constexpr int left_windows = 91;
inline constexpr int right_windows = 92;
inline constexpr int menu = 93;
inline constexpr int keypad_separator = 108;
inline constexpr int num_lock = 144;
inline constexpr int scroll_lock = 145;
// The US layout's punctuation keys.
inline constexpr int semicolon = 186;
inline constexpr int equals = 187;
inline constexpr int comma = 188;
inline constexpr int grave = 192;
inline constexpr int left_bracket = 219;
inline constexpr int backslash = 220;
inline constexpr int right_bracket = 221;
inline constexpr int apostrophe = 222;
}  // namespace vk

struct KeyEntry {
    std::uint32_t keysym;
    int code;
    bool grabbed;  // the keysym names the key a registration of code grabs
};

// Keysyms that are not generated from a run (letters, digits, F-keys). US layout for the
// punctuation keys, shifted forms included since an event carries the shifted keysym.
constexpr KeyEntry fixed_keys[] = {
    {XK_BackSpace, vk::backspace, true},
    {XK_Tab, key_code::tab, true},
    {XK_ISO_Left_Tab, key_code::tab, false},  // Shift+Tab
    {XK_Return, key_code::enter, true},
    {XK_KP_Enter, key_code::enter, true},
    {XK_Shift_L, key_code::shift, true},
    {XK_Shift_R, key_code::shift, true},
    {XK_Control_L, key_code::ctrl, true},
    {XK_Control_R, key_code::ctrl, true},
    {XK_Alt_L, key_code::alt, true},
    {XK_Alt_R, key_code::alt, true},
    {XK_Meta_L, key_code::alt, false},  // Shift+Alt on the usual maps
    {XK_Meta_R, key_code::alt, false},
    {XK_Pause, vk::pause, true},
    {XK_Break, vk::cancel, true},
    {XK_Caps_Lock, vk::caps_lock, true},
    {XK_Escape, key_code::esc, true},
    {XK_space, key_code::space, true},
    {XK_Prior, vk::page_up, true},
    {XK_Next, vk::page_down, true},
    {XK_End, vk::end, true},
    {XK_Home, vk::home, true},
    {XK_Left, key_code::left, true},
    {XK_Up, key_code::up, true},
    {XK_Right, key_code::right, true},
    {XK_Down, key_code::down, true},
    {XK_Print, vk::print_screen, true},
    {XK_Insert, vk::insert, true},
    {XK_Delete, key_code::del, true},
    {XK_Super_L, vk::left_windows, true},
    {XK_Super_R, vk::right_windows, true},
    {XK_Menu, vk::menu, true},
    {XK_Num_Lock, vk::num_lock, true},
    {XK_Scroll_Lock, vk::scroll_lock, true},
    // The keypad with Num Lock on: digits, minus, point and divide fold onto the main keys.
    {XK_KP_Multiply, key_code::keypad_multiply, true},
    {XK_KP_Add, key_code::keypad_plus, true},
    {XK_KP_Separator, vk::keypad_separator, true},
    {XK_KP_Subtract, key_code::minus, false},
    {XK_KP_Decimal, key_code::point, false},
    {XK_KP_Divide, key_code::slash, false},
    // The keypad with Num Lock off gives the navigation keys; keypad 5 is Clear.
    {XK_KP_Home, vk::home, true},
    {XK_KP_Left, key_code::left, true},
    {XK_KP_Up, key_code::up, true},
    {XK_KP_Right, key_code::right, true},
    {XK_KP_Down, key_code::down, true},
    {XK_KP_Prior, vk::page_up, true},
    {XK_KP_Next, vk::page_down, true},
    {XK_KP_End, vk::end, true},
    {XK_KP_Begin, key_code::clear, true},
    {XK_KP_Insert, vk::insert, true},
    {XK_KP_Delete, key_code::del, true},
    {XK_Clear, key_code::clear, true},
    // US-layout punctuation keys, unshifted then shifted.
    {XK_semicolon, vk::semicolon, true},
    {XK_colon, vk::semicolon, false},
    {XK_equal, vk::equals, true},
    {XK_plus, vk::equals, false},
    {XK_comma, vk::comma, true},
    {XK_less, vk::comma, false},
    {XK_minus, key_code::minus, true},
    {XK_underscore, key_code::minus, false},
    {XK_period, key_code::point, true},
    {XK_greater, key_code::point, false},
    {XK_slash, key_code::slash, true},
    {XK_question, key_code::slash, false},
    {XK_grave, vk::grave, true},
    {XK_asciitilde, vk::grave, false},
    {XK_bracketleft, vk::left_bracket, true},
    {XK_braceleft, vk::left_bracket, false},
    {XK_backslash, vk::backslash, true},
    {XK_bar, vk::backslash, false},
    {XK_bracketright, vk::right_bracket, true},
    {XK_braceright, vk::right_bracket, false},
    {XK_apostrophe, vk::apostrophe, true},
    {XK_quotedbl, vk::apostrophe, false},
    // Shifted digits on the US layout: ) ! @ # $ % ^ & * (
    {XK_parenright, key_code::digit_0, false},
    {XK_exclam, key_code::digit_0 + 1, false},
    {XK_at, key_code::digit_0 + 2, false},
    {XK_numbersign, key_code::digit_0 + 3, false},
    {XK_dollar, key_code::digit_0 + 4, false},
    {XK_percent, key_code::digit_0 + 5, false},
    {XK_asciicircum, key_code::digit_0 + 6, false},
    {XK_ampersand, key_code::digit_0 + 7, false},
    {XK_asterisk, key_code::digit_0 + 8, false},
    {XK_parenleft, key_code::digit_0 + 9, false},
};

std::vector<KeyEntry> build_table() {
    std::vector<KeyEntry> table(std::begin(fixed_keys), std::end(fixed_keys));
    for (int i = 0; i < 26; ++i) {
        table.push_back({static_cast<std::uint32_t>(XK_a + i), key_code::letter_a + i, true});
        table.push_back({static_cast<std::uint32_t>(XK_A + i), key_code::letter_a + i, false});
    }
    for (int i = 0; i < 10; ++i) {
        table.push_back({static_cast<std::uint32_t>(XK_0 + i), key_code::digit_0 + i, true});
        table.push_back({static_cast<std::uint32_t>(XK_KP_0 + i), key_code::digit_0 + i, false});
    }
    for (int n = 1; n <= 24; ++n)
        table.push_back(
            {static_cast<std::uint32_t>(XK_F1 + n - 1), key_code::function_key(n), true});
    return table;
}

const std::vector<KeyEntry>& key_table() {
    static const std::vector<KeyEntry> table = build_table();
    return table;
}

const std::unordered_map<std::uint32_t, int>& code_by_keysym() {
    static const std::unordered_map<std::uint32_t, int> map = [] {
        std::unordered_map<std::uint32_t, int> m;
        for (const auto& entry : key_table()) m.emplace(entry.keysym, entry.code);
        return m;
    }();
    return map;
}

}  // namespace

int X11KeyTable::key_code(std::uint32_t keysym) const {
    auto it = code_by_keysym().find(keysym);
    return it == code_by_keysym().end() ? key_code::none : it->second;
}

std::vector<std::uint32_t> X11KeyTable::native_keys(int key_code) const {
    std::vector<std::uint32_t> keysyms;
    for (const auto& entry : key_table())
        if (entry.code == key_code && entry.grabbed) keysyms.push_back(entry.keysym);
    return keysyms;
}

std::uint16_t x_modifier_mask(Modifiers modifiers) {
    std::uint16_t mask = 0;
    if (modifiers.has(modifier::ctrl)) mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers.has(modifier::shift)) mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers.has(modifier::alt)) mask |= XCB_MOD_MASK_1;
    return mask;
}

}  // namespace zurvane
