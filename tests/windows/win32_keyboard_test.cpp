// Keys in the tool's message loop: what the window takes (Tab, Esc, arrows on radio buttons)
// and the key-pressed event with its folded key codes and modifier state.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "backend_fixture.h"
#include "ui/main_window.h"
#include "ui/window/ui_text.h"

namespace zurvane::win32::testing {
namespace {

// Each test starts from a freshly opened modeless main window, given 50 ms of messages and then
// the focus on 编辑框1, so every key sequence counts from that box.
class MainWindowKeys : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // When the fixture skips the test, no window is opened and id_ stays 0.
        if (IsSkipped()) return;
        id_ = windows().open_window(main_window_definition(platform(), {}), WindowMode::modeless);
        ASSERT_NE(id_, 0u);
        pump(system(), 50);
        SetFocus(control(id_, "编辑框1"));
    }

    // Maps the focused handle back to a name by comparing it with each control in kNames; a focus
    // on anything else, the window itself included, gives "(other)".
    std::string focused() {
        HWND focus = GetFocus();
        for (const char* name : kNames)
            if (control(id_, name) == focus) return name;
        return "(other)";
    }

    // Lists every control focused() can name, labels included, so landing on a label would fail by
    // name rather than as "(other)".
    static constexpr const char* kNames[] = {
        "编辑框1", "按钮2", "编辑框2", "按钮1", "按钮4", "按钮3", "单选框1", "标签1",  "单选框2",
        "按钮7",   "标签2", "按钮8",   "按钮9", "按钮6", "标签3", "按钮5",   "选择框1"};
    WindowId id_ = 0;
};

TEST_F(MainWindowKeys, TabGoesRoundTheVisibleTabStopsInCreationOrder) {
    // Thirteen presses from 编辑框1 end back on it; the labels and 按钮1 from kNames are never landed
    // on.
    const std::vector<std::string> order = {"按钮2",   "编辑框2", "按钮4",  "按钮3", "单选框1",
                                            "单选框2", "按钮7",   "按钮8",  "按钮9", "按钮6",
                                            "按钮5",   "选择框1", "编辑框1"};
    for (const std::string& expected : order) {
        press(system(), VK_TAB);
        EXPECT_EQ(focused(), expected);
    }
    // Passing over the radio buttons changed no setting.
    EXPECT_TRUE(window(id_).is_checked("单选框2"));
    EXPECT_FALSE(window(id_).is_checked("单选框1"));
    // Tab left no tab character behind in the edit box.
    EXPECT_EQ(window(id_).text("编辑框1"), ui_text("这里输入将要转换的文本"));
}

TEST_F(MainWindowKeys, ShiftTabGoesBackwardsAndRound) {
    // Shift stays held for the whole scope, so both presses go backwards: from 编辑框1 round to the
    // last tab stop, then to the one before it.
    HeldKeys shift{VK_SHIFT};
    press(system(), VK_TAB);
    EXPECT_EQ(focused(), "选择框1");
    press(system(), VK_TAB);
    EXPECT_EQ(focused(), "按钮5");
}

TEST_F(MainWindowKeys, EnterInAnEditBoxMakesALineBreak) {
    // The box is emptied first, so its whole content is exactly what Enter produced.
    window(id_).set_text("编辑框1", "");
    press(system(), VK_RETURN);
    EXPECT_EQ(window(id_).text("编辑框1"), "\r\n");
    EXPECT_EQ(focused(), "编辑框1");
}

TEST_F(MainWindowKeys, ArrowsMoveBetweenTheRadioButtonsAndCheckThem) {
    // Six Tabs from 编辑框1 land on 单选框2, the sixth entry of the tab order in the first test.
    for (int i = 0; i < 6; ++i) press(system(), VK_TAB);
    ASSERT_EQ(focused(), "单选框2");
    press(system(), VK_LEFT);
    EXPECT_EQ(focused(), "单选框1");
    EXPECT_TRUE(window(id_).is_checked("单选框1"));
    EXPECT_FALSE(window(id_).is_checked("单选框2"));
    press(system(), VK_LEFT);  // round to the last one
    EXPECT_EQ(focused(), "单选框2");
    EXPECT_TRUE(window(id_).is_checked("单选框2"));
}

TEST_F(MainWindowKeys, EscClosesTheWindowFromAnEditBox) {
    // The handle is taken before Esc so that IsWindow can still check it after the window is gone.
    HWND hwnd = native(id_).handle();
    press(system(), VK_ESCAPE);
    EXPECT_FALSE(windows().window_exists(id_));
    EXPECT_FALSE(IsWindow(hwnd));
    // With its only window closed, the system has none left open.
    EXPECT_EQ(system().open_window_count(), 0u);
}

// A window with one single-line edit box whose key-pressed handler records what it gets.
class KeyPressedEvent : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) return;
        WindowDefinition definition;
        definition.properties = {
            .caption = "keys", .outer_width = 300, .outer_height = 120, .esc_closes = true};
        // There is only one tab stop, so Tab has nowhere to go but back to the same box.
        definition.controls = {{.name = "编辑框1",
                                .kind = ControlKind::edit_box,
                                .box = {10, 10, 200, 20},
                                .tab_stop = true}};
        definition.bindings.on_created([](Window& w) { w.focus("编辑框1"); })
            .on_key("编辑框1", [this](Window&, int key, Modifiers modifiers) {
                keys_.emplace_back(key, modifiers.bits());
                return key != 'A';  // swallows A only
            });
        id_ = windows().open_window(definition, WindowMode::modeless);
        ASSERT_NE(id_, 0u);
        pump(system(), 50);
        // The keys below are pressed with no target, so the box must already hold the focus that
        // on_created gave it.
        ASSERT_EQ(GetFocus(), control(id_, "编辑框1"));
    }

    std::vector<std::pair<int, int>> keys_;
    WindowId id_ = 0;
};

TEST_F(KeyPressedEvent, KeypadKeysAreFoldedOntoTheMainKeyboard) {
    // Keypad digits fold onto '0' to '9', and keypad minus, point and slash onto the main-keyboard
    // codes, so VK_SUBTRACT and VK_OEM_MINUS both give minus; keypad multiply and plus keep codes
    // of their own.
    const std::pair<UINT, int> cases[] = {
        {VK_NUMPAD0, '0'},
        {VK_NUMPAD5, '5'},
        {VK_NUMPAD9, '9'},
        {VK_SUBTRACT, key_code::minus},
        {VK_DECIMAL, key_code::point},
        {VK_DIVIDE, key_code::slash},
        {VK_MULTIPLY, key_code::keypad_multiply},
        {VK_ADD, key_code::keypad_plus},
        {VK_F1, key_code::f1},
        {VK_OEM_MINUS, key_code::minus},
        {'Q', 'Q'},
        {VK_DELETE, key_code::del},
    };
    for (const auto& [virtual_key, expected] : cases) {
        SCOPED_TRACE(virtual_key);
        // Cleared each round, so exactly one record is expected per press.
        keys_.clear();
        press(system(), virtual_key);
        ASSERT_EQ(keys_.size(), 1u);
        EXPECT_EQ(keys_[0].first, expected);
        EXPECT_EQ(keys_[0].second, modifier::none.bits());
    }
}

TEST_F(KeyPressedEvent, ModifiersAreCtrlShiftAltAndAModifierAloneDoesNotCountItself) {
    {
        // With Ctrl and Shift held, B reports both; Ctrl pressed while both are held reports only
        // Shift, because Ctrl does not count itself.
        HeldKeys held{VK_CONTROL, VK_SHIFT};
        press(system(), 'B');
        press(system(), VK_CONTROL);
    }
    {
        HeldKeys held{VK_MENU};
        // Alt pressed on its own reports no modifier at all.
        press(system(), VK_MENU);
    }
    const std::vector<std::pair<int, int>> expected = {
        {'B', (modifier::ctrl | modifier::shift).bits()},
        {key_code::ctrl, modifier::shift.bits()},
        {key_code::alt, modifier::none.bits()}};
    EXPECT_EQ(keys_, expected);
}

TEST_F(KeyPressedEvent, ASwallowedKeyMakesNoCharacterAndOthersReachTheBox) {
    press(system(), 'A');
    // The 'A' press reached the handler, yet the box stayed empty; B, typed with no Shift held,
    // appears as a lowercase b.
    EXPECT_EQ(window(id_).text("编辑框1"), "");
    press(system(), 'B');
    EXPECT_EQ(window(id_).text("编辑框1"), "b");
}

TEST_F(KeyPressedEvent, TheWindowTakesTabAndEscBeforeTheEvent) {
    press(system(), VK_TAB);
    EXPECT_TRUE(keys_.empty());
    EXPECT_EQ(GetFocus(), control(id_, "编辑框1"));  // the only tab stop: round to itself
    {
        HeldKeys shift{VK_SHIFT};
        press(system(), VK_ESCAPE);  // not bare: the control gets it
    }
    // Shift+Esc reached the handler as esc carrying the shift bit.
    ASSERT_EQ(keys_.size(), 1u);
    EXPECT_EQ(keys_[0], std::make_pair(key_code::esc, modifier::shift.bits()));
    // Bare Esc closes the window (esc_closes) without reaching the handler, so the record count
    // stays at 1.
    press(system(), VK_ESCAPE);
    EXPECT_EQ(keys_.size(), 1u);
    EXPECT_FALSE(windows().window_exists(id_));
}

}  // namespace
}  // namespace zurvane::win32::testing
