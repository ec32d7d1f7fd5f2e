#include "platform/wayland/shortcut_triggers.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/x11/x11_key_table.h"
#include "ui/window/keys.h"

namespace zurvane {

namespace {

// The keys a registration stands for are those the X11 grab takes: the same table of keysyms.
const X11KeyTable& keysyms() {
    static const X11KeyTable table;
    return table;
}

std::string keysym_name(xkb_keysym_t keysym) {
    char name[64];
    const int length = xkb_keysym_get_name(keysym, name, sizeof name);
    return length > 0 && std::size_t(length) < sizeof name ? std::string(name, length)
                                                           : std::string();
}

// The trigger of each code is the name of its most common key.
const std::map<int, std::string>& trigger_names() {
    static const std::map<int, std::string> names = [] {
        std::map<int, std::string> table;
        for (int code = 1; code <= 0xff; ++code) {
            const std::vector<std::uint32_t> keys = keysyms().native_keys(code);
            if (!keys.empty()) table[code] = keysym_name(keys.front());
        }
        return table;
    }();
    return names;
}

// Names that desktops describe keys by and the library does not know.
struct DesktopName {
    std::string_view name;
    int code;
};
constexpr DesktopName desktop_names[] = {
    {"Enter", key_code::enter},
    {"Shift", key_code::shift},
    {"Ctrl", key_code::ctrl},
    {"Control", key_code::ctrl},
    {"Alt", key_code::alt},
    {"Esc", key_code::esc},
    {"PgUp", key_code::page_up},
    {"PgDown", key_code::page_down},
    {"Ins", key_code::insert},
    {"Del", key_code::del},
    {"Super", key_code::left_windows},
    {"Super", key_code::right_windows},
    {"Meta", key_code::left_windows},
    {"Meta", key_code::right_windows},
    {"*", key_code::keypad_multiply},
    {"Num+*", key_code::keypad_multiply},
    {"Num++", key_code::keypad_plus},
};

// Case, spaces and underscores aside: "Page Up", "Page_Up" and "page up" are one name.
std::string loose(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '_') continue;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The keysym a description names by the library's names ("Page_Up" is Prior), or by the one
// printable character it stands for ("-" is minus); 0 for none.
xkb_keysym_t keysym_described(std::string_view description) {
    if (description.size() == 1 && description[0] > ' ' && description[0] < 0x7f)
        return xkb_utf32_to_keysym(static_cast<std::uint32_t>(description[0]));
    std::string name(description);
    std::replace(name.begin(), name.end(), ' ', '_');
    return xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
}

}  // namespace

std::string_view shortcut_trigger(int key_code) {
    const auto& names = trigger_names();
    auto it = names.find(key_code);
    return it == names.end() ? std::string_view() : std::string_view(it->second);
}

bool trigger_describes_key(std::string_view description, int key_code) {
    const std::vector<std::uint32_t> keys = keysyms().native_keys(key_code);
    if (keys.empty() || loose(description).empty()) return false;
    const std::string described = loose(description);
    for (std::uint32_t keysym : keys)
        if (described == loose(keysym_name(keysym))) return true;
    const xkb_keysym_t named = keysym_described(description);
    if (named != XKB_KEY_NoSymbol && std::find(keys.begin(), keys.end(), named) != keys.end())
        return true;
    return std::any_of(std::begin(desktop_names), std::end(desktop_names),
                       [&](const DesktopName& name) {
                           return name.code == key_code && described == loose(name.name);
                       });
}

}  // namespace zurvane
