// What the window core decides alone, whatever the backend: definitions checked when a window
// opens, closing once the running handlers have returned, feedback events, the end of the loop.
#include "ui/window/window_core.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/fake_platform.h"

namespace zurvane::testing {
namespace {

// One push button that is a tab stop and one label, with the given bindings moved in, so each
// definition owns its handlers.
WindowDefinition two_controls(Bindings bindings) {
    WindowDefinition definition;
    definition.controls = {
        {.name = "button", .kind = ControlKind::push_button, .tab_stop = true},
        {.name = "label", .kind = ControlKind::label},
    };
    definition.bindings = std::move(bindings);
    return definition;
}

TEST(WindowCore, RefusesBindingsToControlsTheWindowLacksOrOfTheWrongKind) {
    const ActionHandler nothing = [](Window&) {};
    struct Case {
        const char* what;
        Bindings bindings;
    };
    Case cases[] = {
        {"a click of a missing control", Bindings().on_click("missing", nothing)},
        {"a click of a label", Bindings().on_click("label", nothing)},
        {"a key of a button",
         Bindings().on_key("button", [](Window&, int, Modifiers) { return true; })},
        {"a tick of a button", Bindings().on_tick("button", nothing)},
        {"feedback of a button",
         Bindings().on_feedback("button", [](Window&, int, int) { return 0; })},
    };
    // A fresh platform per case lets open_window_count confirm that a refused definition leaves no
    // window behind.
    for (Case& c : cases) {
        FakePlatform platform;
        EXPECT_THROW(
            platform.open_window(two_controls(std::move(c.bindings)), WindowMode::modeless),
            std::logic_error)
            << c.what;
        EXPECT_EQ(platform.open_window_count(), 0u) << c.what;
    }
    // Two controls with the same name are refused as well, even with no bindings at all.
    WindowDefinition twice = two_controls({});
    twice.controls[1].name = "button";
    FakePlatform platform;
    EXPECT_THROW(platform.open_window(twice, WindowMode::modeless), std::logic_error);
}

TEST(WindowCore, ClosesAWindowOnlyOnceEveryRunningHandlerHasReturned) {
    FakePlatform platform;
    std::vector<std::string> steps;
    WindowId id = 0;
    // id is declared before the open so the click handler, capturing by reference, reads the
    // assigned id when it later runs.
    id = platform.open_window(
        two_controls(Bindings()
                         .on_click("button",
                                   [&](Window&) {
                                       steps.push_back("click");
                                       platform.raise_feedback(id, "label", 1, 2);
                                       steps.push_back(platform.window_exists(id) ? "open"
                                                                                  : "gone");
                                   })
                         .on_feedback("label",
                                      [&](Window& w, int, int) {
                                          w.close();
                                          steps.push_back("close asked");
                                          return 0;
                                      })),
        WindowMode::modeless);
    platform.window(id).click("button");
    // The feedback handler asks to close while the click handler is still running, yet the window
    // still exists when the click handler looks; it is gone only once the click has returned.
    EXPECT_EQ(steps, (std::vector<std::string>{"click", "close asked", "open"}));
    EXPECT_FALSE(platform.window_exists(id));
    EXPECT_EQ(platform.open_window_count(), 0u) << "destroyed from the loop";
}

TEST(WindowCore, RaisesFeedbackEventsWithTheirResult) {
    FakePlatform platform;
    const WindowId id = platform.open_window(
        two_controls(Bindings().on_feedback(
            "label", [](Window&, int first, int second) { return first * 10 + second; })),
        WindowMode::modeless);
    // The handler's value is raise_feedback's result: 4 and 2 give 4 * 10 + 2 = 42.
    EXPECT_EQ(platform.raise_feedback(id, "label", 4, 2), 42);
    // An unknown id or a closed window gives 0.
    EXPECT_EQ(platform.raise_feedback(id + 1, "label", 4, 2), 0) << "no such window";
    platform.window(id).user_close();
    EXPECT_EQ(platform.raise_feedback(id, "label", 4, 2), 0) << "a closed window";
}

TEST(WindowCore, AModalWindowReturnsToItsOpenerOnceClosed) {
    FakePlatform platform;
    bool inside = false;
    // The hook runs while open_window waits on the modal window; the click closes it, so
    // open_window returns, and inside proves the hook ran.
    platform.during_modal = [&](FakeWindow& modal) {
        inside = true;
        modal.click("button");  // its handler closes it
    };
    const WindowId id = platform.open_window(
        two_controls(Bindings().on_click("button", [](Window& w) { w.close(); })),
        WindowMode::modal);
    EXPECT_TRUE(inside);
    EXPECT_FALSE(platform.window_exists(id));
    EXPECT_EQ(platform.open_window_count(), 0u);
}

}  // namespace
}  // namespace zurvane::testing
