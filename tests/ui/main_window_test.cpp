/*
 * Drives the main window on the fake platform and checks what its controls do: its opening state
 * and hotkey registration, the settings button toggling height and caption, the convert button
 * joining the left box into the right under the space and smart-join settings, the buttons opening
 * the other windows, Esc against Enter, and that every control text is two-byte GBK. Most tests
 * use the fixture's window; the no-radio convert test opens its own on a separate FakePlatform
 * because the definition must be changed before the window opens.
 */
#include "main_window_fixture.h"
#include "support/hex.h"
#include "text/line_joining.h"

namespace zurvane::testing {
namespace {

TEST_F(MainWindowTest, OpensCollapsedWithItsInitialTextsAndRegistersTheHotkeyAfterwards) {
    EXPECT_EQ(main().outer_height(), collapsed_height);
    EXPECT_EQ(main().definition().properties.outer_width, 539);
    EXPECT_EQ(hex(main().definition().properties.caption), hex("Zurvane\xA1\xAA\xA1\xAAKelvoth"));
    EXPECT_EQ(box("编辑框1"), ui_text("这里输入将要转换的文本"));
    EXPECT_EQ(box("编辑框2"), "");
    EXPECT_EQ(box("按钮7"), ui_text("设置"));
    EXPECT_TRUE(main().is_checked("单选框2"));
    EXPECT_FALSE(main().is_checked("单选框1"));

    // Only the registration is in events, so neither other window opened, and
    // height_at_registration shows the window already had its collapsed height when the hotkey was
    // registered.
    ASSERT_EQ(events, std::vector<std::string>{"register_hotkey"});
    EXPECT_EQ(registered_for, id);
    EXPECT_EQ(receiver_control, "标签3");  // the hidden label receives the global key's presses
    EXPECT_EQ(height_at_registration, collapsed_height);
}

TEST_F(MainWindowTest, SettingsButtonTogglesHeightAndCaption) {
    main().click("按钮7");
    EXPECT_EQ(main().outer_height(), expanded_height);
    EXPECT_EQ(hex(box("按钮7")), hex(ui_text("收起")));
    main().click("按钮7");
    EXPECT_EQ(main().outer_height(), collapsed_height);
    EXPECT_EQ(hex(box("按钮7")), hex(ui_text("设置")));
}

TEST_F(MainWindowTest, ConvertJoinsLeftIntoRightRemovingSpacesUnlessNoIsChecked) {
    struct Case {
        const char* checked;  // nullptr: neither radio button
        const char* expected;
    };
    for (Case c : {Case{"单选框2", "Helloworldagain"}, Case{"单选框1", "Hello worldagain"},
                   Case{nullptr, "Helloworldagain"}}) {
        // A fresh platform per case, since the radio buttons must be unchecked in the definition
        // before opening; with neither checked the spaces are removed, as with 单选框2.
        FakePlatform p;
        WindowDefinition definition = main_window_definition(p, {});
        for (auto& control : definition.controls)
            if (control.kind == ControlKind::radio_button) control.checked = false;
        FakeWindow& w = p.window(p.open_window(definition, WindowMode::modeless));
        if (c.checked) w.check(c.checked);
        w.type_text("编辑框1", "  Hello world \r\n again");
        w.click("按钮2");
        EXPECT_EQ(w.text("编辑框2"), c.expected) << (c.checked ? c.checked : "neither");
        // Converting reads the left box and never rewrites it.
        EXPECT_EQ(w.text("编辑框1"), "  Hello world \r\n again");
    }
}

TEST_F(MainWindowTest, ConvertJoinsSmartlyWhileSmartJoinIsChecked) {
    EXPECT_FALSE(main().is_checked("选择框1"));
    const Text source = "  one two \r\n three-\r\nfour\r\n";
    struct Case {
        bool keep_spaces;
        const char* expected;
    };
    // "three-four" is written with its hyphen: the word table has no "threefour".
    for (Case c : {Case{false, "one two three-four"}, Case{true, "one two three-four"}}) {
        // The check is not undone, so the second pass keeps 单选框1 checked; 选择框1 is ticked and
        // unticked within each pass, leaving it unticked for the next.
        if (c.keep_spaces) main().check("单选框1");
        main().click("选择框1");  // ticks it
        main().type_text("编辑框1", source);
        main().click("按钮2");
        EXPECT_EQ(box("编辑框2"), c.expected) << "keep spaces " << c.keep_spaces;
        main().click("选择框1");  // unticks it
        main().click("按钮2");
        // With smart join off, the result must equal join_lines called directly, its second
        // argument true when spaces are removed, so both settings are compared against the plain
        // join.
        EXPECT_EQ(box("编辑框2"), join_lines(source, !c.keep_spaces)) << c.keep_spaces;
    }
}

TEST_F(MainWindowTest, ConvertOfAnEmptyResultEmptiesTheRightBox) {
    main().type_text("编辑框2", "old");
    // This left text joins to nothing, so convert must clear the old right text instead of leaving
    // it.
    main().type_text("编辑框1", " \r\n\xA1\xA1\r\n");
    main().click("按钮2");
    EXPECT_EQ(box("编辑框2"), "");
}

TEST_F(MainWindowTest, ButtonsOpenTheOtherWindows) {
    main().click("按钮5");
    main().click("按钮6");
    EXPECT_EQ(events, (std::vector<std::string>{"register_hotkey", "open_hotkey_window",
                                                "open_about_window"}));
}

TEST_F(MainWindowTest, EscClosesTheWindowAlsoFromAnEditBoxWhileEnterStaysInTheBox) {
    main().focus("编辑框1");
    // Key 13 in the focused edit box must leave the window open, while key 27 from that same box
    // closes it.
    EXPECT_TRUE(main().press_key(13));  // a line break in the box
    EXPECT_TRUE(platform.window_exists(id));
    main().press_key(27);
    EXPECT_FALSE(platform.window_exists(id));
}

// Every caption and message must be plain code page 936: a four-byte GB18030 sequence would
// mean a character that the tool's texts cannot hold.
TEST_F(MainWindowTest, CaptionsAreTwoByteGbk) {
    for (const auto& control : main().definition().controls) {
        const Text& t = control.text;
        // A byte below 0x80 stands alone; one at or above 0x80 leads a pair, so a second byte must
        // follow, and a second byte from 0x30 to 0x39 is how GB18030 starts a four-byte sequence.
        for (std::size_t i = 0; i < t.size(); ++i) {
            auto lead = static_cast<unsigned char>(t[i]);
            if (lead < 0x80) continue;
            ASSERT_LT(i + 1, t.size()) << control.name;
            auto second = static_cast<unsigned char>(t[i + 1]);
            EXPECT_FALSE(second >= 0x30 && second <= 0x39)
                << control.name << " holds a four-byte sequence: " << hex(t);
            // Skips the second byte of the pair just checked, so it is never taken for a lead
            // byte.
            ++i;
        }
    }
    // One caption compared byte for byte, so ui_text is held to exactly this encoding.
    EXPECT_EQ(hex(ui_text("转换")), hex("\xD7\xAA\xBB\xBB"));
}

}  // namespace
}  // namespace zurvane::testing
