#include "platform/wayland/shortcut_triggers.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <vector>

#include "ui/window/keys.h"

namespace zurvane {

namespace {

struct TriggerKey {
    int code;
    std::string trigger;             // the xkb key name
    std::vector<std::string> names;  // other names desktops describe the key by, compared loosely
};

// The keys that the X11 grab takes too, by their xkb names. Letters are the lower-case key names:
// "A" would stand for Shift+a.
std::vector<TriggerKey> build_table() {
    std::vector<TriggerKey> table = {
        {3, "Break", {}},
        {8, "BackSpace", {}},
        {9, "Tab", {}},
        {12, "Clear", {}},
        {13, "Return", {"Enter"}},
        {16, "Shift_L", {"Shift"}},
        {17, "Control_L", {"Ctrl", "Control"}},
        {18, "Alt_L", {"Alt"}},
        {19, "Pause", {}},
        {20, "Caps_Lock", {}},
        {27, "Escape", {"Esc"}},
        {32, "space", {}},
        {33, "Prior", {"PgUp", "Page Up", "Page_Up"}},
        {34, "Next", {"PgDown", "Page Down", "Page_Down"}},
        {35, "End", {}},
        {36, "Home", {}},
        {37, "Left", {}},
        {38, "Up", {}},
        {39, "Right", {}},
        {40, "Down", {}},
        {44, "Print", {}},
        {45, "Insert", {"Ins"}},
        {46, "Delete", {"Del"}},
        {91, "Super_L", {"Super", "Meta"}},
        {92, "Super_R", {"Super", "Meta"}},
        {93, "Menu", {}},
        {106, "KP_Multiply", {"*", "Num+*"}},
        {107, "KP_Add", {"Num++"}},
        {144, "Num_Lock", {}},
        {145, "Scroll_Lock", {}},
        {186, "semicolon", {";"}},
        {187, "equal", {"="}},
        {188, "comma", {","}},
        {189, "minus", {"-"}},
        {190, "period", {"."}},
        {191, "slash", {"/"}},
        {192, "grave", {"`"}},
        {219, "bracketleft", {"["}},
        {220, "backslash", {"\\"}},
        {221, "bracketright", {"]"}},
        {222, "apostrophe", {"'"}},
    };
    for (char letter = 'a'; letter <= 'z'; ++letter)
        table.push_back({key_code::letter_a + (letter - 'a'), std::string(1, letter), {}});
    for (char digit = '0'; digit <= '9'; ++digit)
        table.push_back({key_code::digit_0 + (digit - '0'), std::string(1, digit), {}});
    for (int n = 1; n <= 24; ++n)
        table.push_back({key_code::function_key(n), "F" + std::to_string(n), {}});
    return table;
}

const TriggerKey* find_key(int code) {
    static const std::vector<TriggerKey> table = build_table();
    auto it = std::find_if(table.begin(), table.end(),
                           [code](const TriggerKey& key) { return key.code == code; });
    return it == table.end() ? nullptr : &*it;
}

// Case, spaces and underscores aside: "Page Up", "Page_Up" and "page up" are one name.
std::string loose(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '_') continue;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

std::string_view shortcut_trigger(int key_code) {
    const TriggerKey* key = find_key(key_code);
    return key == nullptr ? std::string_view() : std::string_view(key->trigger);
}

bool trigger_describes_key(std::string_view description, int key_code) {
    const TriggerKey* key = find_key(key_code);
    if (key == nullptr || description.empty()) return false;
    const std::string described = loose(description);
    if (described == loose(key->trigger)) return true;
    return std::any_of(key->names.begin(), key->names.end(),
                       [&](const std::string& name) { return described == loose(name); });
}

}  // namespace zurvane
