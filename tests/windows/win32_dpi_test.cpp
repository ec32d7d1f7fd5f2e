// The Win32 backend at the system's scale (this program carries the tool's manifest, so it is
// per-monitor DPI aware as the tool is; CTest runs it under Wine at LogPixels 96, 144 and 192):
// layout pixels to device pixels, the windows' outer sizes, centring and controls, the settings
// toggle, fonts made at the DPI, captions that fit their buttons on the screen, the settings row
// out of sight while collapsed, and a move to a screen of another DPI.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h after windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "about/about_window.h"
#include "backend_fixture.h"
#include "hotkey/hotkey_window.h"
#include "platform/win32/win32_dpi.h"
#include "ui/main_window.h"
#include "ui/window/ui_text.h"

namespace zurvane::win32::testing {
namespace {

TEST(DevicePixels, ScaleAsWindowsRoundsHalvesAwayFromZero) {
    struct Case {
        int layout;
        UINT dpi;
        int device;
    };
    const Case cases[] = {
        {539, 96, 539},  {539, 120, 674}, {539, 144, 809}, {539, 192, 1078}, {267, 144, 401},
        {240, 144, 360}, {21, 144, 32},   {12, 120, 15},   {1, 144, 2},      {-3, 144, -5},
        {0, 192, 0},     {216, 168, 378}, {7, 120, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(device_pixels(c.layout, c.dpi), c.device) << c.layout << " at " << c.dpi;
    }
    EXPECT_EQ(layout_pixels(809, 144), 539);
    EXPECT_EQ(layout_pixels(1, 192), 1);
    EXPECT_EQ(layout_pixels(1078, 192), 539);
}

TEST(DevicePixels, BoxesThatMeetStillMeet) {
    // The edges are scaled, not the sizes: neither gap nor overlap opens between neighbours.
    const Box left{7, 216, 33, 17}, right{40, 216, 33, 17};
    for (UINT dpi : {96u, 120u, 144u, 168u, 192u}) {
        EXPECT_EQ(device_rect(left, dpi).right, device_rect(right, dpi).left) << dpi;
        const RECT r = device_rect(right, dpi);
        EXPECT_EQ(r.top, device_pixels(216, dpi));
        EXPECT_EQ(r.bottom, device_pixels(233, dpi));
    }
}

// The screen's pixels in a rectangle, as 0x00RRGGBB rows.
class ScreenShot {
public:
    explicit ScreenShot(const RECT& area)
        : left_(area.left),
          top_(area.top),
          width_(area.right - area.left),
          height_(area.bottom - area.top),
          pixels_(static_cast<std::size_t>(width_ * height_)) {
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width_, height_, screen, left_, top_, SRCCOPY);
        GdiFlush();
        const auto* source = static_cast<const std::uint32_t*>(bits);
        for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = source[i] & 0xFFFFFF;
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }

    // At screen coordinates.
    std::uint32_t at(int x, int y) const {
        return pixels_[static_cast<std::size_t>((y - top_) * width_ + (x - left_))];
    }
    bool operator==(const ScreenShot&) const = default;

private:
    int left_, top_, width_, height_;
    std::vector<std::uint32_t> pixels_;
};

std::uint32_t button_face() {
    const COLORREF c = GetSysColor(COLOR_BTNFACE);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

bool is_ink(std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) < 100 && ((pixel >> 8) & 0xFF) < 100 && (pixel & 0xFF) < 100;
}

RECT screen_rect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Waits until the screen shows what the window has drawn, so that a screenshot reads the
// window and not what lay there before (black where it had not been drawn yet). Under Wine a
// window draws into memory first, and its message loop copies that to the X server now and then;
// a fixed pause is too short on a loaded machine. Drawn: nothing of the window or its controls
// waits for WM_PAINT, and two screenshots taken a few copies apart agree.
void wait_until_drawn(Win32WindowSystem& system, HWND window) {
    const ULONGLONG give_up = GetTickCount64() + 10000;
    std::unique_ptr<ScreenShot> last;
    for (;;) {
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        pump(system, 150);
        RECT rect{};
        GetWindowRect(window, &rect);
        auto shot = std::make_unique<ScreenShot>(rect);
        const bool settled =
            GetUpdateRect(window, nullptr, FALSE) == FALSE && last && *last == *shot;
        if (settled || GetTickCount64() > give_up) return;
        last = std::move(shot);
    }
}

RECT client_on_screen(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LOGFONTW font_of(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

LOGFONTW stock_gui_font() {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    return font;
}

class ScaledWindows : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) return;
        // The common controls of the manifest, loaded as the tool loads them.
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        SetCursorPos(0, 0);  // no button under the mouse
        dpi_ = primary_screen_dpi();
        std::printf("[          ] at %u DPI\n", dpi_);
    }

    WindowId open(WindowDefinition definition) {
        const WindowId id = windows().open_window(std::move(definition), WindowMode::modeless);
        pump(system(), 100);
        return id;
    }
    int px(int layout) const { return device_pixels(layout, dpi_); }

    // Every control of the window sits at its scaled box in the client area.
    void expect_controls_at_dpi(WindowId id, UINT dpi) {
        const WindowDefinition& definition = native(id).definition();
        for (const ControlSpec& row : definition.controls) {
            HWND handle = control(id, row.name);
            if (!handle) continue;  // a timer
            SCOPED_TRACE(row.name);
            RECT rect = screen_rect(handle);
            MapWindowPoints(nullptr, native(id).handle(), reinterpret_cast<POINT*>(&rect), 2);
            const RECT expected = device_rect(row.box, dpi);
            EXPECT_EQ(rect.left, expected.left);
            EXPECT_EQ(rect.top, expected.top);
            EXPECT_EQ(rect.right, expected.right);
            EXPECT_EQ(rect.bottom, expected.bottom);
        }
    }

    // The window's outer size is the layout's scaled, centred on the primary screen for the
    // defined size.
    void expect_outer(WindowId id, int width, int height, int defined_height) {
        const RECT outer = screen_rect(native(id).handle());
        EXPECT_EQ(outer.right - outer.left, px(width));
        EXPECT_EQ(outer.bottom - outer.top, px(height));
        const RECT screen = primary_screen();
        EXPECT_EQ(outer.left, (screen.right - px(width)) / 2);
        EXPECT_EQ(outer.top, (screen.bottom - px(defined_height)) / 2);
    }

    // Each push button's caption, as the screen shows it, lies inside the button with a margin
    // of button face all round: nothing of it is cut off.
    void expect_whole_captions(WindowId id) {
        const WindowDefinition& definition = native(id).definition();
        const RECT client = client_on_screen(native(id).handle());
        for (const ControlSpec& row : definition.controls) {
            HWND button = control(id, row.name);
            if (row.kind != ControlKind::push_button || !IsWindowVisible(button)) continue;
            const RECT rect = screen_rect(button);
            if (rect.bottom > client.bottom) continue;  // out of sight
            SCOPED_TRACE(row.name);
            const ScreenShot shot(rect);
            // Inside the button's edge (two pixels of a raised frame, dark too), with at least a
            // row or column of button face between the edge and the caption.
            const int edge = 2;
            RECT ink{rect.right, rect.bottom, rect.left, rect.top};
            for (int y = rect.top + edge; y < rect.bottom - edge; ++y)
                for (int x = rect.left + edge; x < rect.right - edge; ++x)
                    if (is_ink(shot.at(x, y))) {
                        ink.left = std::min<LONG>(ink.left, x);
                        ink.right = std::max<LONG>(ink.right, x + 1);
                        ink.top = std::min<LONG>(ink.top, y);
                        ink.bottom = std::max<LONG>(ink.bottom, y + 1);
                    }
            ASSERT_LT(ink.left, ink.right) << "no caption on the screen";
            EXPECT_GT(ink.top, rect.top + edge) << "the caption runs into the top edge";
            EXPECT_LT(ink.bottom, rect.bottom - edge) << "the caption runs into the bottom edge";
            EXPECT_GT(ink.left, rect.left + edge) << "the caption runs into the left edge";
            EXPECT_LT(ink.right, rect.right - edge) << "the caption runs into the right edge";
            // One line, as at 100 %: no wrapping into a second one.
            EXPECT_LE(ink.bottom - ink.top, px(16)) << "the caption is more than one line";
        }
    }

    UINT dpi_ = layout_dpi;
};

TEST_F(ScaledWindows, TheMainWindowScalesItsSizePositionAndControls) {
    const WindowId id = open(main_window_definition(platform(), {}));
    ASSERT_NE(id, 0u);
    expect_outer(id, 539, 240, 267);
    expect_controls_at_dpi(id, dpi_);

    // The settings toggle changes the scaled height only; the corner and width stay.
    const RECT before = screen_rect(native(id).handle());
    SendMessageW(control(id, "按钮7"), BM_CLICK, 0, 0);
    pump(system(), 30);
    RECT rect = screen_rect(native(id).handle());
    EXPECT_EQ(rect.bottom - rect.top, px(267));
    SendMessageW(control(id, "按钮7"), BM_CLICK, 0, 0);
    pump(system(), 30);
    rect = screen_rect(native(id).handle());
    EXPECT_EQ(rect.bottom - rect.top, px(240));
    EXPECT_EQ(rect.left, before.left);
    EXPECT_EQ(rect.top, before.top);
    EXPECT_EQ(rect.right, before.right);
}

TEST_F(ScaledWindows, TheOtherWindowsScaleToo) {
    HotkeyState state;
    HotkeyService service(platform());
    RandomGenerator random;
    const WindowId hotkey =
        open(hotkey_window_definition(state, service, std::make_shared<HotkeyWindowOpening>()));
    ASSERT_NE(hotkey, 0u);
    expect_outer(hotkey, 207, 140, 140);
    expect_controls_at_dpi(hotkey, dpi_);
    window(hotkey).close();
    pump(system(), 30);

    const WindowId about = open(about_window_definition(random));
    ASSERT_NE(about, 0u);
    expect_outer(about, 394, 194, 194);
    expect_controls_at_dpi(about, dpi_);
}

TEST_F(ScaledWindows, FontsAreMadeAtTheWindowsDpi) {
    const WindowId id = open(main_window_definition(platform(), {}));
    ASSERT_NE(id, 0u);
    // The default GUI font: the stock font's face, made at this DPI rather than stretched.
    const LOGFONTW stock = stock_gui_font();
    for (const char* name : {"编辑框1", "按钮2", "单选框1", "按钮5"}) {
        SCOPED_TRACE(name);
        const LOGFONTW font = font_of(control(id, name));
        EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(stock.lfFaceName));
        EXPECT_EQ(font.lfHeight, MulDiv(stock.lfHeight, dpi_, system_dpi()));
        EXPECT_EQ(font.lfCharSet, stock.lfCharSet);
    }
    // 按钮7's own font: 12 pixels at 100 %.
    const LOGFONTW own = font_of(control(id, "按钮7"));
    EXPECT_EQ(own.lfHeight, -px(12));
    EXPECT_EQ(own.lfWeight, FW_NORMAL);
    EXPECT_EQ(own.lfFaceName[0], L'\0');
}

TEST_F(ScaledWindows, CaptionsFitTheirButtonsOnTheScreen) {
    const WindowId id = open(main_window_definition(platform(), {}));
    ASSERT_NE(id, 0u);
    SetForegroundWindow(native(id).handle());
    wait_until_drawn(system(), native(id).handle());
    expect_whole_captions(id);
    SendMessageW(control(id, "按钮7"), BM_CLICK, 0, 0);  // the settings row comes into view
    SetFocus(control(id, "编辑框1"));                    // no focus rectangle on a button
    wait_until_drawn(system(), native(id).handle());
    expect_whole_captions(id);
}

TEST_F(ScaledWindows, TheSettingsRowIsOutOfSightWhileCollapsed) {
    const WindowId id = open(main_window_definition(platform(), {}));
    ASSERT_NE(id, 0u);
    SetForegroundWindow(native(id).handle());
    wait_until_drawn(system(), native(id).handle());
    // From the row's scaled top to the client area's bottom the screen shows button face only.
    const RECT client = client_on_screen(native(id).handle());
    const int row_top = client.top + px(216);
    if (row_top < client.bottom) {
        const ScreenShot shot({client.left, row_top, client.right, client.bottom});
        int shown = 0;
        for (int y = row_top; y < client.bottom; ++y)
            for (int x = client.left; x < client.right; ++x)
                shown += shot.at(x, y) != button_face();
        EXPECT_EQ(shown, 0) << "pixels of the settings row in sight";
    }
    // Expanded, the whole row is in the client area, and a click at a button's scaled centre
    // lands on that button.
    SendMessageW(control(id, "按钮7"), BM_CLICK, 0, 0);
    pump(system(), 100);
    const RECT expanded = client_on_screen(native(id).handle());
    EXPECT_GE(expanded.bottom - expanded.top, px(216 + 17));
    for (const char* name :
         {"按钮5", "按钮6", "按钮8", "按钮9", "按钮2", "按钮3", "按钮4", "按钮7"}) {
        SCOPED_TRACE(name);
        const Box box =
            native(id).definition().controls[*native(id).definition().index_of(name)].box;
        POINT centre{client_on_screen(native(id).handle()).left + px(box.left + box.width / 2),
                     client_on_screen(native(id).handle()).top + px(box.top + box.height / 2)};
        EXPECT_EQ(WindowFromPoint(centre), control(id, name));
    }
}

TEST_F(ScaledWindows, AMoveToAScreenOfAnotherDpiTakesTheSuggestedRectangleAndLaysOutAgain) {
    const WindowId id = open(main_window_definition(platform(), {}));
    ASSERT_NE(id, 0u);
    HWND hwnd = native(id).handle();
    const UINT other = dpi_ == 192 ? 120 : 192;
    // Windows asks for the size at the other DPI first, then suggests a rectangle with it.
    SIZE size{};
    EXPECT_TRUE(SendMessageW(hwnd, WM_GETDPISCALEDSIZE, other, reinterpret_cast<LPARAM>(&size)));
    EXPECT_EQ(size.cx, device_pixels(539, other));
    EXPECT_EQ(size.cy, device_pixels(240, other));
    RECT suggested{30, 40, 30 + size.cx, 40 + size.cy};
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));
    pump(system(), 50);
    const RECT moved = screen_rect(hwnd);
    EXPECT_EQ(moved.left, 30);
    EXPECT_EQ(moved.top, 40);
    EXPECT_EQ(moved.right - moved.left, size.cx);
    EXPECT_EQ(moved.bottom - moved.top, size.cy);
    expect_controls_at_dpi(id, other);
    EXPECT_EQ(font_of(control(id, "按钮7")).lfHeight, -device_pixels(12, other));
    EXPECT_EQ(font_of(control(id, "按钮2")).lfHeight,
              MulDiv(stock_gui_font().lfHeight, other, system_dpi()));

    // The toggle goes on at the new DPI.
    SendMessageW(control(id, "按钮7"), BM_CLICK, 0, 0);
    pump(system(), 30);
    const RECT expanded = screen_rect(hwnd);
    EXPECT_EQ(expanded.bottom - expanded.top, device_pixels(267, other));
    EXPECT_EQ(expanded.left, 30);
}

TEST_F(ScaledWindows, CharactersWrittenOneByOneStandAsOneWrittenWhole) {
    // The marquee writes its line a character at a time, each where the last one ended.
    WindowDefinition definition;
    definition.properties = {.caption = "canvas", .outer_width = 260, .outer_height = 80};
    definition.controls = {{.name = "画板1",
                            .kind = ControlKind::canvas,
                            .box = {10, 10, 200, 24},
                            .font_height = 21}};
    const WindowId id = open(std::move(definition));
    ASSERT_NE(id, 0u);
    SetForegroundWindow(native(id).handle());
    Window& w = window(id);
    const RECT area = screen_rect(control(id, "画板1"));
    auto picture = [&] {
        wait_until_drawn(system(), native(id).handle());
        const ScreenShot shot(area);
        std::vector<std::uint32_t> pixels;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) pixels.push_back(shot.at(x, y));
        return pixels;
    };
    const std::string line = "QQ:123456789";
    w.fill_canvas("画板1");
    const int whole = w.draw_on_canvas("画板1", 0, 0, 0x000000, line);
    const std::vector<std::uint32_t> at_once = picture();

    w.fill_canvas("画板1");
    int x = 0;
    for (char c : line) x += w.draw_on_canvas("画板1", x, 0, 0x000000, std::string_view(&c, 1));
    EXPECT_EQ(picture(), at_once);
    EXPECT_NEAR(x, whole, 1);

    // In the canvas's own font, 21 pixels high at 100 %, made at this DPI.
    HFONT font = make_font_of_height(21, dpi_);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32A(dc, line.data(), static_cast<int>(line.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    EXPECT_EQ(whole, layout_pixels(extent.cx, dpi_));
}

}  // namespace
}  // namespace zurvane::win32::testing
