// Text <-> UTF-16 on Windows: every character keeps its value and has the bytes the Linux program
// gives it (no code page, no best fit), every kind of line end ends a line, bad input becomes
// U+FFFD, and long texts convert whole; and the UTF-8 bridge built on the same conversion.
#include "platform/win32/win32_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "platform/encoding/encoding.h"
#include "support/hex.h"

namespace zurvane::win32 {
namespace {

using zurvane::testing::hex;

std::string hex_of(std::wstring_view wide) {
    std::string out;
    char unit[8];
    for (wchar_t c : wide) {
        std::snprintf(unit, sizeof unit, "%s%04X", out.empty() ? "" : " ",
                      static_cast<unsigned>(c));
        out += unit;
    }
    return out;
}

// The UTF-16 of a code point.
std::wstring wide_of(char32_t c) {
    if (c < 0x10000) return std::wstring(1, static_cast<wchar_t>(c));
    return {static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)),
            static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
}

struct Conversion {
    const char* name;
    std::string_view text;
    std::wstring_view wide;
};

void expect_text_from_wide(std::initializer_list<Conversion> cases) {
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hex(text_from_wide(c.wide)), hex(c.text));
    }
}

void expect_wide_from_text(std::initializer_list<Conversion> cases) {
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hex_of(wide_from_text(c.text)), hex_of(c.wide));
    }
}

// The bytes are what iconv gives on Linux (the encoding tests check every character there).
const std::initializer_list<Conversion> kCharacters = {
    {"ASCII", "Az09 ~\t", L"Az09 ~\t"},
    {"Chinese", "\xD6\xD0\xCE\xC4", L"\u4E2D\u6587"},
    {"ideographic space", "\xA1\xA1", L"\u3000"},
    {"full-width comma and full stop", "\xA3\xAC\xA1\xA3", L"\uFF0C\u3002"},
    {"em dashes of the caption", "\xA1\xAA\xA1\xAA", L"\u2014\u2014"},
    {"curly quotes", "\xA1\xB0\xA1\xB1", L"\u201C\u201D"},
    {"euro sign", "\xA2\xE3", L"\u20AC"},
    {"CR LF", "a\r\nb", L"a\r\nb"},
    {"emoji", "a\x94\x39\xFC\x36z", L"a\U0001F600z"},
    {"Korean", "\x83\x36\x84\x33\x82\x37\xF4\x30\x83\x32\xEB\x35", L"\uD55C\uAD6D\uC5B4"},
    {"o with diaeresis, sharp s, n with tilde", "\x81\x30\x8B\x32\x81\x30\x89\x38\x81\x30\x8A\x39",
     L"\u00F6\u00DF\u00F1"},
    {"capital A with grave, no best fit to a", "\x81\x30\x86\x38", L"\u00C0"},
    {"zero width space", "\x81\x36\xA4\x37", L"\u200B"},
    {"byte order mark", "\x84\x31\x95\x33", L"\uFEFF"},
    {"extension B ideograph", "\x95\x32\x82\x36", L"\U00020000"},
    {"beyond the plane with a two-byte sequence", "\xFE\x51", L"\U00020087"},
    {"the last code point", "\xE3\x32\x9A\x35", L"\U0010FFFF"},
    {"replacement character", "\x84\x31\xA4\x37", L"\uFFFD"},
};

TEST(Win32Text, CharactersHaveTheirGb18030BytesBothWays) {
    expect_wide_from_text(kCharacters);
    expect_text_from_wide(kCharacters);
}

// UTF-16 -> Text -> UTF-16 gives every scalar value back but the 24 private-use code points that
// GB18030 (as the C library has it) holds no bytes for, which become U+FFFD as on Linux.
TEST(Win32Text, EveryCharacterSurvivesARoundTrip) {
    std::wstring all;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if ((c < 0xD800 || c > 0xDFFF) && c != U'\r' && c != U'\n' && c != 0x2028 && c != 0x2029)
            all += wide_of(c);
    }
    const std::wstring back = wide_from_text(text_from_wide(all));
    ASSERT_EQ(back.size(), all.size());
    int replaced = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (back[i] == all[i]) continue;
        ASSERT_EQ(static_cast<unsigned>(back[i]), 0xFFFDu)
            << "at U+" << std::hex << static_cast<unsigned>(all[i]);
        ASSERT_TRUE(all[i] >= 0xE000 && all[i] <= 0xF8FF) << static_cast<unsigned>(all[i]);
        ++replaced;
    }
    EXPECT_EQ(replaced, 24);
}

// Whatever another program ends its lines with, Text ends them in CR LF, as on Linux.
TEST(Win32Text, EveryKindOfLineEndBecomesCrLf) {
    expect_text_from_wide({
        {"CR LF", "a\r\nb\r\n", L"a\r\nb\r\n"},
        {"LF alone", "a\r\nb\r\n", L"a\nb\n"},
        {"CR alone", "a\r\nb\r\n", L"a\rb\r"},
        {"CR before CR LF", "a\r\n\r\nb", L"a\r\r\nb"},
        {"LF before CR", "a\r\n\r\nb", L"a\n\rb"},
        {"line and paragraph separators", "a\r\nb\r\n", L"a\u2028b\u2029"},
        {"empty lines", "\r\n\r\n\r\n\r\n", L"\n\n\r\n\r"},
        {"after Chinese", "\xD6\xD0\r\n\xCE\xC4\r\n", L"\u4E2D\n\u6587\r"},
    });
}

TEST(Win32Text, LineEndsOfTextStayAsTheyAreInUtf16) {
    expect_wide_from_text({
        {"CR LF", "a\r\nb\r\n\r\nc", L"a\r\nb\r\n\r\nc"},
        {"LF and CR alone", "a\nb\rc", L"a\nb\rc"},
    });
}

TEST(Win32Text, AnUnpairedSurrogateBecomesTheReplacementCharacter) {
    expect_text_from_wide({
        {"high surrogate before a letter", "a\x84\x31\xA4\x37z", L"a\xD83Dz"},
        {"high surrogate at the end", "a\x84\x31\xA4\x37", L"a\xD83D"},
        {"low surrogate alone", "a\x84\x31\xA4\x37z", L"a\xDE00z"},
        {"low before high", "\x84\x31\xA4\x37\x84\x31\xA4\x37", L"\xDE00\xD83D"},
        {"high before a pair", "\x84\x31\xA4\x37\x94\x39\xFC\x36", L"\xD83D\xD83D\xDE00"},
        {"high surrogate before a line end", "\x84\x31\xA4\x37\r\n", L"\xD83D\r\n"},
    });
}

// As text_to_utf8: a byte 0x80 or 0xFF, or a lead byte that starts no complete character, is one
// U+FFFD and the bytes after it are read again; a complete four-byte sequence that stands for no
// character is one U+FFFD.
TEST(Win32Text, BytesOfNoCharacterBecomeOneReplacementEach) {
    expect_wide_from_text({
        {"byte 80, code page 936's euro sign", "a\x80z", L"a\uFFFDz"},
        {"byte FF", "a\xFFz", L"a\uFFFDz"},
        {"lead byte at the end", "ab\x81", L"ab\uFFFD"},
        {"lead byte before CR LF", "\x81\r\nb", L"\uFFFD\r\nb"},
        {"four-byte form cut short", "\x81\x30\x81 z", L"\uFFFD0\uFFFD z"},
        {"unassigned four-byte form", "a\x84\x31\xA5\x30z", L"a\uFFFDz"},
        {"four-byte form above U+10FFFF", "\xE3\x32\x9A\x36", L"\uFFFD"},
    });
}

// Long texts convert whole, with characters of every length.
TEST(Win32Text, LongTextsConvertWhole) {
    Text text = "a";
    std::wstring wide = L"a";
    while (text.size() < (std::size_t{17} << 20)) {
        text += "\xD6\xD0x\r\n\x94\x39\xFC\x36";
        wide += L"\u4E2Dx\r\n\U0001F600";
    }
    const std::wstring converted = wide_from_text(text);
    ASSERT_EQ(converted.size(), wide.size());
    ASSERT_TRUE(converted == wide);
    const Text back = text_from_wide(converted);
    ASSERT_EQ(back.size(), text.size());
    ASSERT_TRUE(back == text);
}

TEST(Win32Text, TheUtf8BridgeMapsLineEndsAndKeepsCharacters) {
    EXPECT_EQ(hex(text_from_utf8("\xE4\xB8\xAD\n\xE6\x96\x87\r\n")), "D6 D0 0D 0A CE C4 0D 0A");
    EXPECT_EQ(hex(text_to_utf8("\xD6\xD0\r\n\xCE\xC4\r")), "E4 B8 AD 0A E6 96 87 0D");
    EXPECT_EQ(hex(text_from_utf8("Zurvane\xE2\x80\x94\xE2\x80\x94Kelvoth")),
              hex("Zurvane\xA1\xAA\xA1\xAAKelvoth"));
    EXPECT_EQ(hex(text_from_utf8("\xF0\x9F\x98\x80\xC3\x80")), "94 39 FC 36 81 30 86 38");
    EXPECT_EQ(text_from_utf8(""), "");
    EXPECT_EQ(text_to_utf8(""), "");
}

TEST(Win32Text, InvalidUtf8BecomesOneCharacterPerBadSequence) {
    EXPECT_EQ(hex(text_from_utf8("a\x80z\xE4\xB8")), "61 84 31 A4 37 7A 84 31 A4 37");
}

}  // namespace
}  // namespace zurvane::win32
