// GB18030's four-byte sequences: where they are, and the code points they stand for; and the
// text core's own conversion both ways. The encoding tests check every sequence and every code
// point against iconv on Linux; these run on every platform.
#include "text/gb18030.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/hex.h"
#include "text/gb18030_conversion.h"

namespace zurvane {
namespace {

using testing::hex;

// is_four_byte_at reads four bytes from the given offset. The false cases reject each position in
// turn: a sequence cut short, a first byte of 80, a third byte of FF, a second byte that is no
// digit, and a fourth byte past 39.
TEST(Gb18030, FindsFourByteSequencesFromACharacterBoundary) {
    EXPECT_TRUE(gb18030::is_four_byte_at("\x81\x30\x81\x30", 0));
    EXPECT_TRUE(gb18030::is_four_byte_at("a\xFE\x39\xFE\x39", 1));
    EXPECT_FALSE(gb18030::is_four_byte_at("\x81\x30\x81", 0));      // cut short
    EXPECT_FALSE(gb18030::is_four_byte_at("\x80\x30\x81\x30", 0));  // 80 starts none
    EXPECT_FALSE(gb18030::is_four_byte_at("\x81\x30\xFF\x30", 0));
    EXPECT_FALSE(gb18030::is_four_byte_at("\x81\x40\x81\x30", 0));
    EXPECT_FALSE(gb18030::is_four_byte_at("\x81\x30\x81\x3A", 0));
}

// code_point gives nullopt for sequences of the right form that stand for no code point. The cases
// sit on both sides of each boundary: the end of the first plane, the gap after it, and U+10FFFF.
TEST(Gb18030, DecodesCodePoints) {
    const struct {
        std::string bytes;
        std::optional<char32_t> code_point;
    } cases[] = {
        {"\x81\x30\x81\x30", 0x80},    // the first sequence
        {"\x81\x35\xF4\x37", 0xE7C7},  // a range of one
        {"\x82\x38\x84\x37", 0xAE00},  // Hangul
        {"\x84\x31\xA4\x39", 0xFFFF},  // the last of the plane
        {"\x84\x31\xA5\x30", std::nullopt}, {"\x85\x30\x81\x30", std::nullopt},
        {"\x90\x30\x81\x30", 0x10000},      {"\x94\x39\xFC\x36", 0x1F600},
        {"\x95\x32\x82\x36", 0x20000},      {"\xE3\x32\x9A\x35", 0x10FFFF},  // the last of all
        {"\xE3\x32\x9A\x36", std::nullopt}, {"\xFE\x39\xFE\x39", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gb18030::code_point(c.bytes), c.code_point) << hex(c.bytes);
    }
}

// bytes is a string_view built with an explicit length where needed, so the NUL row holds its one
// zero byte.
struct Character {
    const char* name;
    char32_t code_point;
    std::string_view bytes;
};

// Each row is checked both ways: encoding the code point must give the bytes, and decoding the
// bytes must give the code point.
const Character kCharacters[] = {
    {"ASCII", U'A', "A"},
    {"NUL", 0, std::string_view("\0", 1)},
    {"GBK Chinese", U'中', "\xD6\xD0"},
    {"ideographic space", 0x3000, "\xA1\xA1"},
    {"euro sign (not code page 936's 80)", 0x20AC, "\xA2\xE3"},
    {"the first four-byte character U+0080", 0x80, "\x81\x30\x81\x30"},
    {"A with grave (no best fit to a)", 0xC0, "\x81\x30\x86\x38"},
    {"o with diaeresis", 0xF6, "\x81\x30\x8B\x32"},
    {"sharp s", 0xDF, "\x81\x30\x89\x38"},
    {"Korean", 0xD55C, "\x83\x36\x84\x33"},
    {"zero width space", 0x200B, "\x81\x36\xA4\x37"},
    {"byte order mark", 0xFEFF, "\x84\x31\x95\x33"},
    {"emoji", 0x1F600, "\x94\x39\xFC\x36"},
    {"the last code point", 0x10FFFF, "\xE3\x32\x9A\x35"},
    {"beyond the plane with a two-byte sequence", 0x20087, "\xFE\x51"},
    {"vertical comma, two bytes since GB18030-2005", 0xFE10, "\xA6\xD9"},
    {"replacement character", 0xFFFD, "\x84\x31\xA4\x37"},
};

// append_character appends, so it starts from an empty string. The decoded length must equal the
// whole row, so decode_at consumes exactly one character. The casts make gtest print numbers
// rather than char32_t values.
TEST(Gb18030Conversion, CharactersHaveTheirBytesBothWays) {
    for (const Character& c : kCharacters) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        gb18030::append_character(c.code_point, bytes);
        EXPECT_EQ(hex(bytes), hex(c.bytes));
        const gb18030::Decoded decoded = gb18030::decode_at(c.bytes, 0);
        EXPECT_EQ(static_cast<std::uint32_t>(decoded.code_point),
                  static_cast<std::uint32_t>(c.code_point));
        EXPECT_EQ(decoded.length, c.bytes.size());
    }
}

// A bad lead byte is replaced alone, so what follows it (CR, a digit, DEL) is decoded on its own.
// A four-byte sequence of the right form that means nothing is replaced whole, length 4.
TEST(Gb18030Conversion, BytesOfNoCharacterAreOneReplacementEach) {
    const struct {
        const char* name;
        std::string_view bytes;
        std::size_t length;  // of the part that becomes U+FFFD
    } cases[] = {
        {"byte 80", "\x80\x40", 1},
        {"byte FF", "\xFF", 1},
        {"lead byte at the end", "\x81", 1},
        {"lead byte before a CR", "\x81\r\n", 1},
        {"lead byte before a digit and no more", "\x81\x30\x81", 1},
        {"lead byte before DEL", "\x81\x7F", 1},
        {"unassigned four-byte sequence", "\x84\x31\xA5\x30", 4},
        {"four-byte sequence past U+10FFFF", "\xE3\x32\x9A\x36", 4},
        {"four-byte sequence whose character moved to two bytes", "\x84\x31\x82\x36", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const gb18030::Decoded decoded = gb18030::decode_at(c.bytes, 0);
        EXPECT_EQ(static_cast<std::uint32_t>(decoded.code_point), 0xFFFDu);
        EXPECT_EQ(decoded.length, c.length);
    }
}

TEST(Gb18030Conversion, CodePointsWithoutBytesGetTheReplacementCharacters) {
    // Surrogates, values past U+10FFFF and E78D all get the bytes the table lists for U+FFFD.
    for (char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xE78D}}) {
        std::string bytes;
        gb18030::append_character(c, bytes);
        EXPECT_EQ(hex(bytes), "84 31 A4 37") << std::hex << static_cast<std::uint32_t>(c);
    }
}

// Every scalar value comes back from its bytes, but for the 24 private-use code points that have
// none.
TEST(Gb18030Conversion, EveryCharacterComesBackFromItsBytes) {
    // Counts code points whose bytes decode to U+FFFD instead of themselves.
    int without_bytes = 0;
    std::string bytes;
    // c is 32 bits wide, so the loop ends at 0x110000 rather than wrapping.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are no scalar values; the test above covers them.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        // append_character appends, so the buffer is cleared for each code point.
        bytes.clear();
        gb18030::append_character(c, bytes);
        const gb18030::Decoded decoded = gb18030::decode_at(bytes, 0);
        // ASSERT stops at the first mismatch instead of reporting up to 1.1 million of them.
        ASSERT_EQ(decoded.length, bytes.size()) << hex(bytes);
        if (decoded.code_point == c) continue;
        // The only other outcome allowed is U+FFFD. U+FFFD itself round-trips above, so it is
        // never counted here.
        ASSERT_EQ(static_cast<std::uint32_t>(decoded.code_point), 0xFFFDu) << hex(bytes);
        ++without_bytes;
    }
    // The count must be exactly 24. A code point newly losing its bytes, or a lost one coming
    // back, changes it.
    EXPECT_EQ(without_bytes, 24);
}

TEST(Gb18030Conversion, TextsConvertToUtf8AndBack) {
    const std::string_view text = "a\xD6\xD0\r\n\x94\x39\xFC\x36\x80z";
    // The lone byte 80 becomes EF BF BD, the UTF-8 of U+FFFD. CR LF passes through unchanged in
    // both directions.
    EXPECT_EQ(hex(gb18030::to_utf8(text)), hex("a\xE4\xB8\xAD\r\n\xF0\x9F\x98\x80\xEF\xBF\xBDz"));
    EXPECT_EQ(hex(gb18030::from_utf8("a\xE4\xB8\xAD\r\n\xF0\x9F\x98\x80z")),
              hex("a\xD6\xD0\r\n\x94\x39\xFC\x36z"));
    // Empty input gives empty output both ways.
    EXPECT_EQ(gb18030::to_utf8(""), "");
    EXPECT_EQ(gb18030::from_utf8(""), "");
}

}  // namespace
}  // namespace zurvane
