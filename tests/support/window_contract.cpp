/*
 * Runs one suite of window cases against whatever backend the parameter's factory builds a driver
 * for. SetUp makes a fresh driver for each case and TearDown drops it, and windows() and window()
 * reach the window core only through that driver. Each case opens a window through the core and
 * calls settle so the window system handles what creation posted. It then moves the focus, settles
 * again, and only then presses keys or clicks through the driver. Results are read back from the
 * core (text, check state, whether a window exists) and from the driver (focus, caret, reported
 * failures).
 */
#include "support/window_contract.h"

#include <stdexcept>

#include "about/about_window.h"
#include "hotkey/hotkey_window.h"
#include "support/hex.h"
#include "ui/main_window.h"
#include "ui/window/ui_text.h"

namespace zurvane::testing {

// A factory that returns null skips the case. GTEST_SKIP in SetUp keeps the body from running, so
// no case dereferences a null driver_.
void WindowContract::SetUp() {
    driver_ = GetParam().make();
    if (!driver_) GTEST_SKIP() << "the backend cannot run here";
}

// windows() and window() go through driver_, so nothing may reach the window core after this
// reset.
void WindowContract::TearDown() {
    driver_.reset();
}

// Throws rather than returning null, so a case that looks up a window already closed fails with
// the id in its message.
Window& WindowContract::window(WindowId id) {
    Window* open = windows().window(id);
    if (open == nullptr) throw std::logic_error("window " + std::to_string(id) + " is not open");
    return *open;
}

namespace {

using namespace main_window_control;

constexpr Modifiers none = modifier::none;

// One edit box and one button, with handlers a case gives.
WindowDefinition small_window(Bindings bindings) {
    // Only the box and the button are tab stops. The label is not one; it is where a handler
    // writes and reads back.
    WindowDefinition definition;
    definition.properties = {.caption = "contract", .outer_width = 300, .outer_height = 150};
    definition.controls = {
        {.name = "box", .kind = ControlKind::edit_box, .box = {8, 8, 200, 20}, .tab_stop = true},
        {.name = "button",
         .kind = ControlKind::push_button,
         .text = "Go",
         .box = {8, 40, 80, 30},
         .tab_stop = true},
        {.name = "label", .kind = ControlKind::label, .box = {8, 80, 200, 20}},
    };
    definition.bindings = std::move(bindings);
    return definition;
}

TEST_P(WindowContract, TabAndShiftTabGoRoundTheCollapsedMainWindowInCreationOrder) {
    const WindowId id = windows().open_window(main_window_definition(driver().platform(), {}),
                                              WindowMode::modeless);
    ASSERT_NE(id, 0u);
    // Settling between opening and focusing lets the window system finish creating the controls
    // before one of them takes the focus.
    driver().settle();
    window(id).focus(source_box);
    driver().settle();
    // The settings row lies below the collapsed window's edge and stays in the cycle.
    const std::vector<std::string> forward = {"按钮2",   "编辑框2", "按钮4",  "按钮3", "单选框1",
                                              "单选框2", "按钮7",   "按钮8",  "按钮9", "按钮6",
                                              "按钮5",   "选择框1", "编辑框1"};
    // Thirteen Tab presses from the source box walk the whole cycle, so the focus ends on the
    // list's last entry.
    for (const std::string& expected : forward) {
        driver().press(key_code::tab, none);
        EXPECT_EQ(driver().focused_control(id), expected) << "Tab";
    }
    // Starting at rbegin()+1 skips 编辑框1, where the focus already is. The first Shift+Tab must land
    // on 选择框1, and the loop ends on 按钮2, the list's first entry.
    for (auto it = forward.rbegin() + 1; it != forward.rend(); ++it) {
        driver().press(key_code::tab, modifier::shift);
        EXPECT_EQ(driver().focused_control(id), *it) << "Shift+Tab";
    }
    // One more Shift+Tab from 按钮2 must wrap backwards to the end of the cycle.
    driver().press(key_code::tab, modifier::shift);
    EXPECT_EQ(driver().focused_control(id), "编辑框1") << "Shift+Tab goes round";
}

TEST_P(WindowContract, EscClosesTheMainAndTheHotkeyWindowButNotTheAboutWindow) {
    HotkeyState state;
    HotkeyService service(driver().platform());
    RandomGenerator random;
    struct Case {
        const char* window;
        WindowDefinition definition;
        bool closes;
    };
    // Each definition is moved into open_window below, so each Case is opened exactly once.
    Case cases[] = {
        {"main", main_window_definition(driver().platform(), {}), true},
        {"hotkey",
         hotkey_window_definition(state, service, std::make_shared<HotkeyWindowOpening>()), true},
        {"about", about_window_definition(random), false},
    };
    for (Case& c : cases) {
        const WindowId id = windows().open_window(std::move(c.definition), WindowMode::modeless);
        ASSERT_NE(id, 0u) << c.window;
        driver().settle();
        driver().press(key_code::esc, none);
        EXPECT_EQ(windows().window_exists(id), !c.closes) << c.window;
        // The about window stays open after Esc. It is closed by hand so the next case's Esc
        // reaches only its own window.
        if (windows().window_exists(id)) window(id).close();
        driver().settle();
    }
}

TEST_P(WindowContract, EnterInAMultiLineBoxInsertsALineBreak) {
    const WindowId id = windows().open_window(main_window_definition(driver().platform(), {}),
                                              WindowMode::modeless);
    driver().settle();
    window(id).set_text(source_box, "ab");
    window(id).focus(source_box);
    driver().settle();
    driver().press(key_code::enter, none);
    // Comparing hex shows the CR LF bytes on failure. The break lands before "ab" because the
    // caret sits at the start after set_text, as a later case checks, and the window must still
    // exist afterwards.
    EXPECT_EQ(hex(window(id).text(source_box)), hex("\r\nab"));
    EXPECT_TRUE(windows().window_exists(id));
}

TEST_P(WindowContract, ArrowsMoveBetweenTheTwoRadioButtonsAndCheckThem) {
    const WindowId id = windows().open_window(main_window_definition(driver().platform(), {}),
                                              WindowMode::modeless);
    driver().settle();
    window(id).focus(keep_spaces_option);
    driver().settle();
    // remove_spaces_option starts checked, so a focus that checked the focused button would have
    // unchecked it.
    EXPECT_TRUE(window(id).is_checked(remove_spaces_option)) << "the focus alone checks nothing";
    struct Step {
        int key;
        const char* lands_on;
    };
    // Right and Down move to remove_spaces_option, and Left and Up move back. Each step checks
    // that the focus and the check move together and that exactly one of the pair stays checked.
    for (Step step :
         {Step{key_code::right, remove_spaces_option}, Step{key_code::left, keep_spaces_option},
          Step{key_code::down, remove_spaces_option}, Step{key_code::up, keep_spaces_option}}) {
        driver().press(step.key, none);
        EXPECT_EQ(driver().focused_control(id), step.lands_on) << "key " << step.key;
        EXPECT_TRUE(window(id).is_checked(step.lands_on)) << "key " << step.key;
        // Compared as string_view because lands_on is a const char*; comparing the pointers would
        // test addresses, not names.
        const char* other = std::string_view(step.lands_on) == keep_spaces_option
                                ? remove_spaces_option
                                : keep_spaces_option;
        EXPECT_FALSE(window(id).is_checked(other)) << "key " << step.key;
    }
}

TEST_P(WindowContract, SpaceTogglesACheckBoxAndArrowsLeaveIt) {
    const WindowId id = windows().open_window(main_window_definition(driver().platform(), {}),
                                              WindowMode::modeless);
    driver().settle();
    // The check box starts unchecked, so the first Space must check it and the second, after the
    // arrow, must uncheck it.
    EXPECT_FALSE(window(id).is_checked(smart_join_option));
    window(id).focus(smart_join_option);
    driver().settle();
    driver().press(key_code::space, none);
    EXPECT_TRUE(window(id).is_checked(smart_join_option));
    driver().press(key_code::right, none);
    EXPECT_EQ(driver().focused_control(id), smart_join_option) << "arrows are for radio buttons";
    EXPECT_TRUE(window(id).is_checked(remove_spaces_option)) << "the radio buttons stay";
    driver().press(key_code::space, none);
    EXPECT_FALSE(window(id).is_checked(smart_join_option));
}

// The key handler returns whether to let the key through. False for 'A' swallows it; true for 'B'
// lets the edit box type it, in lower case since no Shift is held.
TEST_P(WindowContract, ASwallowedKeyMakesNoCharacter) {
    std::vector<int> seen;
    const WindowId id = windows().open_window(
        small_window(Bindings().on_key("box",
                                       [&seen](Window&, int key_code, Modifiers) {
                                           seen.push_back(key_code);
                                           return key_code != 'A';
                                       })),
        WindowMode::modeless);
    driver().settle();
    window(id).focus("box");
    driver().settle();
    driver().press('A', none);
    EXPECT_EQ(window(id).text("box"), "") << "a swallowed key";
    driver().press('B', none);
    EXPECT_EQ(window(id).text("box"), "b") << "a key let through";
    // Both keys reach the handler, the swallowed one too.
    EXPECT_EQ(seen, (std::vector<int>{'A', 'B'}));
}

TEST_P(WindowContract, WritingAnEditBoxPutsTheCaretAtTheStart) {
    const WindowId id = windows().open_window(main_window_definition(driver().platform(), {}),
                                              WindowMode::modeless);
    driver().settle();
    window(id).set_text(source_box, "xy");
    window(id).focus(source_box);
    driver().settle();
    driver().press('B', none);
    // The focus leaves the caret at the start of "xy", so typing one character puts it at 1.
    // ASSERT stops here if it did not, since a caret already at 0 would let the last check pass
    // for nothing.
    ASSERT_EQ(driver().caret(id, source_box), 1u) << "typing moves the caret";
    window(id).set_text(source_box, "first\r\nsecond");
    driver().settle();
    EXPECT_EQ(driver().caret(id, source_box), 0u);
}

// close() inside a click handler must not tear the window down under it. The lines after it still
// write and read the label, and the window is gone only after settle.
TEST_P(WindowContract, AHandlerThatClosesItsWindowRunsToItsEndFirst) {
    int clicks = 0;
    const WindowId id = windows().open_window(
        small_window(Bindings().on_click("button",
                                         [&clicks](Window& w) {
                                             ++clicks;
                                             w.close();
                                             w.set_text("label", "still here");
                                             EXPECT_EQ(w.text("label"), "still here");
                                         })),
        WindowMode::modeless);
    driver().settle();
    driver().click(id, "button");
    driver().settle();
    // Exactly one click ran, so closing neither re-entered nor repeated the handler.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(windows().window_exists(id));
}

TEST_P(WindowContract, AKeyHandlerThatClosesItsWindowEndsIt) {
    int keys = 0;
    const WindowId id =
        windows().open_window(small_window(Bindings().on_key("box",
                                                             [&keys](Window& w, int, Modifiers) {
                                                                 ++keys;
                                                                 w.close();
                                                                 return true;
                                                             })),
                              WindowMode::modeless);
    driver().settle();
    window(id).focus("box");
    driver().settle();
    driver().press('Q', none);
    // No settle here: press handles everything the key causes. By now the close has taken effect,
    // and the handler ran once for the key's down and up.
    EXPECT_EQ(keys, 1);
    EXPECT_FALSE(windows().window_exists(id));
}

// The exception must not escape click; the driver reports its what() text as the single failure.
TEST_P(WindowContract, AnExceptionEscapingAHandlerIsAFailureTheToolCannotSurvive) {
    const WindowId id = windows().open_window(
        small_window(Bindings().on_click(
            "button", [](Window&) { throw std::runtime_error("the handler broke"); })),
        WindowMode::modeless);
    driver().settle();
    driver().click(id, "button");
    EXPECT_EQ(driver().failures(), (std::vector<std::string>{"the handler broke"}));
}

TEST_P(WindowContract, AControlNameTheWindowLacksIsAProgrammingError) {
    const WindowId id = windows().open_window(
        small_window(Bindings().on_click("button", [](Window& w) { w.set_text("编辑框9", "x"); })),
        WindowMode::modeless);
    driver().settle();
    driver().click(id, "button");
    // Naming a control the window lacks is reported as one failure whose message names that
    // control, rather than being thrown out of the click.
    const std::vector<std::string> failures = driver().failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("编辑框9"), std::string::npos) << failures[0];
}

}  // namespace
}  // namespace zurvane::testing
