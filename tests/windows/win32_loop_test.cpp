// The message loop and what it delivers: timer ticks, modal windows, the end of the loop with
// the last window, feedback messages, hotkey presses and canvas drawing.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "backend_fixture.h"

namespace zurvane::win32::testing {
namespace {

// Only a caption and an outer size are set, with no controls and no bindings.
WindowDefinition plain_window(const char* caption) {
    WindowDefinition definition;
    definition.properties = {.caption = caption, .outer_width = 240, .outer_height = 160};
    return definition;
}

// A window whose timer counts its ticks and closes the window at the close_at-th.
WindowDefinition ticking_window(std::shared_ptr<int> ticks, int interval_ms, int close_at) {
    WindowDefinition definition = plain_window("ticks");
    definition.controls = {
        {.name = "时钟1", .kind = ControlKind::timer, .shown = false, .interval_ms = interval_ms}};
    // ticks is shared so the test can read the count after the window is gone; with close_at 0 the
    // count is already 1 at the first tick and never equals it, so the window stays open.
    definition.bindings.on_tick("时钟1", [ticks, close_at](Window& w) {
        if (++*ticks == close_at) w.close();
    });
    return definition;
}

using MessageLoop = BackendTest;

TEST_F(MessageLoop, TimersTickThroughTheLoop) {
    auto ticks = std::make_shared<int>(0);
    // The timer ticks every 20 ms and never closes the window on its own.
    const WindowId id = windows().open_window(ticking_window(ticks, 20, 0), WindowMode::modeless);
    ASSERT_NE(id, 0u);
    // The pump allows up to 5 seconds for three ticks.
    pump(system(), 5000, [&] { return *ticks >= 3; });
    EXPECT_GE(*ticks, 3);
}

TEST_F(MessageLoop, TheLoopEndsWhenTheLastWindowIsGone) {
    auto first = std::make_shared<int>(0);
    auto second = std::make_shared<int>(0);
    ASSERT_NE(windows().open_window(ticking_window(first, 20, 1), WindowMode::modeless), 0u);
    ASSERT_NE(windows().open_window(ticking_window(second, 20, 4), WindowMode::modeless), 0u);
    // This call blocks until both windows have closed.
    windows().run_event_loop();
    // The loop went on after the first window closed, until the second closed too.
    EXPECT_EQ(*first, 1);
    EXPECT_EQ(*second, 4);
    EXPECT_EQ(system().open_window_count(), 0u);
}

TEST_F(MessageLoop, AModalWindowDisablesTheOthersUntilItHasClosed) {
    const WindowId behind = windows().open_window(plain_window("behind"), WindowMode::modeless);
    ASSERT_NE(behind, 0u);
    HWND behind_handle = native(behind).handle();

    // The modal window looks at the window behind it at each tick and closes at the second.
    auto ticks = std::make_shared<int>(0);
    bool behind_enabled_meanwhile = false;
    WindowDefinition modal = ticking_window(ticks, 20, 0);
    // The bindings are replaced whole, so this handler takes the place of the one ticking_window
    // set.
    modal.bindings = Bindings().on_tick("时钟1", [&, ticks](Window& w) {
        // Any tick that sees the window behind enabled sets the flag for good.
        behind_enabled_meanwhile |= IsWindowEnabled(behind_handle) != 0;
        if (++*ticks == 2) w.close();
    });
    // The modal open runs until the window has closed before returning, so the locals captured by
    // reference are still in scope for every tick.
    const WindowId id = windows().open_window(std::move(modal), WindowMode::modal);
    // open_window returned only once the modal window had gone.
    EXPECT_EQ(*ticks, 2);
    EXPECT_FALSE(windows().window_exists(id));
    EXPECT_FALSE(behind_enabled_meanwhile);
    EXPECT_TRUE(IsWindowEnabled(behind_handle));
}

TEST_F(MessageLoop, AClosedWindowIsDestroyedFromTheLoop) {
    const WindowId id = windows().open_window(plain_window("closing"), WindowMode::modeless);
    HWND handle = native(id).handle();
    // close does not destroy the window on the spot; the handle stays valid until the loop has
    // handled the close.
    window(id).close();
    EXPECT_TRUE(IsWindow(handle));
    pump(system(), 50, [&] { return !IsWindow(handle); });
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_FALSE(windows().window_exists(id));
}

TEST_F(MessageLoop, AModalWindowClosedFromOutsideReturnsToItsOpener) {
    const WindowId behind = windows().open_window(plain_window("behind"), WindowMode::modeless);
    ASSERT_NE(behind, 0u);
    HWND behind_handle = native(behind).handle();
    WindowDefinition modal = ticking_window(std::make_shared<int>(0), 20, 0);
    modal.properties.caption = "closed from outside";
    // Every tick posts WM_CLOSE to the window found by its caption, so the window is closed
    // without the test calling its close method.
    modal.bindings = Bindings().on_tick("时钟1", [](Window&) {
        // As the close button or another program closes it.
        PostMessageW(FindWindowW(nullptr, L"closed from outside"), WM_CLOSE, 0, 0);
    });
    const WindowId id = windows().open_window(std::move(modal), WindowMode::modal);
    EXPECT_FALSE(windows().window_exists(id));
    EXPECT_TRUE(IsWindowEnabled(behind_handle));
    // Only the window behind is left open.
    EXPECT_EQ(system().open_window_count(), 1u);
}

TEST_F(MessageLoop, PostedWorkRunsWhileAMessageBoxIsOpen) {
    bool ran_beside_the_box = false;
    // The work runs through system().post; if the box has not appeared yet it posts itself again,
    // and once the box is found it sends OK.
    std::function<void()> close_the_box = [&] {
        HWND box = FindWindowW(nullptr, L"posted work");
        if (!box) return system().post(close_the_box);  // not made yet: once more
        ran_beside_the_box = true;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    };
    system().post(close_the_box);
    // Should the work not run, the box is closed after a while all the same.
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR, DWORD) {
        PostMessageW(FindWindowW(nullptr, L"posted work"), WM_COMMAND, IDOK, 0);
    });
    // This blocks until the box closes, so the flag can only be set if the posted work ran inside
    // the box's loop.
    system().show_message_box("the box", "posted work");
    KillTimer(nullptr, watchdog);
    EXPECT_TRUE(ran_beside_the_box);
}

TEST_F(MessageLoop, TheFeedbackMessageRunsTheLabelsHandlerFromAnySender) {
    WindowDefinition definition = plain_window("feedback");
    definition.controls = {
        {.name = "标签3", .kind = ControlKind::label, .box = {0, 0, 16, 16}, .shown = false}};
    std::vector<std::pair<int, int>> received;
    // The handler's return value becomes the result: 33001*10 + 0 = 330010 through raise_feedback,
    // and 4*10 + 2 = 42 through SendMessageW.
    definition.bindings.on_feedback("标签3", [&](Window&, int first, int second) {
        received.emplace_back(first, second);
        return first * 10 + second;
    });
    const WindowId id = windows().open_window(std::move(definition), WindowMode::modeless);
    EXPECT_EQ(windows().raise_feedback(id, "标签3", 33001, 0), 330010);
    EXPECT_EQ(SendMessageW(control(id, "标签3"), feedback_message, 4, 2), 42);
    // A label name the window lacks returns 0 and records one failure; a window id that does not
    // exist also returns 0, and neither call adds to received.
    EXPECT_EQ(windows().raise_feedback(id, "标签9", 1, 1), 0);
    EXPECT_EQ(system().failures.size(), 1u) << "a label the window lacks is a programming error";
    EXPECT_EQ(windows().raise_feedback(id + 1, "标签3", 1, 1), 0);
    const std::vector<std::pair<int, int>> expected = {{33001, 0}, {4, 2}};
    EXPECT_EQ(received, expected);
}

TEST_F(MessageLoop, HotkeyPressesReachThePressHandlerWithTheWindowAndTheId) {
    const WindowId id = windows().open_window(plain_window("hotkey"), WindowMode::modeless);
    std::vector<std::pair<WindowId, int>> presses;
    keys().set_press_handler(
        [&](WindowId window, int hotkey) { presses.emplace_back(window, hotkey); });

    const Modifiers bare = modifier::none;
    // The grab takes a hotkey id, a key and no modifiers; the same key cannot be grabbed twice,
    // even under a new id.
    ASSERT_TRUE(keys().grab(id, 33001, VK_F13, bare));
    EXPECT_FALSE(keys().grab(id, 33002, VK_F13, bare));  // held already
    // The hotkey id goes in wParam, and the virtual key goes in the high word of lParam.
    PostMessageW(native(id).handle(), WM_HOTKEY, 33001, MAKELPARAM(0, VK_F13));
    pump(system(), 50, [&] { return !presses.empty(); });
    const std::vector<std::pair<WindowId, int>> expected = {{id, 33001}};
    EXPECT_EQ(presses, expected);

    // A release frees the key once; a second release, or one for an id that was never grabbed,
    // fails.
    EXPECT_TRUE(keys().release(id, 33001));
    EXPECT_FALSE(keys().release(id, 33001));
    EXPECT_FALSE(keys().release(id, 33002));
    EXPECT_TRUE(keys().grab(id, 33003, VK_F13, bare));       // free again
    EXPECT_FALSE(keys().grab(id + 1, 33004, VK_F14, bare));  // no such window
    // The handler captures the local vector, so it is removed before the test ends.
    keys().set_press_handler(nullptr);
}

TEST_F(MessageLoop, TheCanvasDrawsTransparentTextAndMeasuresIt) {
    WindowDefinition definition = plain_window("canvas");
    // font_height 21 gives the canvas a font of its own.
    definition.controls = {{.name = "画板1",
                            .kind = ControlKind::canvas,
                            .box = {10, 10, 200, 24},
                            .font_height = 21}};
    const WindowId id = windows().open_window(std::move(definition), WindowMode::modeless);
    pump(system(), 100);
    Window& w = window(id);

    w.fill_canvas("画板1");
    // Each draw returns the width it drew; 0x0000FF is red in the COLORREF layout, where red is
    // the low byte.
    const int width_q = w.draw_on_canvas("画板1", 0, 0, 0x0000FF, "Q");
    const int width_qq = w.draw_on_canvas("画板1", width_q, 0, 0x0000FF, "Q");
    EXPECT_GT(width_q, 4);
    EXPECT_EQ(width_qq, width_q);
    // Empty text draws nothing and returns 0.
    EXPECT_EQ(w.draw_on_canvas("画板1", 0, 0, 0x0000FF, ""), 0);

    // Red pixels where the letters are; the button face elsewhere.
    HDC dc = GetDC(control(id, "画板1"));
    int red = 0, face = 0;
    // The scan covers the area of both letters over the full 24-pixel height, counting red pixels
    // and button-face pixels.
    for (int x = 0; x < 2 * width_q; ++x)
        for (int y = 0; y < 24; ++y) {
            const COLORREF pixel = GetPixel(dc, x, y);
            red += pixel == RGB(255, 0, 0);
            face += pixel == GetSysColor(COLOR_BTNFACE);
        }
    // The bottom-right pixel of the 200 by 24 canvas lies away from the text and still shows the
    // button face.
    EXPECT_EQ(GetPixel(dc, 199, 23), GetSysColor(COLOR_BTNFACE));
    ReleaseDC(control(id, "画板1"), dc);
    EXPECT_GT(red, 10);
    EXPECT_GT(face, 10);

    // The canvas's own font: 21 pixels of character height, wider than the default GUI font.
    HDC measure = GetDC(control(id, "画板1"));
    HGDIOBJ old = SelectObject(measure, GetStockObject(DEFAULT_GUI_FONT));
    SIZE default_q{};
    GetTextExtentPoint32W(measure, L"Q", 1, &default_q);
    SelectObject(measure, old);
    ReleaseDC(control(id, "画板1"), measure);
    // A Q in the canvas's font is wider than a Q in the default GUI font.
    EXPECT_GT(width_q, default_q.cx);
}

}  // namespace
}  // namespace zurvane::win32::testing
