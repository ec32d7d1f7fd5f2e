// The one table between X keysyms and virtual-key codes, both ways, and the modifier bits of a
// key grab.
#include "platform/x11/x11_key_table.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QKeyEvent>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/qt/qt_keys.h"

namespace zurvane {
namespace {

// Tests X11KeyTable both ways: key_code turns an X keysym into a virtual-key code, and native_keys
// lists the keysyms that a grab of a code uses. All tests share one table instance through two
// small wrappers. Many keysyms give the same code (both cases of a letter, keypad and main keys),
// so the reverse lists are checked separately, along with a round trip over every code below 256
// and a list of keys that must be grabbable. The last tests cover x_modifier_mask and the Qt event
// helpers key_code_of and modifiers_of, which read the keysym through the same table.
const X11KeyTable table;

// Keysym to code; 0 means the keysym has no code.
int virtual_key_from_keysym(std::uint32_t keysym) {
    return table.key_code(keysym);
}

// Code to the keysyms a registration grabs; empty when the code has none.
std::vector<std::uint32_t> keysyms_for_virtual_key(int code) {
    return table.native_keys(code);
}

struct KeysymCase {
    std::uint32_t keysym;
    int code;
};

class KeysymTest : public ::testing::TestWithParam<KeysymCase> {};

TEST_P(KeysymTest, GivesTheVirtualKeyCode) {
    EXPECT_EQ(virtual_key_from_keysym(GetParam().keysym), GetParam().code)
        << "keysym 0x" << std::hex << GetParam().keysym;
}

// Each value is a keysym and the code it must give; shifted and unshifted keysyms of one key share
// a code, so this map cannot simply be inverted.
INSTANTIATE_TEST_SUITE_P(
    Table, KeysymTest,
    ::testing::Values(
        // Letters in either case, digits and their shifted symbols, F-keys.
        KeysymCase{0x61, 65}, KeysymCase{0x41, 65}, KeysymCase{0x7a, 90}, KeysymCase{0x30, 48},
        KeysymCase{0x21, 49}, KeysymCase{0x29, 48}, KeysymCase{0xffbe, 112},
        KeysymCase{0xffc7, 121}, KeysymCase{0xffcd, 127}, KeysymCase{0xffd5, 135},
        // The keypad with Num Lock on, folded; multiply and plus kept.
        KeysymCase{0xffb0, 48}, KeysymCase{0xffb5, 53}, KeysymCase{0xffb9, 57},
        KeysymCase{0xffad, 189}, KeysymCase{0xffae, 190}, KeysymCase{0xffaf, 191},
        KeysymCase{0xffaa, 106}, KeysymCase{0xffab, 107}, KeysymCase{0xff8d, 13},
        // The keypad with Num Lock off: navigation codes, keypad 5 is 12.
        KeysymCase{0xff9d, 12}, KeysymCase{0xff95, 36}, KeysymCase{0xff9c, 35},
        KeysymCase{0xff9e, 45}, KeysymCase{0xff9f, 46}, KeysymCase{0xff9a, 33},
        // Modifiers, locks and the other named keys.
        KeysymCase{0xffe1, 16}, KeysymCase{0xffe2, 16}, KeysymCase{0xffe3, 17},
        KeysymCase{0xffe4, 17}, KeysymCase{0xffe9, 18}, KeysymCase{0xffe7, 18},
        KeysymCase{0xffeb, 91}, KeysymCase{0xffec, 92}, KeysymCase{0xff67, 93},
        KeysymCase{0xffe5, 20}, KeysymCase{0xff7f, 144}, KeysymCase{0xff14, 145},
        KeysymCase{0xff13, 19}, KeysymCase{0xff6b, 3}, KeysymCase{0xff1b, 27}, KeysymCase{0x20, 32},
        KeysymCase{0xff0d, 13}, KeysymCase{0xfe20, 9}, KeysymCase{0xff08, 8},
        KeysymCase{0xff51, 37}, KeysymCase{0xff54, 40}, KeysymCase{0xff55, 33},
        KeysymCase{0xff56, 34}, KeysymCase{0xffff, 46},
        // US-layout punctuation, unshifted and shifted.
        KeysymCase{0x3b, 186}, KeysymCase{0x3a, 186}, KeysymCase{0x3d, 187}, KeysymCase{0x2b, 187},
        KeysymCase{0x2c, 188}, KeysymCase{0x3c, 188}, KeysymCase{0x2d, 189}, KeysymCase{0x5f, 189},
        KeysymCase{0x2e, 190}, KeysymCase{0x3e, 190}, KeysymCase{0x2f, 191}, KeysymCase{0x3f, 191},
        KeysymCase{0x60, 192}, KeysymCase{0x7e, 192}, KeysymCase{0x5b, 219}, KeysymCase{0x7b, 219},
        KeysymCase{0x5c, 220}, KeysymCase{0x7c, 220}, KeysymCase{0x5d, 221}, KeysymCase{0x7d, 221},
        KeysymCase{0x27, 222}, KeysymCase{0x22, 222},
        // No code: a media key, no keysym.
        KeysymCase{0x1008ff12, 0}, KeysymCase{0, 0}));

using Keysyms = std::vector<std::uint32_t>;

// Membership only, for codes that stand for several keysyms whose order is not fixed.
bool contains(const Keysyms& keysyms, std::uint32_t keysym) {
    return std::find(keysyms.begin(), keysyms.end(), keysym) != keysyms.end();
}

TEST(KeysymsForVirtualKey, NameTheKeysThatARegistrationGrabs) {
    EXPECT_EQ(keysyms_for_virtual_key(112), Keysyms{0xffbe});
    // A letter code lists a single keysym, not both cases.
    EXPECT_EQ(keysyms_for_virtual_key(65), Keysyms{0x61});
    // A folded keypad code stands for the main-keyboard key only.
    EXPECT_EQ(keysyms_for_virtual_key(53), Keysyms{0x35});
    EXPECT_EQ(keysyms_for_virtual_key(189), Keysyms{0x2d});
    // Codes with several keysyms are checked for the ones that matter rather than for an exact
    // list.
    EXPECT_TRUE(contains(keysyms_for_virtual_key(12), 0xff9d));
    EXPECT_TRUE(contains(keysyms_for_virtual_key(13), 0xff0d));
    EXPECT_TRUE(contains(keysyms_for_virtual_key(13), 0xff8d));
    EXPECT_TRUE(contains(keysyms_for_virtual_key(16), 0xffe1));
    EXPECT_TRUE(contains(keysyms_for_virtual_key(16), 0xffe2));
    EXPECT_EQ(keysyms_for_virtual_key(92), Keysyms{0xffec});
    // 0, 255 and a value above 255 give no keysyms, so grabs of them can be refused.
    EXPECT_TRUE(keysyms_for_virtual_key(0).empty());
    EXPECT_TRUE(keysyms_for_virtual_key(255).empty());
    EXPECT_TRUE(keysyms_for_virtual_key(256 + 112).empty());
}

// Round trip over every code below 256: each keysym native_keys lists must map back to that same
// code through key_code.
TEST(KeysymsForVirtualKey, EveryGrabbedKeysymGivesItsCodeBack) {
    for (int code = 0; code < 256; ++code)
        for (std::uint32_t keysym : keysyms_for_virtual_key(code))
            EXPECT_EQ(virtual_key_from_keysym(keysym), code) << "keysym 0x" << std::hex << keysym;
}

TEST(KeysymsForVirtualKey, EveryKeyOfTheKeyboardCanBeGrabbed) {
    // The named keys a keyboard has; letters, digits and F1 to F24 are added by the loops below.
    std::vector<int> codes = {3,   8,   9,   12,  13,  16,  17,  18,  19,  20,  27,  32,  33,  34,
                              35,  36,  37,  38,  39,  40,  45,  46,  91,  92,  93,  106, 107, 144,
                              145, 186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222};
    for (int code = 'A'; code <= 'Z'; ++code) codes.push_back(code);
    for (int code = '0'; code <= '9'; ++code) codes.push_back(code);
    for (int code = 112; code <= 135; ++code) codes.push_back(code);  // F1-F24
    for (int code : codes) EXPECT_FALSE(keysyms_for_virtual_key(code).empty()) << "code " << code;
}

TEST(XModifierMask, GivesControlShiftAndMod1ForCtrlShiftAlt) {
    struct Case {
        Modifiers modifiers;
        std::uint16_t mask;
    };
    // Each modifier gives its own X mask bit, and combined modifiers give the bits ORed together.
    for (Case c : {Case{modifier::none, 0}, Case{modifier::ctrl, XCB_MOD_MASK_CONTROL},
                   Case{modifier::shift, XCB_MOD_MASK_SHIFT}, Case{modifier::alt, XCB_MOD_MASK_1},
                   Case{modifier::ctrl | modifier::shift | modifier::alt,
                        XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1}})
        EXPECT_EQ(x_modifier_mask(c.modifiers), c.mask) << "modifiers " << c.modifiers.bits();
}

TEST(KeyEvent, UsesTheKeysymAndTheModifiersWithoutTheKeyItself) {
    // Keypad 5 with Num Lock on (Mod2), then Ctrl pressed while Shift is held.
    QKeyEvent keypad5(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, 84, 0xffb5, 0x10);
    // The code comes from the keysym through the table, so keypad 5 gives the folded main-keyboard
    // code 53.
    EXPECT_EQ(key_code_of(keypad5, table), 53);
    // The keypad flag and Num Lock add no modifier bits.
    EXPECT_EQ(modifiers_of(keypad5, 53).bits(), 0);
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier, 37,
                   0xffe3, 0x1);
    EXPECT_EQ(key_code_of(ctrl, table), 17);
    // The Ctrl key's own flag is dropped as it is the key pressed; only what Shift contributes, 2,
    // is left.
    EXPECT_EQ(modifiers_of(ctrl, 17).bits(), 2);
}

}  // namespace
}  // namespace zurvane
