/*
 * Translates between X keysyms and the portable key codes through one list of entries, built on
 * first use from the hand-written fixed_keys followed by generated runs for letters, digits and
 * F1–F24. key_code reads a hash map derived from that list, while native_keys scans the list
 * itself in order, so both directions always agree with the same data. Neither needs a display
 * connection; x_modifier_mask separately turns Ctrl, Shift and Alt into X modifier bits for grabs.
 */
#include "platform/x11/x11_key_table.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <iterator>
#include <unordered_map>

namespace zurvane {

namespace {

// An entry with grabbed false is used only for lookup, turning an event's keysym into a code;
// native_keys skips it. So ISO_Left_Tab reads as tab, but registering tab grabs only XKB_KEY_Tab.
struct KeyEntry {
    std::uint32_t keysym;
    int code;
    bool grabbed;  // the keysym names the key a registration of code grabs
};

// The one table of ours: virtual-key codes are Windows' own, and no library maps them to keysyms.
// Keysyms that are not generated from a run (letters, digits, F-keys). US layout for the
// punctuation keys, shifted forms included since an event carries the shifted keysym.
constexpr KeyEntry fixed_keys[] = {
    {XKB_KEY_BackSpace, key_code::backspace, true},
    {XKB_KEY_Tab, key_code::tab, true},
    {XKB_KEY_ISO_Left_Tab, key_code::tab, false},  // Shift+Tab
    {XKB_KEY_Return, key_code::enter, true},
    {XKB_KEY_KP_Enter, key_code::enter, true},
    {XKB_KEY_Shift_L, key_code::shift, true},
    {XKB_KEY_Shift_R, key_code::shift, true},
    {XKB_KEY_Control_L, key_code::ctrl, true},
    {XKB_KEY_Control_R, key_code::ctrl, true},
    {XKB_KEY_Alt_L, key_code::alt, true},
    {XKB_KEY_Alt_R, key_code::alt, true},
    {XKB_KEY_Meta_L, key_code::alt, false},  // Shift+Alt on the usual maps
    {XKB_KEY_Meta_R, key_code::alt, false},
    {XKB_KEY_Pause, key_code::pause, true},
    {XKB_KEY_Break, key_code::cancel, true},
    {XKB_KEY_Caps_Lock, key_code::caps_lock, true},
    {XKB_KEY_Escape, key_code::esc, true},
    {XKB_KEY_space, key_code::space, true},
    {XKB_KEY_Prior, key_code::page_up, true},
    {XKB_KEY_Next, key_code::page_down, true},
    {XKB_KEY_End, key_code::end, true},
    {XKB_KEY_Home, key_code::home, true},
    {XKB_KEY_Left, key_code::left, true},
    {XKB_KEY_Up, key_code::up, true},
    {XKB_KEY_Right, key_code::right, true},
    {XKB_KEY_Down, key_code::down, true},
    {XKB_KEY_Print, key_code::print_screen, true},
    {XKB_KEY_Insert, key_code::insert, true},
    {XKB_KEY_Delete, key_code::del, true},
    {XKB_KEY_Super_L, key_code::left_windows, true},
    {XKB_KEY_Super_R, key_code::right_windows, true},
    {XKB_KEY_Menu, key_code::menu, true},
    {XKB_KEY_Num_Lock, key_code::num_lock, true},
    {XKB_KEY_Scroll_Lock, key_code::scroll_lock, true},
    // The keypad with Num Lock on: digits, minus, point and divide fold onto the main keys.
    {XKB_KEY_KP_Multiply, key_code::keypad_multiply, true},
    {XKB_KEY_KP_Add, key_code::keypad_plus, true},
    {XKB_KEY_KP_Separator, key_code::keypad_separator, true},
    {XKB_KEY_KP_Subtract, key_code::minus, false},
    {XKB_KEY_KP_Decimal, key_code::point, false},
    {XKB_KEY_KP_Divide, key_code::slash, false},
    // The keypad with Num Lock off gives the navigation keys; keypad 5 is Clear.
    {XKB_KEY_KP_Home, key_code::home, true},
    {XKB_KEY_KP_Left, key_code::left, true},
    {XKB_KEY_KP_Up, key_code::up, true},
    {XKB_KEY_KP_Right, key_code::right, true},
    {XKB_KEY_KP_Down, key_code::down, true},
    {XKB_KEY_KP_Prior, key_code::page_up, true},
    {XKB_KEY_KP_Next, key_code::page_down, true},
    {XKB_KEY_KP_End, key_code::end, true},
    {XKB_KEY_KP_Begin, key_code::clear, true},
    {XKB_KEY_KP_Insert, key_code::insert, true},
    {XKB_KEY_KP_Delete, key_code::del, true},
    {XKB_KEY_Clear, key_code::clear, true},
    // US-layout punctuation keys, unshifted then shifted.
    {XKB_KEY_semicolon, key_code::semicolon, true},
    {XKB_KEY_colon, key_code::semicolon, false},
    {XKB_KEY_equal, key_code::equals, true},
    {XKB_KEY_plus, key_code::equals, false},
    {XKB_KEY_comma, key_code::comma, true},
    {XKB_KEY_less, key_code::comma, false},
    {XKB_KEY_minus, key_code::minus, true},
    {XKB_KEY_underscore, key_code::minus, false},
    {XKB_KEY_period, key_code::point, true},
    {XKB_KEY_greater, key_code::point, false},
    {XKB_KEY_slash, key_code::slash, true},
    {XKB_KEY_question, key_code::slash, false},
    {XKB_KEY_grave, key_code::grave, true},
    {XKB_KEY_asciitilde, key_code::grave, false},
    {XKB_KEY_bracketleft, key_code::left_bracket, true},
    {XKB_KEY_braceleft, key_code::left_bracket, false},
    {XKB_KEY_backslash, key_code::backslash, true},
    {XKB_KEY_bar, key_code::backslash, false},
    {XKB_KEY_bracketright, key_code::right_bracket, true},
    {XKB_KEY_braceright, key_code::right_bracket, false},
    {XKB_KEY_apostrophe, key_code::apostrophe, true},
    {XKB_KEY_quotedbl, key_code::apostrophe, false},
    // Shifted digits on the US layout: ) ! @ # $ % ^ & * (
    {XKB_KEY_parenright, key_code::digit_0, false},
    {XKB_KEY_exclam, key_code::digit_0 + 1, false},
    {XKB_KEY_at, key_code::digit_0 + 2, false},
    {XKB_KEY_numbersign, key_code::digit_0 + 3, false},
    {XKB_KEY_dollar, key_code::digit_0 + 4, false},
    {XKB_KEY_percent, key_code::digit_0 + 5, false},
    {XKB_KEY_asciicircum, key_code::digit_0 + 6, false},
    {XKB_KEY_ampersand, key_code::digit_0 + 7, false},
    {XKB_KEY_asterisk, key_code::digit_0 + 8, false},
    {XKB_KEY_parenleft, key_code::digit_0 + 9, false},
};

// The generated runs rely on the standard keysym values being consecutive for a–z, A–Z, 0–9,
// KP_0–KP_9 and F1–F24. Fixed entries come first, so native_keys lists them ahead of the generated
// ones.
std::vector<KeyEntry> build_table() {
    std::vector<KeyEntry> table(std::begin(fixed_keys), std::end(fixed_keys));
    // For i = 2, keysym a+2 ('c') is grabbed and A+2 ('C') is not, and both map to letter_a + 2.
    // The shifted keysym only has to be recognised in events.
    for (int i = 0; i < 26; ++i) {
        table.push_back({static_cast<std::uint32_t>(XKB_KEY_a + i), key_code::letter_a + i, true});
        table.push_back({static_cast<std::uint32_t>(XKB_KEY_A + i), key_code::letter_a + i, false});
    }
    // Keypad digits fold onto the main digits but are not grabbed. A registration of digit_0 + 3
    // therefore grabs XKB_KEY_3 only.
    for (int i = 0; i < 10; ++i) {
        table.push_back({static_cast<std::uint32_t>(XKB_KEY_0 + i), key_code::digit_0 + i, true});
        table.push_back(
            {static_cast<std::uint32_t>(XKB_KEY_KP_0 + i), key_code::digit_0 + i, false});
    }
    // n starts at 1 because function_key takes the key's number; n = 24 pairs F24 (F1 + 23) with
    // function_key(24).
    for (int n = 1; n <= 24; ++n)
        table.push_back(
            {static_cast<std::uint32_t>(XKB_KEY_F1 + n - 1), key_code::function_key(n), true});
    return table;
}

// The function-local static is built on the first call, and C++ makes that initialisation happen
// exactly once even with several threads.
const std::vector<KeyEntry>& key_table() {
    static const std::vector<KeyEntry> table = build_table();
    return table;
}

// emplace does not overwrite an existing key, so if a keysym appeared twice the entry earlier in
// the table would win.
const std::unordered_map<std::uint32_t, int>& code_by_keysym() {
    static const std::unordered_map<std::uint32_t, int> map = [] {
        std::unordered_map<std::uint32_t, int> m;
        for (const auto& entry : key_table()) m.emplace(entry.keysym, entry.code);
        return m;
    }();
    return map;
}

}  // namespace

// An unknown keysym gives key_code::none. KP_Divide gives slash, because the keypad codes are
// folded onto the main keys.
int X11KeyTable::key_code(std::uint32_t keysym) const {
    auto it = code_by_keysym().find(keysym);
    return it == code_by_keysym().end() ? key_code::none : it->second;
}

// A linear scan over about two hundred entries, in table order. For example, enter yields {Return,
// KP_Enter}, shift yields {Shift_L, Shift_R} and home yields {Home, KP_Home}. A code with no
// grabbed entry yields an empty vector.
std::vector<std::uint32_t> X11KeyTable::native_keys(int key_code) const {
    std::vector<std::uint32_t> keysyms;
    for (const auto& entry : key_table())
        if (entry.code == key_code && entry.grabbed) keysyms.push_back(entry.keysym);
    return keysyms;
}

// Alt maps to Mod1, the usual Alt bit. Modifiers other than these three add no bits, so empty
// modifiers give a mask of 0.
std::uint16_t x_modifier_mask(Modifiers modifiers) {
    std::uint16_t mask = 0;
    if (modifiers.has(modifier::ctrl)) mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers.has(modifier::shift)) mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers.has(modifier::alt)) mask |= XCB_MOD_MASK_1;
    return mask;
}

}  // namespace zurvane
