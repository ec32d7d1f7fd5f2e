/*
 * Maps key codes to the display names shown in the hotkey window. The table is built once, on
 * first use, from the ten digits, the letters A to Z, F1 to F16 and the fixed list other_keys,
 * with every name converted through ui_text. A code that is not in the table gets an empty Text.
 */
#include "hotkey/key_names.h"

#include <map>
#include <string>

#include "ui/window/keys.h"
#include "ui/window/ui_text.h"

namespace zurvane {

namespace {

struct NamedKey {
    int code;
    const char* name;  // UTF-8
};

// The keys whose names are not built from a digit, a letter or an F-number. "Break" has no
// 键, "Caps Lock键" has a space, "NumLock键" and "ScrollLock键" have none.
constexpr NamedKey other_keys[] = {
    {key_code::cancel, "Break"},
    {key_code::backspace, "退格键"},
    {key_code::enter, "回车键"},
    {key_code::shift, "Shift键"},
    {key_code::ctrl, "Ctrl键"},
    {key_code::alt, "Alt键"},
    {key_code::pause, "Pause键"},
    {key_code::caps_lock, "Caps Lock键"},
    {key_code::esc, "Esc键"},
    {key_code::space, "空格键"},
    {key_code::page_up, "PageUp键"},
    {key_code::page_down, "PageDown键"},
    {key_code::end, "End键"},
    {key_code::home, "Home键"},
    {key_code::left, "左光标键"},
    {key_code::up, "上光标键"},
    {key_code::right, "右光标键"},
    {key_code::down, "下光标键"},
    {key_code::insert, "Ins键"},
    {key_code::del, "Del键"},
    {key_code::left_windows, "Win键"},
    {key_code::keypad_multiply, "乘号键"},
    {key_code::keypad_plus, "加号键"},
    {key_code::num_lock, "NumLock键"},
    {key_code::scroll_lock, "ScrollLock键"},
    {key_code::semicolon, "分号键"},
    {key_code::equals, "等号键"},
    {key_code::comma, "逗号键"},
    {key_code::minus, "减号键"},
    {key_code::point, "圆点键"},
    {key_code::slash, "除号键"},
    {key_code::grave, "反撇号键"},
    {key_code::left_bracket, "左中括号键"},
    {key_code::backslash, "斜杠键"},
    {key_code::right_bracket, "右中括号键"},
    {key_code::apostrophe, "单引号键"},
};

// Worked example: digit 7 stores key_code::digit_0 + 7 as "7键", letter 2 stores letter_a + 2 as
// "C键", and n = 12 stores function_key(12) as "F12键". This relies on the digit and letter codes
// being consecutive from digit_0 and letter_a. other_keys is written last, so a code that also
// appears there takes its name from that list.
std::map<int, Text> build_table() {
    std::map<int, Text> table;
    for (int digit = 0; digit <= 9; ++digit)
        table[key_code::digit_0 + digit] = ui_text(std::string(1, char('0' + digit)) + "键");
    for (int letter = 0; letter < 26; ++letter)
        table[key_code::letter_a + letter] = ui_text(std::string(1, char('A' + letter)) + "键");
    for (int n = 1; n <= 16; ++n)
        table[key_code::function_key(n)] = ui_text("F" + std::to_string(n) + "键");
    for (const auto& key : other_keys) table[key.code] = ui_text(key.name);
    return table;
}

}  // namespace

Text key_name(int code) {
    // As a function-local static, the table is initialised once, on the first call, and every
    // later lookup reuses it.
    static const std::map<int, Text> table = build_table();
    auto it = table.find(code);
    // The result is returned by value, and an unlisted code gives an empty Text, so the label that
    // shows it stays blank.
    return it == table.end() ? Text() : it->second;
}

}  // namespace zurvane
