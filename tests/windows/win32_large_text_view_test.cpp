// The large-text view as a user meets it, keys posted as the keyboard posts them: the text comes
// back exactly, the caret walks every character and every screen line, selection, copy, typing
// and paste; and in the main window, the multi-line edit boxes hand big texts to it and small
// ones back to the EDIT control, a paste included.
#include "platform/win32/win32_large_text_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend_fixture.h"
#include "support/hex.h"
#include "ui/main_window.h"

namespace zurvane::win32::testing {
namespace {

using zurvane::testing::hex;

// The caret as the EDIT control reports it: the end of the selection.
std::size_t caret_of(HWND edit) {
    // EM_GETSEL writes both ends; only the end, where the caret sits, is returned.
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return end;
}

std::wstring text_of(HWND window) {
    // The buffer is one longer than the text to hold the terminating null, then cut down to the
    // count that GetWindowTextW reports copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring class_of(HWND window) {
    wchar_t name[64] = {};
    // The buffer holds 64 characters; a longer class name would be cut.
    GetClassNameW(window, name, 64);
    return name;
}

void put_on_clipboard(const std::wstring& text) {
    // A failed ASSERT here ends only this helper, not the test that called it.
    ASSERT_TRUE(write_clipboard_wide_text(nullptr, text));
}

std::wstring clipboard_text() {
    // A failed read gives the text "(no text)", which none of the expected texts match.
    return read_clipboard_wide_text(nullptr).value_or(L"(no text)");
}

// Short lines of Chinese and Latin text, count of them.
std::wstring lines(int count) {
    std::wstring text;
    // Each line ends in CR LF; lines(2), for example, is "0 这是一行文字 with words\r\n1 这是一行文字 with
    // words\r\n".
    for (int i = 0; i < count; ++i) text += std::to_wstring(i) + L" 这是一行文字 with words\r\n";
    return text;
}

// Each test gets a visible top-level STATIC window holding one 214 by 182 pixel view with a
// vertical scroll bar and the default GUI font, and the focus is on that view.
class LargeTextViewTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) return;
        HINSTANCE instance = GetModuleHandleW(nullptr);
        parent_ = CreateWindowExW(0, L"STATIC", L"large text view", WS_OVERLAPPED | WS_VISIBLE, 0,
                                  0, 400, 300, nullptr, nullptr, instance, nullptr);
        view_ = CreateWindowExW(WS_EX_STATICEDGE, large_text_view_class_name, L"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10, 214, 182, parent_,
                                nullptr, instance, nullptr);
        ASSERT_NE(view_, nullptr);
        // row_height measures with this same stock font, so its height matches one of the view's
        // rows.
        SendMessageW(view_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     FALSE);
        SetForegroundWindow(parent_);
        SetFocus(view_);
        pump(system(), 50);
    }
    void TearDown() override {
        // Destroying the parent destroys the child view along with it.
        if (parent_) DestroyWindow(parent_);
    }

    // The result is dereferenced directly, so this must only be called while view_ is a created
    // large-text view.
    LargeTextView& view() { return *LargeTextView::of(view_); }
    void set(const std::wstring& text) {
        SetWindowTextW(view_, text.c_str());
        pump(system(), 20);
    }
    std::size_t caret() { return caret_of(view_); }
    // A key going down and up, and what it causes handled (no more waiting: the view answers
    // within the messages the key posts).
    void press_key(UINT key) {
        // The scan code goes in bits 16 to 23 of lParam, and the 1 is the repeat count in the low
        // word.
        const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
        PostMessageW(GetFocus(), WM_KEYDOWN, key, scan | 1);
        // Bits 30 and 31 set mark a key that was down and is now released, as a real key-up
        // carries them.
        PostMessageW(GetFocus(), WM_KEYUP, key, scan | 1 | (LPARAM{3} << 30));
        pump(system(), 0, [] { return true; });
    }
    void press_with(std::initializer_list<int> held, UINT key) {
        // The keys are held for the lifetime of keys, which is exactly this one press.
        HeldKeys keys(held);
        press_key(key);
    }
    int row_height() {
        // This is the tmHeight of the stock font, which the tests below take as the height of one
        // screen line.
        HDC dc = GetDC(view_);
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(view_, dc);
        return metrics.tmHeight;
    }

    HWND parent_ = nullptr;
    HWND view_ = nullptr;
};

TEST_F(LargeTextViewTest, ReadingGivesExactlyTheTextWritten) {
    // The cases are the empty text; every line-break form (CR LF, LF, CR, U+2028, U+2029) together
    // with a surrogate pair and a tab; 40,000 short lines; and 300,000 characters with no break.
    const std::wstring texts[] = {
        L"",
        L"a\r\nb\nc\rd\u2028e\u2029f \U0001F600 \t g\r\n",
        lines(40000),
        std::wstring(300000, L'字'),
    };
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(text.size());
        set(text);
        // The length counts UTF-16 units, so the surrogate pair counts as two.
        EXPECT_EQ(GetWindowTextLengthW(view_), static_cast<int>(text.size()));
        EXPECT_TRUE(text_of(view_) == text);
        EXPECT_TRUE(view().text() == text);
        // Setting a text puts both the caret and the top line back at the start.
        EXPECT_EQ(caret(), 0u);
        EXPECT_EQ(view().top_position(), 0u);
    }
}

TEST_F(LargeTextViewTest, RightStopsAtEveryCharacterAndLeftComesBack) {
    // CR LF and a surrogate pair are one step each.
    set(L"a\r\nb\nc\U0001F600d\re");
    // In "a\r\nb\nc😀d\re", a is at 0, CR LF at 1–2, b at 3, LF at 4, c at 5, the pair at 6–7, d at
    // 8, CR at 9, e at 10 and the end at 11, so 2 and 7 are never stops.
    const std::vector<std::size_t> stops = {0, 1, 3, 4, 5, 6, 8, 9, 10, 11};
    std::vector<std::size_t> right{caret()}, left;
    // There is one press more than there are steps; that extra Right at the end must leave the
    // caret at 11.
    for (std::size_t i = 1; i < stops.size() + 1; ++i) {
        press_key(VK_RIGHT);
        right.push_back(caret());
    }
    EXPECT_EQ(right.back(), stops.back()) << "Right goes no further than the end";
    right.pop_back();
    EXPECT_EQ(right, stops);
    for (std::size_t i = 0; i < stops.size(); ++i) {
        // Each position is recorded before its press and put at the front, so the list comes out
        // ascending: 11, 10, 9, 8, 6, … then 0.
        left.insert(left.begin(), caret());
        press_key(VK_LEFT);
    }
    EXPECT_EQ(left, stops);
    EXPECT_EQ(caret(), 0u);
}

TEST_F(LargeTextViewTest, DownWalksEveryScreenLineToTheEndAndUpComesBack) {
    // Lines that wrap, a long one that spans blocks, and empty ones.
    const std::size_t long_line = kBlockLength + 1000;
    // The long line is kBlockLength + 1000 characters, over one block, and sits between two sets
    // of 30 wrapping short lines, followed by one empty line.
    const std::wstring text = lines(30) + std::wstring(long_line, L'长') + L"\r\n\r\n" + lines(30);
    set(text);
    int downs = 0;
    // Down is pressed until the caret stops moving; each press must move it forward, and 5000
    // presses bound the loop.
    for (std::size_t before = caret();; before = caret(), ++downs) {
        press_key(VK_DOWN);
        if (caret() == before) break;
        ASSERT_GT(caret(), before) << "after " << downs << " presses";
        ASSERT_LT(downs, 5000);
    }
    press_key(VK_END);
    EXPECT_EQ(caret(), text.size()) << "Down stopped before the last line";
    // Needing more than one Down per 50 characters of the long line shows that it was broken into
    // many screen lines.
    EXPECT_GT(downs, static_cast<int>(long_line) / 50) << "the long line did not wrap";
    int ups = 0;
    for (std::size_t before = caret();; before = caret(), ++ups) {
        press_key(VK_UP);
        if (caret() == before) break;
        ASSERT_LT(caret(), before);
    }
    press_key(VK_HOME);
    EXPECT_EQ(caret(), 0u);
    // Up must visit exactly as many screen lines as Down did and leave the view scrolled back to
    // the top.
    EXPECT_EQ(ups, downs);
    EXPECT_EQ(view().top_position(), 0u);
}

// End on a wrapped screen line puts the caret after its last character, not at the start of the
// next screen line (which is the same position in the text), and Down goes on from there to the
// next screen line; also where a block of the line ends (in sight in a view this big).
TEST_F(LargeTextViewTest, EndKeepsTheCaretOnItsScreenLine) {
    // Parent and view are enlarged to 1200 by 900, so many screen lines fit before any scrolling.
    SetWindowPos(parent_, nullptr, 0, 0, 1280, 1000, SWP_NOZORDER);
    SetWindowPos(view_, nullptr, 0, 0, 1200, 900, SWP_NOZORDER);
    // Two blocks plus ten characters with no line break, so every screen line ends in a wrap.
    const std::wstring text(2 * kBlockLength + 10, L'字');
    set(text);
    const int row = row_height();
    int lines = 0;
    for (;; ++lines) {
        ASSERT_LT(lines, 5000);
        press_key(VK_HOME);
        POINT start{}, end{}, below{};
        GetCaretPos(&start);
        press_key(VK_END);
        GetCaretPos(&end);
        // The same y after End shows that the caret stayed on its own screen line instead of
        // moving to the start of the next one.
        ASSERT_EQ(end.y, start.y) << "screen line " << lines << ", caret " << caret();
        ASSERT_GT(end.x, start.x);
        if (caret() == text.size()) break;
        press_key(VK_DOWN);
        GetCaretPos(&below);
        // The one-row step is checked only while the view is unscrolled, because a scroll moves
        // the text under the caret.
        if (view().top_position() == 0) {
            ASSERT_EQ(below.y, start.y + row) << "screen line " << lines << ", caret " << caret();
        }
    }
    // This requires more than one screen line per 200 characters, on average, across the whole
    // text.
    EXPECT_GT(lines, 2 * static_cast<int>(kBlockLength) / 200);
}

TEST_F(LargeTextViewTest, CopyGivesExactlyTheSelection) {
    const std::wstring text = lines(2000) + L"\U0001F600 end";
    set(text);
    // Ctrl+A and then Ctrl+C copy the whole 2000-line text, surrogate pair included.
    press_with({VK_CONTROL}, 'A');
    press_with({VK_CONTROL}, 'C');
    EXPECT_TRUE(clipboard_text() == text);

    press_with({VK_CONTROL}, VK_HOME);
    // Two Shift+Right presses from the start select "0 ", the start of the first line; Ctrl+Insert
    // then copies just as Ctrl+C does.
    press_with({VK_SHIFT}, VK_RIGHT);
    press_with({VK_SHIFT}, VK_RIGHT);
    press_with({VK_CONTROL}, VK_INSERT);
    EXPECT_TRUE(clipboard_text() == L"0 ");
}

TEST_F(LargeTextViewTest, EditingChangesTheTextAtTheCaret) {
    set(L"abc\r\ndef");
    press_with({VK_CONTROL}, VK_END);
    // X pressed without Shift types a lowercase x.
    press_key('X');
    press_key(VK_RETURN);
    EXPECT_TRUE(view().text() == L"abc\r\ndefx\r\n");
    press_key(VK_BACK);  // the line break goes as one
    EXPECT_TRUE(view().text() == L"abc\r\ndefx");
    // Two Shift+Left presses from the end select "fx", which Delete then removes.
    press_with({VK_SHIFT}, VK_LEFT);
    press_with({VK_SHIFT}, VK_LEFT);
    press_key(VK_DELETE);
    EXPECT_TRUE(view().text() == L"abc\r\nde");

    put_on_clipboard(L"P\r\nQ");
    press_with({VK_CONTROL}, VK_HOME);
    press_with({VK_CONTROL}, 'V');
    // The paste goes in at the start, and the caret lands after the four pasted units: P, CR, LF
    // and Q.
    EXPECT_TRUE(view().text() == L"P\r\nQabc\r\nde");
    EXPECT_EQ(caret(), 4u);
    press_with({VK_SHIFT}, VK_RIGHT);
    // Shift+Right selects the a after the caret; Ctrl+X removes it and puts it on the clipboard.
    press_with({VK_CONTROL}, 'X');
    EXPECT_TRUE(view().text() == L"P\r\nQbc\r\nde");
    EXPECT_TRUE(clipboard_text() == L"a");
}

TEST_F(LargeTextViewTest, TypingAtTheEndOfABigTextKeepsTheEndInView) {
    set(lines(20000));
    press_with({VK_CONTROL}, VK_END);
    // The text ends with a line break, so z starts a new last line.
    press_key('Z');
    EXPECT_TRUE(view().text() == lines(20000) + L"z");
    RECT client{};
    GetClientRect(view_, &client);
    POINT at{};
    GetCaretPos(&at);
    // After typing at the end of a text that has scrolled, the caret's line is in the lower half
    // of the client area and lies wholly inside it.
    EXPECT_GE(at.y, client.bottom / 2) << "the caret is not near the bottom";
    EXPECT_LE(at.y + row_height(), client.bottom) << "the caret is out of sight";
    EXPECT_GT(view().top_position(), 0u);
}

TEST_F(LargeTextViewTest, TheMouseSetsTheCaretAndSelects) {
    set(L"aa\r\nbb\r\ncc");
    const int row = row_height();
    // y = 2*row + 1 falls in the third row, "cc", and x = 1 is before its first character, so the
    // caret goes to 8, just after "aa\r\nbb\r\n".
    SendMessageW(view_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 2 * row + 1));
    SendMessageW(view_, WM_LBUTTONUP, 0, MAKELPARAM(1, 2 * row + 1));
    EXPECT_EQ(caret(), 8u);
    SendMessageW(view_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    // Dragging from the first row to x = 200 in the second row, past the end of "bb", selects from
    // 0 to 6, the end of "bb" before its CR LF.
    SendMessageW(view_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, row + 1));
    SendMessageW(view_, WM_LBUTTONUP, 0, MAKELPARAM(200, row + 1));
    // Both start at 1, so a message that wrote nothing could not pass as 0.
    DWORD start = 1, end = 1;
    SendMessageW(view_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 6u);  // to the end of the second line
}

class EditBoxWithLargeView : public BackendTest {
protected:
    // Each test opens the full main window, whose multi-line edit boxes can switch over to the
    // large view.
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) return;
        id_ = windows().open_window(main_window_definition(platform(), {}), WindowMode::modeless);
        ASSERT_NE(id_, 0u);
        pump(system(), 50);
    }

    WindowId id_ = 0;
};

// 40,000 GBK characters: "中" repeated, with a CR LF every 100.
Text big_text() {
    Text text;
    // The values i = 99, 199, … add CR LF, giving 400 line breaks and 39,600 two-byte characters.
    for (int i = 0; i < 40000; ++i) text += i % 100 == 99 ? "\r\n" : "\xD6\xD0";
    return text;
}

TEST_F(EditBoxWithLargeView, BigTextsGoToTheLargeViewAndSmallOnesBack) {
    Window& main = window(id_);
    HWND edit = control(id_, "编辑框2");
    SetFocus(edit);
    main.set_text("编辑框2", big_text());
    // After the big text, the same control name resolves to a different handle: the large view.
    HWND large = control(id_, "编辑框2");
    EXPECT_EQ(class_of(large), large_text_view_class_name);
    EXPECT_TRUE(IsWindowVisible(large));
    EXPECT_FALSE(IsWindowVisible(edit));
    EXPECT_EQ(GetFocus(), large) << "the focus went with the text";
    EXPECT_TRUE(main.text("编辑框2") == big_text());
    EXPECT_EQ(caret_of(large), 0u);

    main.set_text("编辑框2", "small \xD6\xD0");
    EXPECT_EQ(control(id_, "编辑框2"), edit);
    EXPECT_TRUE(IsWindowVisible(edit));
    EXPECT_FALSE(IsWindowVisible(large));
    EXPECT_EQ(GetFocus(), edit);
    // The bytes are compared as hex, so any difference in the raw bytes shows up readably.
    EXPECT_EQ(hex(main.text("编辑框2")), hex("small \xD6\xD0"));
    EXPECT_TRUE(LargeTextView::of(large)->text().empty()) << "the big text is kept";
}

TEST_F(EditBoxWithLargeView, APasteThatMakesTheTextBigGoesToTheLargeView) {
    Window& main = window(id_);
    HWND edit = control(id_, "编辑框1");
    main.set_text("编辑框1", "ab");
    SetFocus(edit);
    // The caret goes between a and b, where the paste will land.
    SendMessageW(edit, EM_SETSEL, 1, 1);
    put_on_clipboard(L"small");
    {
        HeldKeys ctrl{VK_CONTROL};
        press(system(), 'V');
    }
    EXPECT_EQ(control(id_, "编辑框1"), edit) << "a small paste stays in the EDIT control";
    EXPECT_EQ(hex(main.text("编辑框1")), hex("asmallb"));

    // kLargeTextLength characters on their own make the text big enough to switch; here
    // Shift+Insert does the paste.
    const std::wstring big(kLargeTextLength, L'大');
    put_on_clipboard(big);
    {
        HeldKeys shift{VK_SHIFT};
        press(system(), VK_INSERT);
    }
    HWND large = control(id_, "编辑框1");
    ASSERT_NE(large, edit);
    EXPECT_EQ(GetFocus(), large);
    EXPECT_TRUE(LargeTextView::of(large)->text() == L"asmall" + big + L"b");
    // 6 is the length of "asmall", the text that comes before the caret once the paste is done.
    EXPECT_EQ(caret_of(large), 6 + big.size()) << "the caret after what was pasted";
}

}  // namespace
}  // namespace zurvane::win32::testing
