// The portal's trigger names and the X11 grab name the same keys: a trigger is the XKB name of
// the key the grab takes first, and a desktop describing any key the grab takes names the code.
#include "platform/wayland/shortcut_triggers.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/x11/x11_key_table.h"
#include "ui/window/keys.h"

namespace zurvane {
namespace {

using Keysyms = std::vector<std::uint32_t>;

const X11KeyTable grab_table;

std::string name_of(std::uint32_t keysym) {
    char name[64];
    return xkb_keysym_get_name(keysym, name, sizeof name) > 0 ? name : "";
}

TEST(ShortcutTriggers, AskForTheKeyTheGrabTakesFirst) {
    struct Case {
        int code;
        const char* trigger;
        Keysyms grabbed;
    };
    const Case cases[] = {
        {key_code::f1, "F1", {XKB_KEY_F1}},
        {'A', "a", {XKB_KEY_a}},
        {'5', "5", {XKB_KEY_5}},  // the keypad's 5 is folded onto it and not grabbed
        {key_code::enter, "Return", {XKB_KEY_Return, XKB_KEY_KP_Enter}},
        {key_code::shift, "Shift_L", {XKB_KEY_Shift_L, XKB_KEY_Shift_R}},
        {key_code::clear, "KP_Begin", {XKB_KEY_KP_Begin, XKB_KEY_Clear}},  // keypad 5, Num Lock off
        {key_code::keypad_separator, "KP_Separator", {XKB_KEY_KP_Separator}},
        {key_code::right_windows, "Super_R", {XKB_KEY_Super_R}},
        {key_code::minus, "minus", {XKB_KEY_minus}},
        {key_code::none, "", {}},
        {key_code::keypad_minus, "", {}},  // never delivered: folded onto minus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        EXPECT_EQ(shortcut_trigger(c.code), c.trigger);
        EXPECT_EQ(grab_table.native_keys(c.code), c.grabbed);
    }
}

TEST(ShortcutTriggers, EveryGrabbedCodeHasTheTriggerOfItsFirstKeyAndNoOtherHasOne) {
    for (int code = 0; code <= 0xff; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const Keysyms grabbed = grab_table.native_keys(code);
        if (grabbed.empty()) {
            EXPECT_EQ(shortcut_trigger(code), "");
            continue;
        }
        EXPECT_EQ(shortcut_trigger(code), name_of(grabbed.front()));
        for (std::uint32_t keysym : grabbed)
            EXPECT_TRUE(trigger_describes_key(name_of(keysym), code)) << name_of(keysym);
    }
}

}  // namespace
}  // namespace zurvane
