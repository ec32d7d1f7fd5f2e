// The clipboard as Unicode text: what is written comes back byte for byte, other programs'
// text arrives converted (every character kept, every kind of line end a CR LF) and ours reaches
// them with CR LF, and a clipboard held open elsewhere is unreadable and keeps its contents.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "backend_fixture.h"
#include "support/hex.h"

namespace zurvane::win32::testing {
namespace {

using zurvane::testing::hex;

using Clipboard = BackendTest;

// Stores wide text on the clipboard the way another program would.
void put_as_another_program(std::wstring_view text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* data = static_cast<wchar_t*>(GlobalLock(block));
    std::memcpy(data, text.data(), text.size() * sizeof(wchar_t));
    data[text.size()] = L'\0';
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

TEST_F(Clipboard, WrittenTextComesBackByteForByte) {
    const Text text = "\xD6\xD0\xCE\xC4\xA3\xAC\r\nabc \xA1\xA1\r\n";
    ASSERT_TRUE(clipboard().write_text(text));
    EXPECT_TRUE(clipboard().has_text());
    // Programs that ask for 8-bit text get it from Windows' own conversion.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    const std::optional<Text> back = clipboard().read_text();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(hex(*back), hex(text));
}

// What another program finds on the clipboard.
std::wstring read_as_another_program() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return L"(the clipboard cannot be opened)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

struct Copied {
    const char* name;
    std::wstring_view wide;  // as another program puts it
    std::string_view text;   // as the tool reads it
};

TEST_F(Clipboard, AnotherProgramsUnicodeTextArrivesAsText) {
    const Copied cases[] = {
        {"Chinese with CR LF", L"x\u4E2D\r\n\u3000y", "x\xD6\xD0\r\n\xA1\xA1y"},
        {"lines that end in LF alone", L"a\nb\n", "a\r\nb\r\n"},
        {"lines that end in CR alone", L"a\rb\r", "a\r\nb\r\n"},
        {"characters outside GBK", L"\U0001F600\uD55C\u00F6\u00DF\u00F1\u00C0\u200B\uFEFF",
         "\x94\x39\xFC\x36\x83\x36\x84\x33\x81\x30\x8B\x32\x81\x30\x89\x38"
         "\x81\x30\x8A\x39\x81\x30\x86\x38\x81\x36\xA4\x37\x84\x31\x95\x33"},
        {"an unpaired surrogate", L"a\xD83Dz", "a\x84\x31\xA4\x37z"},
    };
    for (const Copied& c : cases) {
        SCOPED_TRACE(c.name);
        put_as_another_program(c.wide);
        ASSERT_TRUE(clipboard().has_text());
        const std::optional<Text> text = clipboard().read_text();
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(hex(*text), hex(c.text));
    }
}

TEST_F(Clipboard, OurTextReachesOtherProgramsWithEveryCharacterAndCrLf) {
    ASSERT_TRUE(
        clipboard().write_text("\xD6\xD0\r\n\x94\x39\xFC\x36\x81\x30\x86\x38\x95\x32\x82\x36\r\n"));
    EXPECT_EQ(read_as_another_program(), std::wstring(L"\u4E2D\r\n\U0001F600\u00C0\U00020000\r\n"));
}

TEST_F(Clipboard, AnEmptyTextIsStillText) {
    ASSERT_TRUE(clipboard().write_text(""));
    EXPECT_TRUE(clipboard().has_text());
    EXPECT_EQ(clipboard().read_text(), std::optional<Text>(""));
}

TEST_F(Clipboard, AClipboardWithoutTextOffersNone) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(clipboard().has_text());
}

TEST_F(Clipboard, HeldOpenElsewhereItIsUnreadableAndAWriteLeavesItsContents) {
    ASSERT_TRUE(clipboard().write_text("old"));
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        const bool open = OpenClipboard(nullptr) != 0;
        SetEvent(opened);
        WaitForSingleObject(release, 10000);
        if (open) CloseClipboard();
    });
    WaitForSingleObject(opened, 10000);
    EXPECT_EQ(clipboard().read_text(), std::nullopt);
    EXPECT_FALSE(clipboard().write_text("new"));
    SetEvent(release);
    holder.join();
    CloseHandle(opened);
    CloseHandle(release);
    EXPECT_EQ(clipboard().read_text(), std::optional<Text>("old"));
}

}  // namespace
}  // namespace zurvane::win32::testing
