// The main window as the Win32 backend realises it: outer size and position, the settings
// toggle, the controls' classes, styles and fonts, and texts through the controls.
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "support/hex.h"
#include "ui/main_window.h"
#include "ui/window/ui_text.h"

namespace zurvane::win32::testing {
namespace {

using zurvane::testing::hex;

// Fixture that opens the main window modeless on the Win32 backend, keeping its id and native
// handle for the tests below.
class MainWindowOnWin32 : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // Without a display the base fixture skips the test, so nothing is opened and id_ and
        // hwnd_ keep their empty values.
        if (IsSkipped()) return;
        id_ = windows().open_window(main_window_definition(platform(), {}), WindowMode::modeless);
        ASSERT_NE(id_, 0u);
        hwnd_ = native(id_).handle();
        // Pumping after opening lets the created event run, and that event collapses the window
        // before any test measures it.
        pump(system(), 50);
    }

    // GetWindowRect gives screen coordinates that include the frame and caption, so the sizes
    // checked are outer sizes, not client sizes.
    RECT outer() const {
        RECT rect{};
        GetWindowRect(hwnd_, &rect);
        return rect;
    }
    // BM_CLICK is handled synchronously, but the handlers can post further messages, so the queue
    // is pumped before the caller looks at the result.
    void click(std::string_view name) {
        SendMessageW(control(id_, name), BM_CLICK, 0, 0);
        pump(system(), 20);
    }

    WindowId id_ = 0;
    HWND hwnd_ = nullptr;
};

TEST_F(MainWindowOnWin32, OpensCollapsedAtItsOuterSizeCentredForTheDefinedSize) {
    const RECT rect = outer();
    EXPECT_EQ(rect.right - rect.left, 539);
    EXPECT_EQ(rect.bottom - rect.top, 240);
    // Centred for 539 x 267, the size as defined, before the created event collapsed it.
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - 539) / 2);
    // The top is centred for the defined height of 267, not the collapsed height of 240. On a 1024
    // x 768 screen, left is (1024 - 539) / 2 = 242 and top is (768 - 267) / 2 = 250.
    EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - 267) / 2);
    EXPECT_EQ(window_text(hwnd_), L"Zurvane\u2014\u2014Kelvoth");
    EXPECT_TRUE(IsWindowVisible(hwnd_));

    // Minimize box and system menu but no maximize box or sizing frame, so the user cannot resize
    // the window.
    const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & (WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(style & WS_SYSMENU);
}

TEST_F(MainWindowOnWin32, TheSettingsButtonTogglesOnlyTheOuterHeight) {
    const RECT before = outer();
    click("按钮7");
    RECT rect = outer();
    EXPECT_EQ(rect.bottom - rect.top, 267);
    EXPECT_EQ(window(id_).text("按钮7"), ui_text("收起"));
    click("按钮7");
    rect = outer();
    EXPECT_EQ(rect.bottom - rect.top, 240);
    EXPECT_EQ(window(id_).text("按钮7"), ui_text("设置"));
    // Left, top and right are unchanged, so toggling moves only the bottom edge.
    EXPECT_EQ(rect.left, before.left);
    EXPECT_EQ(rect.top, before.top);
    EXPECT_EQ(rect.right, before.right);
}

// Style bits that must all be set and bits that must all be clear on one named control.
struct ControlLook {
    const char* name;
    const wchar_t* class_name;
    LONG styles_present;
    LONG styles_absent;
};

TEST_F(MainWindowOnWin32, ControlsHaveTheirClassesAndStyles) {
    // Both edit boxes share these styles and must not scroll sideways, be read-only or keep the
    // selection shown without focus.
    const LONG edit =
        ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
    const ControlLook looks[] = {
        {"编辑框1", L"Edit", edit, ES_AUTOHSCROLL | WS_HSCROLL | ES_READONLY | ES_NOHIDESEL},
        {"编辑框2", L"Edit", edit, ES_AUTOHSCROLL | WS_HSCROLL | ES_READONLY | ES_NOHIDESEL},
        {"按钮2", L"Button", BS_MULTILINE | WS_TABSTOP | WS_VISIBLE, BS_DEFPUSHBUTTON},
        {"按钮1", L"Button", WS_TABSTOP, WS_VISIBLE | BS_DEFPUSHBUTTON},
        {"单选框1", L"Button", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP | WS_VISIBLE, 0},
        {"单选框2", L"Button", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE, WS_GROUP},
        {"标签1", L"ZurvaneLabel", WS_VISIBLE, WS_TABSTOP},
        {"标签3", L"ZurvaneLabel", 0, WS_VISIBLE | WS_TABSTOP},
    };
    for (const ControlLook& look : looks) {
        SCOPED_TRACE(look.name);
        HWND handle = control(id_, look.name);
        ASSERT_NE(handle, nullptr);
        wchar_t class_name[64] = {};
        GetClassNameW(handle, class_name, 64);
        EXPECT_EQ(_wcsicmp(class_name, look.class_name), 0)
            << "class " << hex(text_from_wide(class_name));
        const LONG style = GetWindowLongW(handle, GWL_STYLE);
        EXPECT_EQ(style & look.styles_present, look.styles_present);
        EXPECT_EQ(style & look.styles_absent, 0);
        // BS_TYPEMASK isolates the button type. Push buttons must be plain BS_PUSHBUTTON, which is
        // why BS_DEFPUSHBUTTON fails this check as well.
        if (std::wstring_view(look.class_name) == L"Button") {
            const LONG type =
                look.styles_present & BS_AUTORADIOBUTTON ? BS_AUTORADIOBUTTON : BS_PUSHBUTTON;
            EXPECT_EQ(style & BS_TYPEMASK, type);
        }
    }
    HWND source = control(id_, "编辑框1");
    EXPECT_TRUE(GetWindowLongW(source, GWL_EXSTYLE) & WS_EX_STATICEDGE);
    EXPECT_EQ(SendMessageW(source, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(MainWindowOnWin32, OnlyTheSettingsButtonHasAFontOfItsOwn) {
    // The default GUI font, made at the window's DPI (here 100 %): the stock font's face and
    // height.
    LOGFONTW stock{};
    // GetObjectW returns 0 when it fails, and the reference face and height all later checks
    // compare against come from this call.
    ASSERT_NE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock), 0);
    auto font_of = [&](const char* name) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(control(id_, name), WM_GETFONT, 0, 0)),
                   sizeof font, &font);
        return font;
    };
    for (const char* name : {"编辑框1", "按钮2", "单选框1", "按钮5"}) {
        SCOPED_TRACE(name);
        const LOGFONTW font = font_of(name);
        EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(stock.lfFaceName));
        EXPECT_EQ(font.lfHeight, stock.lfHeight);
    }
    const LOGFONTW font = font_of("按钮7");
    // The settings button alone carries its own font: height -12, normal weight and no face name.
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_EQ(font.lfFaceName[0], L'\0');
}

TEST_F(MainWindowOnWin32, EditBoxTextsComeBackByteForByteWithTheCaretAtTheStart) {
    Window& main = window(id_);
    EXPECT_EQ(main.text("编辑框1"), ui_text("这里输入将要转换的文本"));
    EXPECT_EQ(main.text("编辑框2"), "");
    const Text text = ui_text("第一行，\r\n\r\n  second line\xE3\x80\x80\r\n");
    main.set_text("编辑框2", text);
    // The texts are compared as hex so that any byte changed on the way through UTF-16 shows up.
    EXPECT_EQ(hex(main.text("编辑框2")), hex(text));
    // Both start at 1, so a message that wrote nothing cannot pass the checks for zero.
    DWORD start = 1, end = 1;
    SendMessageW(control(id_, "编辑框2"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
    // What the user typed is read as it stands.
    SetWindowTextW(control(id_, "编辑框1"), L"typed \u4E2D");
    EXPECT_EQ(hex(main.text("编辑框1")), hex("typed \xD6\xD0"));
}

TEST_F(MainWindowOnWin32, ClickingNoClearsYesAndTheSettingFollows) {
    Window& main = window(id_);
    EXPECT_TRUE(main.is_checked("单选框2"));
    EXPECT_FALSE(main.is_checked("单选框1"));
    click("单选框1");
    EXPECT_TRUE(main.is_checked("单选框1"));
    EXPECT_FALSE(main.is_checked("单选框2"));
    // The action of "转换" keeps the spaces inside lines now.
    main.set_text("编辑框1", "a b\r\n c \r\n");
    click("按钮2");
    EXPECT_EQ(main.text("编辑框2"), "a bc");
}

TEST_F(MainWindowOnWin32, LabelsHoldTheirCaptions) {
    EXPECT_EQ(window(id_).text("标签1"), ui_text("去空格"));
    window(id_).set_text("标签2", ui_text("新"));
    // The label's own UTF-16 is read directly; 新 is U+65B0.
    EXPECT_EQ(window_text(control(id_, "标签2")), L"\u65B0");
}

}  // namespace
}  // namespace zurvane::win32::testing
